/*
 * Exercises the attribute store, the batch that fills it and the shared table that turns key texts
 * into ids. Ids rise in order of first use and the store lists its entries by rising id, so tests
 * that check an order intern their keys ascending before storing anything. Values go in one by one
 * or through a batch, which take() drains, and come back as views by key, by position or by
 * iteration. The key table lives on between tests, so an id depends on what was interned before.
 */
#include "block/attribute_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

namespace tavelin {
namespace {

// Keys of our own; ids follow the order of first use.
AttributeKey key(int n) {
    // The prefix is 12 characters long and listed() cuts off exactly that many, so the two must
    // change together.
    return internAttributeKey("storeTestKey" + std::to_string(n));
}

std::string listed(const AttributeStore& store) {
    std::string seen;
    for (AttributeEntry e : store)
        seen += std::string(attributeKeyText(e.key).substr(12)) + "=" + e.value.text() + " ";
    return seen;
}

TEST(AttributeStore, KeepsEveryKindAsItCame) {
    CValue target(std::string("Ziel"));
    CValue array = CValue::array();
    array.append(CValue(1));
    array.append(CValue(2));
    struct Case {
        const char* what;
        CValue value;
        ValueType kind;
        std::string text;
        int32_t intPart;
    };
    // The rows get the keys 0 to 12, and the array's index 11 is used again below. Texts of 11 and
    // 12 bytes lie on both sides of the inline limit. The Latin-1 literal is split because an e
    // right after \xDF would be read as another hex digit, and its length of 7 is given because
    // the zero byte would otherwise end the text.
    const Case cases[] = {
        {"integer", CValue(42), ValueType::Integer, "42", 42},
        {"negative", CValue(INT32_MIN), ValueType::Integer, "-2147483648", INT32_MIN},
        {"number text stays text", CValue("5"), ValueType::String, "5", 0},
        {"empty text", CValue(""), ValueType::String, "", 0},
        {"eleven bytes inline", CValue("Elf Zeichen"), ValueType::String, "Elf Zeichen", 0},
        {"twelve bytes", CValue("Zwoelf Bytes"), ValueType::String, "Zwoelf Bytes", 0},
        {"long text", CValue(std::string(300, 'x')), ValueType::String, std::string(300, 'x'), 0},
        {"Latin-1 bytes and a zero byte",
         CValue(std::string("Gr\xF6\xDF"
                            "e\0b",
                            7)),
         ValueType::String,
         std::string("Gr\xF6\xDF"
                     "e\0b",
                     7),
         0},
        {"none", CValue(), ValueType::None, "", 0},
        {"float", CValue(2.75), ValueType::Float, "2.750", 2},
        {"error", CValue::error("kaputt"), ValueType::Error, "kaputt", 0},
        {"array", array, ValueType::Array, "[2 Elements]", 0},
        {"reference", CValue(target, true), ValueType::String, "Ziel", 0},
    };
    AttributeStore store;
    int n = 0;
    for (const Case& c : cases) store.set(key(n++), c.value);
    target = CValue(std::string("anders"));  // the store holds a copy, not the reference
    n = 0;
    for (const Case& c : cases) {
        AttributeView v = store.find(key(n++));
        ASSERT_TRUE(v) << c.what;
        EXPECT_EQ(v.kind(), c.kind) << c.what;
        EXPECT_EQ(v.text(), c.text) << c.what;
        EXPECT_EQ(v.intPart(), c.intPart) << c.what;
        const CValue value = *v;
        EXPECT_EQ(value.type(), c.kind) << c.what;
        EXPECT_EQ(value.text(), c.text) << c.what;
        if (c.kind == ValueType::String) EXPECT_EQ(v.str(), c.text) << c.what;
    }
    EXPECT_EQ(store.find(key(11)).value().size(), 2);  // the array's elements came along
    EXPECT_EQ(store.size(), std::size(cases));
}

TEST(AttributeStore, MissingAttributeTestsFalse) {
    AttributeStore store;
    EXPECT_FALSE(store.find(key(1)));
    EXPECT_TRUE(store.find(key(1)) == nullptr);
    store.setInteger(key(2), 7);
    AttributeView missing = store.find(key(1));
    EXPECT_FALSE(missing);
    // A false view can still be dereferenced and then reads as a none value with empty text.
    EXPECT_TRUE(missing->isNone());
    EXPECT_EQ(missing->text(), "");
    EXPECT_TRUE((*missing).isNone());
    // Id 0 is what findAttributeKey() returns for an unknown text, so looking it up must find
    // nothing.
    EXPECT_FALSE(store.find(0));
}

// Random inserts and overwrites across every form, checked against a plain
// map after each step: catches lost texts when the store grows, packs its
// text bytes or moves entries to make room.
TEST(AttributeStore, AgreesWithAMapThroughGrowthAndOverwrites) {
    std::mt19937 random(7);
    AttributeStore store;
    std::map<AttributeKey, CValue> expected;
    for (int step = 0; step < 3000; ++step) {
        // 3000 steps over 60 keys give about 50 writes per key, so most steps overwrite a value,
        // often with one of another kind.
        const AttributeKey k = key(static_cast<int>(random() % 60));
        CValue v;
        switch (random() % 4) {
            case 0:
                v = CValue(static_cast<int32_t>(random()));
                break;
            case 1:
                // Lengths 0 to 11 stay inline; the next case takes 12 to 101 bytes, so overwrites
                // cross the limit both ways.
                v = CValue(std::string(random() % 12, 'a' + step % 26));
                break;
            case 2:
                v = CValue(std::string(12 + random() % 90, 'A' + step % 26));
                break;
            default:
                v = CValue(0.5 * step);
                break;
        }
        expected[k] = v;
        store.set(k, v);
        // The full comparison runs at steps 0, 97, 194 and so on up to 2910, which leaves many
        // changes between two checks.
        if (step % 97 != 0) continue;
        ASSERT_EQ(store.size(), expected.size());
        size_t i = 0;
        for (const auto& [ek, ev] : expected) {
            AttributeEntry e = store.at(i++);
            ASSERT_EQ(e.key, ek) << step;
            ASSERT_EQ(e.value.kind(), ev.type()) << step;
            ASSERT_EQ(e.value.text(), ev.text()) << step;
        }
    }
}

TEST(AttributeStore, BatchKeepsTheLastRecordOfAKey) {
    // Interning 1 to 4 in turn makes new ids rise with the numbers, which the expected listings
    // depend on. A key that already has an id keeps it.
    for (int i = 1; i <= 4; ++i) key(i);
    AttributeBatch batch;
    batch.addInteger(key(3), 1);
    batch.addString(key(1), std::string(40, 'l'));
    batch.addString(key(3), "zweiter");
    batch.addInteger(key(2), 5);
    batch.addString(key(1), "kurz");
    AttributeStore store;
    // Key 3 goes from the number 1 to a text and key 1 from a long text to a short one: the later
    // record decides both kind and value.
    store.take(batch);
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(listed(store), "1=kurz 2=5 3=zweiter ");

    // Into a store that has attributes: merged, the batch's value wins.
    batch.addString(key(2), std::string(20, 'n'));
    batch.addInteger(key(4), 9);
    store.take(batch);
    EXPECT_EQ(listed(store), "1=kurz 2=" + std::string(20, 'n') + " 3=zweiter 4=9 ");
}

// Room reserved when the store is built takes later keys in place: a long
// text stays at its address until the room is used up, and every value
// stays findable in key order through the growth that follows.
TEST(AttributeStore, ReservedRoomTakesLaterKeysInPlace) {
    for (int i = 1; i <= 5; ++i) key(i);
    AttributeBatch batch;
    batch.addString(key(2), std::string(30, 'a'));
    batch.addInteger(key(4), 4);
    AttributeStore store;
    // The second argument asks for room for two keys beyond the two in the batch. Keys 5 and 1 use
    // it up, so key 3 is the one that forces the store to grow.
    store.take(batch, 2);
    // 30 bytes are too long to be inline, so this address points into the store's own memory. It
    // is compared later but not read, since growth makes it stale.
    const char* text = store.find(key(2))->str().data();
    store.setInteger(key(5), 5);
    // Key 1 sorts to the front of the entries, while the text bytes of key 2 must stay where they
    // are.
    store.setString(key(1), "eins");
    EXPECT_EQ(store.find(key(2))->str().data(), text);
    EXPECT_EQ(listed(store), "1=eins 2=" + std::string(30, 'a') + " 4=4 5=5 ");
    store.setInteger(key(3), 3);
    EXPECT_NE(store.find(key(2))->str().data(), text);
    EXPECT_EQ(listed(store), "1=eins 2=" + std::string(30, 'a') + " 3=3 4=4 5=5 ");
}

TEST(AttributeStore, BatchesOfAnySizeComeInKeyOrderWithTheLastRecordOfAKey) {
    for (int size : {3, 32, 33, 100}) {
        for (int i = 1; i <= size; ++i) key(100 + i);
        AttributeBatch batch;
        // Falling keys, each given twice: first its negative, then itself.
        for (int i = size; i >= 1; --i) {
            batch.addInteger(key(100 + i), -i);
            batch.addInteger(key(100 + i), i);
        }
        AttributeStore store;
        store.take(batch);
        ASSERT_EQ(store.size(), static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) {
            // Positions count from 0 and keys from 101, so position 0 holds key 101 with the value
            // 1, the second of its two records.
            EXPECT_EQ(store.at(static_cast<size_t>(i)).key, key(101 + i)) << size;
            EXPECT_EQ(store.at(static_cast<size_t>(i)).value.intPart(), i + 1) << size;
        }
    }
}

TEST(AttributeStore, MovesTakeTheBoxedValuesAlong) {
    AttributeStore a;
    a.set(key(1), CValue::error("eins"));
    a.set(key(2), CValue(std::string(30, 'z')));
    AttributeStore b(std::move(a));
    EXPECT_EQ(a.size(), 0u);  // NOLINT(bugprone-use-after-move): moved-from is empty
    EXPECT_EQ(b.find(key(1)).text(), "eins");
    AttributeStore c;
    c.set(key(3), CValue(1.5));
    // The target already has key 3; move assignment must drop that entry, not merge it.
    c = std::move(b);
    EXPECT_FALSE(c.find(key(3)));
    EXPECT_EQ(c.find(key(2)).text(), std::string(30, 'z'));
    c.set(key(1), CValue(3));  // the box is released on overwrite
    EXPECT_TRUE(c.find(key(1)).isInteger());
}

// Case, spaces and ~ do not count, and umlauts and sharp s match oe and ss, so these spellings
// share the compact form keytestgroesse. The text kept for display is the one interned first.
TEST(AttributeKeys, SpellingsOfOneCompactFormShareAnId) {
    const AttributeKey id = internAttributeKey(
        "KeyTestGr\xF6\xDF"
        "e");
    EXPECT_EQ(internAttributeKey("keytestgroesse"), id);
    EXPECT_EQ(internAttributeKey("Key Test~Gr oe sse"), id);
    EXPECT_EQ(findAttributeKey("KEYTESTGR\xD6SSE"), id);
    EXPECT_EQ(attributeKeyText(id),
              "KeyTestGr\xF6\xDF"
              "e");
    const AttributeKey next = internAttributeKey("KeyTestDanach");
    EXPECT_EQ(next, id + 1);
    EXPECT_EQ(findAttributeKey("KeyTestNieGesehen"), 0u);
    EXPECT_EQ(internAttributeKey("KeyTestNochEins"), next + 1);  // the find did not take an id
}

TEST(AttributeKeys, NumberedKeysAreTheTextKeys) {
    const AttributeKey base = internAttributeKey("KeyTestOrt");
    const AttributeKey second = numberedAttributeKey(base, "KeyTestOrt", 1);
    EXPECT_EQ(attributeKeyText(second), "KeyTestOrt:1");
    EXPECT_EQ(internAttributeKey("keytestort:1"), second);
    EXPECT_EQ(numberedAttributeKey(base, "KEYTESTORT", 1), second);
    EXPECT_EQ(numberedAttributeKey(base, "KeyTestOrt", 12), internAttributeKey("KeyTestOrt:12"));
    const std::string longTag(300, 'q');
    const AttributeKey longBase = internAttributeKey(longTag);
    EXPECT_EQ(numberedAttributeKey(longBase, longTag, 2), internAttributeKey(longTag + ":2"));
}

TEST(AttributeKeys, ManyKeysStayFindable) {
    std::vector<AttributeKey> ids;
    for (int i = 0; i < 5000; ++i)
        ids.push_back(internAttributeKey("KeyTestViele" + std::to_string(i)));
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(findAttributeKey("KeyTestViele" + std::to_string(i)), ids[i]) << i;
        // The added space makes this text differ from the interned one, so the match has to come
        // from the compact form.
        ASSERT_EQ(findAttributeKey("keytest viele" + std::to_string(i)), ids[i]) << i;
    }
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

}  // namespace
}  // namespace tavelin
