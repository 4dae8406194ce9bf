// Resources: the compact record must answer exactly what the generic block
// of the same text answers, and blocks of any other shape stay generic.
#include "report/resource.h"

#include <gtest/gtest.h>

#include <string>

#include "report/entity_test_support.h"

namespace tavelin {
namespace {

class ResourceTest : public testing::EntityTest {
  protected:
    void SetUp() override {
        EntityTest::SetUp();
        resetHierarchy();
        loadHierarchy(std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/report/resource_hierarchy.cfg");
    }
};

// Everything a generic lookup can see of a block.
std::string dump(const CBlockBase& b) {
    std::string s = std::string(b.className()) + "|" + b.typeName() + "|";
    for (int i = 0; i < 3; ++i) s += b.header(i).text() + (b.header(i).isNone() ? "n," : ",");
    for (size_t i = 0; i < b.attributeCount(); ++i) {
        auto [key, value] = b.attributeAt(i);
        s += key + "=" + value.text() + "/" + std::to_string(static_cast<int>(value.kind())) + ";";
    }
    for (const auto& [type, blocks] : b.subBlocks()) s += "+" + std::to_string(blocks.size());
    return s;
}

TEST_F(ResourceTest, CompactAndGenericFormsAnswerAlike) {
    struct Case {
        const char* text;
        bool compact;
    };
    const Case cases[] = {
        {"RESOURCE 7\n\"Eisen\";type\n3;skill\n20;number\n", true},
        {"RESOURCE 7\n20;number\n\"Eisen\";type\n", true},
        {"RESOURCE\n\"Bauern\";type\n\"x\"\n5;number\n6;number\n", true},  // later value wins
        {"RESOURCE 1 2\n\"Eisen\";type\n", false},                        // two header numbers
        {"RESOURCE 1\n\"Eisen\";type\n4;level\n", false},                 // another tag
        {"RESOURCE 1\n\"viel\";number\n", false},                         // a text for a number
        {"RESOURCE 1\n5;type\n", false},                                  // a number for the type
        {"RESOURCE 1\n5 6;number\n", false},                              // "number:1"
        {"RESOURCE 1\n\"Eisen\";type\nDETAIL 2\n1;a\n", false},           // a child block
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.text) + "EINHEIT 1\n";
        CReportReader compactReader(inMemoryText, text);
        compactReader.advance();
        CResource resource(compactReader);
        CReportReader genericReader(inMemoryText, text);
        genericReader.advance();
        CBlockBase generic("CResource", genericReader);
        EXPECT_EQ(resource.isCompact(), c.compact) << c.text;
        EXPECT_EQ(compactReader.name(), "EINHEIT") << c.text;
        EXPECT_EQ(resource.typeText(), generic.attribute("type").text()) << c.text;
        for (const char* key : {"type", "Number", "skill", "level", "nichts"}) {
            EXPECT_EQ(resource.attribute(key, CValue(-9)).text(),
                      generic.attribute(key, CValue(-9)).text())
                << c.text << key;
        }
        EXPECT_EQ(dump(resource.block()), dump(generic)) << c.text;
    }
}

TEST_F(ResourceTest, RegionKeysResourcesByCompactType) {
    CRegion& r = readRegion(
        "REGION 0 0\nRESOURCE 1\n\"Mallorn Samen\";type\n2;number\n"
        "RESOURCE 2\n\"Mallorn Samen\";type\n9;number\nRESOURCE 3\n4;number\n");
    ASSERT_EQ(r.resourceList.size(), 3u);
    EXPECT_EQ(r.resources.at("mallornsamen")->attribute("number").intPart(), 2);  // first stays
    EXPECT_EQ(r.resources.at("")->attribute("number").intPart(), 4);
    EXPECT_EQ(r.resources.count("Mallorn Samen"), 0u);  // callers give the compact form
    EXPECT_EQ(r.resources.count("unbekannt"), 0u);
}

TEST_F(ResourceTest, TypesInAnyOrderKeepTheirTexts) {
    // Regions mostly list the same types in the same order; a type that
    // breaks the order, a new one, and one of the same length must still
    // be told apart.
    const char* const types[] = {"Bauern", "Silber", "Pferde", "Bauern", "Silber", "Eisen",
                                 "Pferde", "Laen",   "Silbar", "Bauern", "Eisen",  "Eisen"};
    for (const char* type : types) {
        const std::string text = std::string("RESOURCE 1\n\"") + type + "\";type\nEINHEIT 1\n";
        CReportReader reader(inMemoryText, text);
        reader.advance();
        const CResource resource(reader);
        ASSERT_TRUE(resource.isCompact()) << type;
        EXPECT_EQ(resource.typeText(), type);
        EXPECT_EQ(resource.attribute("type").text(), type);
    }
}

}  // namespace
}  // namespace tavelin
