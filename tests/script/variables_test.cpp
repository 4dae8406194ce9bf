// The variable stores: where reads look and where stores land.
#include "script/variables.h"

#include <gtest/gtest.h>

namespace tavelin {
namespace {

// The global and constant stores outlive a test, so both hooks empty them; locals_ starts empty
// because googletest builds a new fixture object for each test.
class VariablesTest : public ::testing::Test {
  protected:
    void SetUp() override { resetVariableStores(); }
    void TearDown() override { resetVariableStores(); }
    VariableMap locals_;
};

TEST_F(VariablesTest, LocalStoreUsesLocalThenGlobalThenCreates) {
    globalVariables()["$g"] = CValue::integer(1);
    locals_["$l"] = CValue::integer(2);
    // A store returns the address of the slot it wrote, so comparing addresses shows which map was
    // hit, not just an equal value.
    EXPECT_EQ(storeLocal(&locals_, "$l", CValue::integer(3)), &locals_["$l"]);
    EXPECT_EQ(storeLocal(&locals_, "$g", CValue::integer(4)), &globalVariables()["$g"]);
    EXPECT_EQ(globalVariables()["$g"].intPart(), 4);
    // With false as last argument an unknown name is not created. The check below uses count
    // because operator[] would itself insert the name.
    EXPECT_EQ(storeLocal(&locals_, "$new", CValue::integer(5), false), nullptr);
    EXPECT_EQ(locals_.count("$new"), 0u);
    // Creation is allowed by default, but a new local needs a local map; with none the result is
    // null and, as checked below, no global appears instead.
    EXPECT_EQ(storeLocal(nullptr, "$new", CValue::integer(5)), nullptr);
    CValue* created = storeLocal(&locals_, "$new", CValue::integer(5));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->intPart(), 5);
    EXPECT_EQ(globalVariables().count("$new"), 0u);
    EXPECT_EQ(findVariable(&locals_, "$g"), &globalVariables()["$g"]);
    EXPECT_EQ(findVariable(nullptr, "$l"), nullptr);
}

TEST_F(VariablesTest, StoresCopyThroughReferences) {
    CValue target = CValue::integer(1);
    locals_["$ref"] = CValue(target, true);
    storeLocal(&locals_, "$ref", CValue::integer(9));
    EXPECT_EQ(target.intPart(), 9);  // the reference writes through
    CValue* copy = storeLocal(&locals_, "$copy", locals_["$ref"]);
    EXPECT_FALSE(copy->isReference());  // a new variable takes contents, not the reference
    EXPECT_EQ(copy->intPart(), 9);
}

TEST_F(VariablesTest, GlobalsAndConstants) {
    EXPECT_EQ(storeGlobal("$x", CValue::integer(1), false), nullptr);
    ASSERT_NE(storeGlobal("$x", CValue::integer(1)), nullptr);
    EXPECT_EQ(storeGlobal("$x", CValue::integer(2), false)->intPart(), 2);
    storeConstant("MAX", CValue::integer(3));
    // A second store under the same name replaces the first, even with a text in place of a
    // number.
    storeConstant("MAX", CValue("vier"));
    EXPECT_EQ(findGlobalOrConstant("MAX")->text(), "vier");
    constantValues()["$x"] = CValue::integer(7);
    EXPECT_EQ(findGlobalOrConstant("$x")->intPart(), 2);  // globals before constants
    EXPECT_EQ(findGlobalOrConstant("nix"), nullptr);
}

}  // namespace
}  // namespace tavelin
