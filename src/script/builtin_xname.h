// The script function xname(rne,maxrep): a generated name that no unit or
// region bears yet (the name generator in names/ does the work).
#pragma once

#include <vector>

#include "value/value.h"

namespace tavelin {
class Evaluator;
}

namespace tavelin::builtin {

CValue xname(Evaluator&, std::vector<CValue>& a);

}  // namespace tavelin::builtin
