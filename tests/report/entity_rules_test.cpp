/*
 * Checks how tags and child headers without a field of their own are kept on a block. The fixture
 * writes a small configuration and loads the known tags and the hierarchy from it; the tests then
 * step a CReportReader to the line of interest and hand it to storeUnknownTag() or
 * readGenericChild(). Both tables outlive a test, so they are reset before and after each one.
 */
#include "report/entity_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "block/block_base.h"
#include "block/hierarchy.h"
#include "block/report_reader.h"
#include "config/config_file.h"
#include "output/output_test_support.h"

namespace tavelin {
namespace {

class EntityRules : public testing::OutputTest {
  protected:
    void SetUp() override {
        OutputTest::SetUp();
        resetConfigFileMemory();
        resetHierarchy();
        std::string file = path("t.cfg").string();
        // The temporary stream ends with this statement, which closes the file before the loaders
        // open it.
        std::ofstream(file) << "[CRTags]\n\"REGION\", \"herb\"\n"
                               "[CRHierarchy]\n\"EINHEIT\", 0, 0, 0, 0, \"NEUBLOCK\"\n";
        loadKnownTags(file);
        loadHierarchy(file);
    }
    void TearDown() override {
        resetHierarchy();
        resetConfigFileMemory();
        OutputTest::TearDown();
    }
};

TEST_F(EntityRules, UnknownTagsAreWarnedUnlessListedOrSilenced) {
    struct Case {
        const char* block;
        const char* line;
        bool ws;
        std::string warning;
    };
    const Case cases[] = {
        {"REGION", "5;herb", false, ""},
        {"EINHEIT", "5;herb", false, "Line 2, Warnung: Unbekannte Feldkennung: herb\n"},
        {"EINHEIT", "5;herb", true, ""},
        {"EINHEIT", "kleinbuchstaben;x", false, "Line 2, Warnung: Unbekannte Feldkennung: \n"},
        {"EINHEIT", "kleinbuchstaben;x", true, ""},
        {"BURG", "\"100%s\";Neu%s", false, "Line 2, Warnung: Unbekannte Feldkennung: Neu%s\n"},
    };
    for (const auto& c : cases) {
        resetDiagnostics();
        std::string before = err();
        if (c.ws)
            settings().switches.add(Switch::NoUnknownTagWarnings);
        else
            settings().switches.remove(Switch::NoUnknownTagWarnings);
        CReportReader reader(inMemoryText, std::string("EINHEIT 1\n") + c.line);
        reader.advance();
        reader.advance();
        CBlockBase block("X", "");
        AttributeBatch batch;
        storeUnknownTag(reader, c.block, batch);
        block.takeAttributes(batch);
        EXPECT_EQ(err().substr(before.size()), c.warning) << c.block << " " << c.line;
        // A warned tag is stored all the same; only an empty one leaves no attribute.
        EXPECT_EQ(block.attributeCount(), reader.tag().empty() ? 0u : 1u) << c.line;
    }
}

TEST_F(EntityRules, ListedChildHeadersBecomeGenericSubBlocks) {
    CReportReader reader(inMemoryText, "NEUBLOCK 3\n1;a\nANDERER\n2;b\n");
    reader.advance();
    CBlockBase unit("CEinheit", "EINHEIT");
    EXPECT_TRUE(readGenericChild(unit, reader, "EINHEIT"));
    EXPECT_EQ(reader.name(), "ANDERER");
    // ANDERER is not listed under EINHEIT, so the reader stays on its header for the caller.
    EXPECT_FALSE(readGenericChild(unit, reader, "EINHEIT"));
    EXPECT_EQ(reader.name(), "ANDERER");
    EXPECT_EQ(unit.lookup(std::string_view("NEUBLOCK[3].a"), CValue()).text(), "1");
}

}  // namespace
}  // namespace tavelin
