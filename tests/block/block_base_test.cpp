/*
 * Exercises the tree of report blocks: reading a block from text, storing its attributes and child
 * blocks, and finding a value in it by a dotted path. The fixture writes a small hierarchy to a
 * temporary file and loads it; this decides which block types may sit under which. A reader must
 * be advanced onto a header line before a block is built from it. The constructor then consumes
 * the tag records and the allowed children and leaves the reader on the first header that does not
 * belong to the block. The path parser is also tested on its own, without blocks.
 */
#include "block/block_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "block/hierarchy.h"
#include "block/report_reader.h"
#include "config/config_file.h"
#include "output/diagnostics.h"

namespace tavelin {
namespace {

// A hierarchy in which MESSAGE may hold EXTRA blocks and SELF may hold
// itself; everything else has no children.
class BlockBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("tavelin_block_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".cfg");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // loadHierarchy() reads it.
        std::ofstream(path_) << "[CRHierarchy]\n"
                                "\"MESSAGE\", 0, 0, 0, 0, \"EXTRA\"\n"
                                "\"HOLDER\", 0, 0, 0, 0, \"SELF\"\n"
                                "\"SELF\", 0, 0, 0, 0, \"SELF\"\n";
        // The resets come first: this state is shared between tests, and resetting the hierarchy
        // after the load would drop what was just read.
        resetDiagnostics();
        resetConfigFileMemory();
        resetHierarchy();
        loadHierarchy(path_.string());
    }
    void TearDown() override {
        resetHierarchy();
        std::filesystem::remove(path_);
    }

    static CValue at(const CBlockBase& block, const char* path, const CValue& def = CValue()) {
        return block.lookup(std::string_view(path), def);
    }

    std::filesystem::path path_;
};

TEST_F(BlockBaseTest, GenericBlockStoresTagRecords) {
    // Covers a quoted text with a semicolon and escaped quotes in it, number lists, a repeated
    // tag, a text without a tag and a line whose value is neither number nor quoted text. The last
    // two store nothing.
    CReportReader reader(inMemoryText,
                         "MESSAGE 123\n"
                         "5;type\n"
                         "\"Text ; mit \\\"Zitat\\\"\";rendered\n"
                         "7 8;x\n"
                         "1,2,3;region\n"
                         "\"a\";dup\n"
                         "\"b\";dup\n"
                         "\"untagged\"\n"
                         "kaputt;zeile\n"
                         "4;Gr\xF6\xDF"
                         "e\n"
                         "REGION 0 0\n");
    ASSERT_TRUE(reader.advance());
    CBlockBase block("CMessage", reader);
    EXPECT_EQ(reader.name(), "REGION");  // the record after the block stays current
    EXPECT_STREQ(block.className(), "CMessage");
    EXPECT_EQ(block.typeName(), "MESSAGE");
    EXPECT_EQ(block.header(0).intPart(), 123);
    EXPECT_TRUE(block.header(0).isInteger());
    EXPECT_TRUE(block.header(1).isNone());
    EXPECT_TRUE(block.hasHeaderValues());
    // Nine entries: type, rendered, two for x, three for region, one for the repeated dup and
    // groesse.
    EXPECT_EQ(block.attributeCount(), 9u);

    struct Case {
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"type", "5"},      {"rendered", "Text ; mit \"Zitat\""},
        {"x", "7"},         {"x:1", "8"},
        {"region", "1"},    {"region:1", "2"},
        {"region:2", "3"},  {"dup", "b"},
        {"groesse", "4"},   {"GR\xD6SSE", "4"},
        {"Gr oe~sse", "4"}, {"zeile", "<none>"},
        {"x:2", "<none>"},
    };
    for (const auto& c : cases) {
        AttributeView v = block.findAttribute(c.key);
        EXPECT_EQ(v ? v->text() : "<none>", c.text) << c.key;
    }
    EXPECT_TRUE(block.findAttribute("x:1")->isInteger());
}

