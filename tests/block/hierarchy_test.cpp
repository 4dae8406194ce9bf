/*
 * Writes small configuration files, loads them and checks which child blocks and tags are then
 * accepted under a parent block. The hierarchy and the configuration path are global state, so the
 * fixture resets the one and restores the other around each test. Some tests load a table
 * directly, others only set the path and let the first question read it. One test builds real
 * blocks from a report, to show how the table steers nesting.
 */
#include "block/hierarchy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "block/block_base.h"
#include "block/report_reader.h"
#include "config/config_file.h"
#include "config/config_paths.h"
#include "output/diagnostics.h"
#include "output/output_test_support.h"

namespace tavelin {
namespace {

class HierarchyTest : public testing::OutputTest {
  protected:
    // Clears what an earlier test may have read, so that the first question in a test has to read
    // that test's own table.
    void SetUp() override {
        OutputTest::SetUp();
        resetConfigFileMemory();
        resetHierarchy();
        savedPath_ = configurationPath();
    }
    // The path goes back first, then whatever was read under the test's path is forgotten, and the
    // base class finishes last.
    void TearDown() override {
        setConfigurationPath(savedPath_);
        resetHierarchy();
        resetConfigFileMemory();
        OutputTest::TearDown();
    }
    // Binary mode keeps the line feeds exactly as given. The stream is a temporary that closes at
    // the end of its statement, so the file is complete when its name is returned.
    std::string write(const char* name, const std::string& text) {
        std::string file = path(name).string();
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::string savedPath_;
};

TEST_F(HierarchyTest, ChildNamesStartAfterTheKeyNames) {
    // Nothing loads the table explicitly; the first isKnownChild() below has to read it from this
    // path. The last number of an entry counts the key names that precede the children: EINHEIT
    // has 2, so NEU and ALT are passed over and the children begin with SPRUECHE. For SCHIFF the
    // -3 acts like 0, which makes KIND a child.
    setConfigurationPath(
        write("default.cfg",
              "[CRHierarchy]\n"
              "\"EINHEIT\", 1, 0, 0, 2, \"NEU\", \"ALT\", \"SPRUECHE\", \"Gr\xF6\xDF"
              "e\"\n"
              "\"REGION\", 0, 0, 0, 0, \"WIRD\", \"ERSETZT\"\n"
              "\"BURG\", 0, 0, 0, 0, \"A\", \"\", \"B\"\n"
              "\"SCHIFF\", 0, 0, 0, -3, \"KIND\"\n"
              "\"REGION\", 0, 0, 0, 0, \"ERSATZ\"\n"));
    struct Case {
        const char* parent;
        const char* child;
        bool known;
    };
    const Case cases[] = {
        {"EINHEIT", "SPRUECHE", true},
        {"EINHEIT", "GROESSE", true},
        {"einheit",
         "Spr\xFC"
         "che",
         true},
        {"EINHEIT", "NEU", false},  // fields 5 and 6 are key names
        {"EINHEIT", "ALT", false},
        {"EINHEIT", "EINHEIT", false},
        {"REGION", "ERSATZ", true},  // the later entry replaces the earlier
        {"REGION", "WIRD", false},
        {"BURG", "A", true},
        {"BURG", "B", false},  // children end at the first empty field
        {"SCHIFF", "KIND", true},
        {"SCHIFF", "SCHIFF", false},
        {"UNBEKANNT", "A", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isKnownChild(c.parent, c.child), c.known) << c.parent << " / " << c.child;
    // Neither the second REGION entry nor the negative count is reported as an error.
    EXPECT_EQ(errorCount(), 0u);
    EXPECT_EQ(hierarchyNodeFor("einheit")->name(), "EINHEIT");
    EXPECT_EQ(hierarchyNodeFor("EINHEIT")->flag(), 1);
}

TEST_F(HierarchyTest, UnknownParentsGetOneChildlessNode) {
    // ISLAND occurs only as a child here and has no entry of its own. Asking for it still yields a
    // node, and asking again in other letter case yields the same one.
    loadHierarchy(write("h.cfg", "[CRHierarchy]\n\"VERSION\", 0, 0, 0, 0, \"ISLAND\"\n"));
    auto node = hierarchyNodeFor("ISLAND");
    EXPECT_EQ(node->name(), "ISLAND");
    EXPECT_TRUE(node->children().empty());
    EXPECT_EQ(hierarchyNodeFor("Island"), node);
    EXPECT_FALSE(isKnownChild("ISLAND", "ISLAND"));
}

TEST_F(HierarchyTest, GenericChildTwiceAcceptsNoChildren) {
    loadHierarchy(write("h.cfg",
                        "[CRHierarchy]\n"
                        "\"VERSION\", 0, 0, 0, 0, \"ISLAND\", \"NOTE\"\n"));
    CReportReader reader(inMemoryText,
                         "VERSION 69\n"
                         "ISLAND 1\n\"Nord\";name\n"
                         "NOTE\n\"n\";t\n"
                         "ISLAND 2\n\"S\xFC"
                         "d\";name\n"
                         "ISLAND 1\n\"Neu\";name\n"
                         "REGION 0 0\n");
    // The block is built from the record the reader stands on, so the VERSION header must be read
    // first. Construction then consumes records up to REGION, which the table does not list under
    // VERSION, and leaves the reader there.
    reader.advance();
    CBlockBase top("VERSION", reader);
    EXPECT_EQ(reader.name(), "REGION");
    const auto* islands = top.subBlocksOfType(findBlockType("ISLAND"));
    ASSERT_NE(islands, nullptr);
    // Three ISLAND headers give two blocks: the second ISLAND 1 takes the place of the first, so
    // its name is Neu and no longer Nord.
    EXPECT_EQ(islands->size(), 2u);
    EXPECT_EQ(top.lookup(std::string_view("ISLAND[1].name"), CValue()).text(), "Neu");
    EXPECT_EQ(top.lookup(std::string_view("ISLAND[2].name"), CValue()).text(),
              "S\xFC"
              "d");
    // NOTE ended the first island and became a block of VERSION itself.
    EXPECT_EQ(top.lookup(std::string_view("NOTE.t"), CValue()).text(), "n");
    EXPECT_TRUE(top.findSubBlock("ISLAND", CValue(1)).block->subBlocks().empty());
}

// Answers are remembered by the texts asked about; a table read later
// gives its own.
TEST_F(HierarchyTest, ANewTableAnswersAfresh) {
    loadHierarchy(write("a.cfg", "[CRHierarchy]\n\"REGION\", 0, 0, 0, 0, \"EFFECTS\"\n"));
    // Repeating the questions lets both a yes and a no be remembered; either would be wrong after
    // the second load if it survived.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(isKnownChild("REGION", "EFFECTS"));
        EXPECT_FALSE(isKnownChild("REGION", "EINHEIT"));
    }
    loadHierarchy(write("b.cfg", "[CRHierarchy]\n\"REGION\", 0, 0, 0, 0, \"EINHEIT\"\n"));
    EXPECT_FALSE(isKnownChild("REGION", "EFFECTS"));
    EXPECT_TRUE(isKnownChild("REGION", "EINHEIT"));
}

TEST_F(HierarchyTest, MissingChapterMeansNoChildren) {
    std::string file = write("leer.cfg", "; nur ein Kommentar\n[Path]\n\".\"\n");
    setConfigurationPath(file);
    EXPECT_FALSE(isKnownChild("VERSION", "ISLAND"));
    EXPECT_FALSE(isKnownChild("REGION", "EFFECTS"));
    // Two questions but one message: the missing chapter is reported once and then acts as an
    // empty table.
    EXPECT_EQ(err(), "FEHLER: Kapitel '[CRHierarchy]' in der Config-Datei '" + file +
                         "' nicht gefunden!\n");
}

TEST_F(HierarchyTest, KnownTagsAccumulateAcrossFiles) {
    // An empty tag is skipped without ending the list, unlike an empty child name in the
    // hierarchy, so nachLeer is still known.
    loadKnownTags(write("a.cfg",
                        "[CRTags]\n"
                        "\"REGION\", \"herb\", \"Gr\xF6\xDF"
                        "e\"\n"
                        "\"EINHEIT\", \"hero\", \"\", \"nachLeer\"\n"));
    EXPECT_TRUE(isKnownTag("REGION", "herb"));
    EXPECT_TRUE(isKnownTag("Region", "HERB"));
    EXPECT_TRUE(isKnownTag("REGION", "Groesse"));
    EXPECT_FALSE(isKnownTag("EINHEIT", "herb"));
    EXPECT_TRUE(isKnownTag("EINHEIT", "nachLeer"));
    EXPECT_FALSE(isKnownTag("BURG", "herb"));
    // A second file adds to the known tags, whereas a second hierarchy replaces the first.
    loadKnownTags(write("b.cfg", "[CRTags]\n\"EINHEIT\", \"herb\"\n"));
    EXPECT_TRUE(isKnownTag("EINHEIT", "herb"));
    EXPECT_TRUE(isKnownTag("EINHEIT", "hero"));
    EXPECT_TRUE(isKnownTag("REGION", "herb"));
}

}  // namespace
}  // namespace tavelin
