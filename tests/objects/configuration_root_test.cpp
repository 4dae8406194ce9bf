// Paths that name neither a variable nor a report object: the tables under
// the configuration root.
#include "objects/configuration_root.h"

#include <memory>

#include "objects/objects_test_support.h"

namespace tavelin::testing {
namespace {

using ConfigurationRootTest = ObjectsTest;

TEST_F(ConfigurationRootTest, TablesAndMissingNames) {
    auto table = std::make_shared<CBlockBase>("ObjTestTabelle", "ObjTestTabelle");
    table->setAttribute("farbe", CValue("rot"));
    configurationRoot().addSubBlock(table);
    expectCases(
        {
            {"ObjTestTabelle.farbe", kStr, "rot"},
            {"ObjTestTabelle.groesse", kInt, "0"},
            {"ObjTestFehlt.farbe", kErr, "Zugriff auf nicht existierendes Object 'ObjTestFehlt'!"},
        },
        eval);
}

}  // namespace
}  // namespace tavelin::testing