// Typed readers store record by record, generic blocks gather first: both
// must give the same attributes, kinds and order.
TEST_F(BlockBaseTest, RecordByRecordAndGatheredAgree) {
    // The quoted 5 must stay a text and the bare 5 an integer. rrzahl comes twice, first as a
    // number and later as a text, so replacement is covered in both ways of storing.
    const char* text =
        "MESSAGE 1\n"
        "\"5\";rrzahlAlsText\n"
        "5;rrzahl\n"
        "\"ein Text, der laenger als elf Bytes ist\";rrlang\n"
        "\"\";rrleer\n"
        "1 -2 3;rrort\n"
        "\"ueberschrieben\";rrzahl\n";
    // The gathered block is read first and so gives new keys their ids. The expected order is that
    // of first appearance, with the repeated rrzahl still second.
    CReportReader gatheredReader(inMemoryText, text);
    ASSERT_TRUE(gatheredReader.advance());
    CBlockBase gathered("CMessage", gatheredReader);

    CReportReader singleReader(inMemoryText, text);
    ASSERT_TRUE(singleReader.advance());
    CBlockBase single("CMessage", "MESSAGE");
    while (singleReader.advance()) single.storeRecord(singleReader);

    auto listed = [](const CBlockBase& b) {
        std::string out;
        for (size_t i = 0; i < b.attributeCount(); ++i) {
            auto [key, value] = b.attributeAt(i);
            out += key + "=" + std::to_string(value.typeCode()) + ":" + value.text() + "|";
        }
        return out;
    };
    EXPECT_EQ(listed(gathered),
              "rrzahlAlsText=4:5|rrzahl=4:ueberschrieben|rrlang=4:ein Text, der laenger als elf "
              "Bytes ist|rrleer=4:|rrort=2:1|rrort:1=2:-2|rrort:2=2:3|");
    EXPECT_EQ(listed(single), listed(gathered));
    EXPECT_EQ(at(gathered, "rrort[2]").text(), "3");
}

TEST_F(BlockBaseTest, ScriptValuesOfEveryKindCanBeStored) {
    CBlockBase block("CEinheit", "EINHEIT");
    CValue list = CValue::array();
    list.append(CValue("a"));
    CValue target(7);
    block.setAttribute("!liste", list);
    block.setAttribute("!bruch", CValue(0.25));
    block.setAttribute("!verweis", CValue(target, true));
    // Storing none keeps an entry, unlike not setting the key: the lookup below returns the stored
    // none and not its default of 3.
    block.setAttribute("!nichts", CValue());
    target = CValue(8);
    EXPECT_TRUE(at(block, "!liste").isArray());
    EXPECT_EQ(at(block, "!liste").size(), 1);
    EXPECT_EQ(at(block, "!bruch").text(), "0.250");
    EXPECT_EQ(at(block, "!verweis").intPart(), 7);
    EXPECT_FALSE(at(block, "!verweis").isReference());
    EXPECT_TRUE(block.findAttribute("!nichts"));
    EXPECT_TRUE(at(block, "!nichts", CValue(3)).isNone());  // a stored none is found
    block.setAttribute("!bruch", CValue("jetzt Text"));
    EXPECT_TRUE(block.findAttribute("!bruch")->isString());
}

TEST_F(BlockBaseTest, RepeatedTagsOutOfKeyOrderKeepTheLastValue) {
    // Keys interned in this order; the block repeats the later key around
    // the earlier one.
    const AttributeKey early = internAttributeKey("zuerstGesehen");
    const AttributeKey late = internAttributeKey("spaeterGesehen");
    // The test proves nothing unless the ids have this order, so it stops here if they do not.
    ASSERT_LT(early, late);
    CReportReader reader(inMemoryText,
                         "MESSAGE 1\n"
                         "1;spaeterGesehen\n"
                         "2;zuerstGesehen\n"
                         "3;spaeterGesehen\n"
                         "\"x\";zuerstGesehen\n"
                         "4;spaeterGesehen\n");
    ASSERT_TRUE(reader.advance());
    CBlockBase block("CMessage", reader);
    // Five records fold into two entries: zuerstGesehen ends as x after 2, and spaeterGesehen as 4
    // after 1 and 3. They are listed by id, not in the order of the text.
    ASSERT_EQ(block.attributeCount(), 2u);
    EXPECT_EQ(block.attributeAt(0).first, "zuerstGesehen");
    EXPECT_EQ(block.attributeAt(0).second.str(), "x");
    EXPECT_EQ(block.attributeAt(1).first, "spaeterGesehen");
    EXPECT_EQ(block.attributeAt(1).second.intPart(), 4);
}

TEST_F(BlockBaseTest, LookupPaths) {
    CBlockBase unit("CEinheit", "EINHEIT");
    unit.setAttribute("Name", CValue("Hans"));
    unit.setAttribute("x", CValue(7));
    unit.setAttribute("x:1", CValue(8));
    // A block without header values that holds plain list entries; an index such as COMMANDS[1]
    // counts them from 0.
    auto orders = std::make_shared<CBlockBase>("COMMANDS", "COMMANDS");
    for (const char* o : {"ARBEITE", "LERNE Hiebwaffen", "KAUFE 2 Balsam"})
        orders->appendListEntry(CValue(o));
    unit.addSubBlock(orders);
    // For these blocks the index in a path is the header value and not a position, so ITEM[2] is
    // the block with header 2.
    for (int i : {1, 2}) {
        auto item = std::make_shared<CBlockBase>("ITEM", "ITEM", CValue(i));
        item->setAttribute("Name", CValue(i == 1 ? "Eins" : "Zwei"));
        unit.addSubBlock(item);
    }

    struct Case {
        const char* path;
        CValue def;
        std::string text;
    };
    // For an attribute, x[1] reads the key x:1 and x[0] reads x itself. A path that ends on a
    // block gives 1 when the default is none and otherwise the default. A list index past the end
    // gives 0 even though a default was passed, and the size of a missing type is 0 as well.
    // Attribute names ignore case, block types do not.
    const CValue none;
    const Case cases[] = {
        {"x", none, "7"},
        {"x[1]", none, "8"},
        {"x[0]", none, "7"},
        {"x[2]", CValue(-1), "-1"},
        {"NAME", none, "Hans"},
        {"COMMANDS.size", none, "3"},
        {"COMMANDS.SIZE", none, "3"},
        {"COMMANDS[1]", none, "LERNE Hiebwaffen"},
        {"COMMANDS[0]", none, "ARBEITE"},
        {"COMMANDS[7]", CValue("d"), "0"},
        {"COMMANDS", none, "1"},
        {"COMMANDS", CValue("d"), "d"},
        {"commands.size", none, "0"},  // block types match exactly
        {"ITEM.size", none, "2"},
        {"ITEM[2].Name", none, "Zwei"},
        {"ITEM[1].name", none, "Eins"},
        {"ITEM[3].Name", CValue("d"), "d"},
        {"ITEM[2]", none, "1"},
        {"ITEM[2].fehlt", CValue(5), "5"},
        {"ITEM", CValue(5), "5"},
        {"FEHLT", CValue(5), "5"},
        {"FEHLT.size", none, "0"},
        {"", CValue(9), "9"},
    };
    for (const auto& c : cases) EXPECT_EQ(at(unit, c.path, c.def).text(), c.text) << c.path;
    EXPECT_TRUE(at(unit, "FEHLT").isNone());
}

TEST_F(BlockBaseTest, ConfigurationRootNamesMissingObjects) {
    CBlockBase root("CFGObjectBase", "ObjBase");
    auto sword = std::make_shared<CBlockBase>("ConfigObjectTabH", "Waffen", CValue("schwert"));
    sword->setAttribute("Gewicht", CValue(1));
    root.addSubBlock(sword);
    CBlockBase plain("CFGObjectBase", "ObjBase");
    plain.addSubBlock(sword);

    const CValue zero(0);
    root.markConfigurationRoot();
    struct Case {
        const char* path;
        std::string rootText;
        std::string plainText;
    };
    // The message appears where the block type of the first part is missing from a marked root.
    // Waffen exists, so an unknown Axt or an unknown attribute gives the default 0.
    const Case cases[] = {
        {"Waffen['Schwert'].Gewicht", "1", "1"},
        {"Waffen['Axt'].Gewicht", "0", "0"},
        {"Ruestung['Helm'].Gewicht", "Zugriff auf nicht existierendes Object 'Ruestung'!", "0"},
        {"Waffen['Schwert'].fehlt", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(at(root, c.path, zero).text(), c.rootText) << c.path;
        EXPECT_EQ(at(plain, c.path, zero).text(), c.plainText) << c.path;
    }
    ObjectPath path;
    ASSERT_TRUE(parseSimpleObjectPath("Waffen['Axt'].Gewicht", path));
    // With no block to start from, the last argument decides between the message, which names the
    // first part of the path, and the default.
    EXPECT_EQ(CBlockBase::lookupFrom(nullptr, path, zero, true).text(),
              "Zugriff auf nicht existierendes Object 'Waffen'!");
    EXPECT_EQ(CBlockBase::lookupFrom(nullptr, path, zero, false).text(), "0");
}

TEST_F(BlockBaseTest, SubBlockKeysAndListBlocks) {
    CBlockBase region("CRegion", "REGION");
    for (int round = 0; round < 2; ++round) {
        auto b = std::make_shared<CBlockBase>("X", "ISLAND", CValue(4));
        b->setAttribute("name", CValue(round == 0 ? "Alt" : "Neu"));
        region.addSubBlock(b);
    }
    const auto* islands = region.subBlocksOfType(findBlockType("ISLAND"));
    ASSERT_NE(islands, nullptr);
    EXPECT_EQ(islands->size(), 1u);  // the same key replaces
    EXPECT_EQ(at(region, "ISLAND[4].name").text(), "Neu");
    // A failed search still tells a missing header value, where the type exists, from a type the
    // region does not hold.
    auto found = region.findSubBlock("ISLAND", CValue(5));
    EXPECT_FALSE(found.block);
    EXPECT_TRUE(found.typeExists);
    EXPECT_FALSE(region.findSubBlock("INSEL").typeExists);
    // A header given as text keys by its compactKey.
    region.addSubBlock(std::make_shared<CBlockBase>("X", "NAMED",
                                                    CValue("Gro\xDF"
                                                           "e Eiche")));
    EXPECT_TRUE(region.findSubBlock("NAMED", CValue("grosseeiche")).block);

    // One header-less block of a type answers any first index.
    auto list = std::make_shared<CBlockBase>("REGIONSBOTSCHAFTEN", "REGIONSBOTSCHAFTEN");
    list->appendListEntry(CValue("Hallo"));
    region.addSubBlock(list);
    EXPECT_EQ(region.findSubBlock("REGIONSBOTSCHAFTEN", CValue(42)).block, list);
    EXPECT_EQ(region.findSubBlock("REGIONSBOTSCHAFTEN").block, list);
    EXPECT_EQ(at(region, "REGIONSBOTSCHAFTEN.size").text(), "1");
}

TEST_F(BlockBaseTest, AttributeOrderAndKeyTexts) {
    CBlockBase block("X", "");
    EXPECT_EQ(block.typeId(), 0);
    block.setAttribute("ordnungZweit", CValue(2));
    block.setAttribute("ordnungErst", CValue(1));
    block.setAttribute("ORDNUNG ZWEIT", CValue(3));  // same key, display text stays
    // The third call replaced the value of the first entry, 2 by 3, and left its position and
    // first spelling as they were.
    auto first = block.attributeAt(0);
    EXPECT_EQ(first.first, "ordnungZweit");
    EXPECT_EQ(first.second.text(), "3");
    EXPECT_EQ(block.attributeAt(1).first, "ordnungErst");
    auto beyond = block.attributeAt(2);
    EXPECT_EQ(beyond.first, "");
    EXPECT_TRUE(beyond.second.isNone());
    EXPECT_EQ(attributeKeyText(0), "unknown sid");
    EXPECT_EQ(attributeKeyText(0xFFFFFFF0u), "unknown sid");
    EXPECT_EQ(findAttributeKey("nie gesehener Schluessel"), 0u);
    // Unknown types give -1 and not 0, because 0 is the id of the empty type name, as the first
    // check shows. For attribute keys 0 itself means unknown.
    EXPECT_EQ(findBlockType("NIE GESEHEN"), -1);
    int32_t id = internBlockType("BLOCKTYP_TEST");
    EXPECT_EQ(internBlockType("BLOCKTYP_TEST"), id);
    EXPECT_NE(internBlockType("blocktyp_test"), id);
    EXPECT_EQ(blockTypeName(id), "BLOCKTYP_TEST");
}

TEST_F(BlockBaseTest, HeaderValuesOfEveryKind) {
    CBlockBase none("X", "T", CValue(), CValue(), CValue());
    EXPECT_FALSE(none.hasHeaderValues());
    CBlockBase text("X", "T", CValue("abc"), CValue(2));
    EXPECT_TRUE(text.hasHeaderValues());
    EXPECT_EQ(text.header(0).text(), "abc");
    EXPECT_EQ(text.headerInt(1), 2);
    EXPECT_TRUE(text.header(2).isNone());
    // A none in front does not end the header: the second value keeps its position.
    CBlockBase gap("X", "T", CValue(), CValue(7));
    EXPECT_TRUE(gap.hasHeaderValues());
    EXPECT_EQ(gap.header(1).intPart(), 7);
    // The key is the type id followed by the three header values. A none keeps its place as an
    // empty part, so a value cannot slip into another position.
    EXPECT_EQ(CBlockBase::subBlockKey(3, CValue(1), CValue(), CValue(-2)), "3/1//-2");
}

TEST_F(BlockBaseTest, GenericChildrenFollowTheHierarchy) {
    // EXTRA may not hold EXTRA, so the second one closes the first and becomes its sibling under
    // MESSAGE. OTHER is not allowed there and ends the whole block.
    CReportReader reader(inMemoryText, "MESSAGE 1\n1;a\nEXTRA 5\n2;b\nEXTRA 6\n3;c\nOTHER\n4;d\n");
    reader.advance();
    CBlockBase message("MESSAGE", reader);
    EXPECT_EQ(reader.name(), "OTHER");
    EXPECT_EQ(at(message, "EXTRA.size").text(), "2");
    EXPECT_EQ(at(message, "EXTRA[6].c").text(), "3");
    auto extra = message.findSubBlock("EXTRA", CValue(5)).block;
    ASSERT_TRUE(extra);
    ASSERT_TRUE(extra->hierarchyNode());
    EXPECT_EQ(extra->hierarchyNode(),
              message.findSubBlock("EXTRA", CValue(6)).block->hierarchyNode());
}

TEST_F(BlockBaseTest, SelfNestingStaysBounded) {
    const int kBlocks = 20000;  // far deeper than any stack holds unguarded
    std::string text = "HOLDER\n";
    // SELF may hold SELF, so followed literally each header would open a level below the last,
    // 20000 deep.
    for (int i = 0; i < kBlocks; ++i) text += "SELF " + std::to_string(i) + "\n1;n\n";
    text += "END\n";
    CReportReader reader(inMemoryText, std::move(text));
    reader.advance();
    CBlockBase holder("HOLDER", reader);
    EXPECT_EQ(reader.name(), "END");
    int count = 0;
    int deepest = 0;
    std::function<void(const CBlockBase&, int)> walk = [&](const CBlockBase& b, int depth) {
        if (depth > deepest) deepest = depth;
        for (const auto& [type, blocks] : b.subBlocks())
            for (const auto& [key, child] : blocks) {
                ++count;
                walk(*child, depth + 1);
            }
    };
    walk(holder, 0);
    // Bounding the depth must not lose blocks: those past the limit still have to be found
    // somewhere in the tree.
    EXPECT_EQ(count, kBlocks);
    EXPECT_LE(deepest, 201);
}

TEST(SimpleObjectPath, Parses) {
    struct Case {
        const char* text;
        bool ok;
        std::string shape;
    };
    // An index list may hold three numbers but not four, and a quoted text is accepted as well.
    // Empty parts, an open bracket, a bare word as index and a number beyond 32 bits make the
    // parse fail.
    const Case cases[] = {
        {"unterhalt.silber", true, "unterhalt|silber"},
        {"island[12].name", true, "island[12]|name"},
        {"REGION[3,-2,1].x", true, "REGION[3,-2,1]|x"},
        {"Waffen['Schwert'].Gewicht", true, "Waffen[Schwert]|Gewicht"},
        {"x", true, "x"},
        {"x[1,2,3,4]", false, ""},
        {"x[", false, ""},
        {"x[a]", false, ""},
        {"a..b", false, ""},
        {"a.", false, ""},
        {"", false, ""},
        {"x[99999999999]", false, ""},
    };
    for (const auto& c : cases) {
        ObjectPath path;
        EXPECT_EQ(parseSimpleObjectPath(c.text, path), c.ok) << c.text;
        // The shape is built even after a failure, so the empty shapes in the table also require a
        // failed parse to leave the path empty.
        std::string shape;
        for (const auto& part : path) {
            if (!shape.empty()) shape += "|";
            shape += part.name;
            if (!part.indices.empty()) {
                shape += "[";
                for (size_t i = 0; i < part.indices.size(); ++i)
                    shape += (i ? "," : "") + part.indices[i].text();
                shape += "]";
            }
        }
        EXPECT_EQ(shape, c.shape) << c.text;
    }
}

}  // namespace
}  // namespace tavelin
