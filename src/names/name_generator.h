// Drawing a name that nobody bears yet: the core of the script function
// xname(rne,maxrep).
//
// The names already in use are every unit and region name of the databases
// plus every name drawn before. They are collected at the first draw (the
// databases are complete by the time scripts run) and kept, as exact bytes,
// for the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavelin {

struct DrawnName {
    enum class Kind { Name, None, Error };
    Kind kind = Kind::None;
    std::string text;  // the name, or the error message
};

// Parses `expression` (its first element) and draws up to `attempts` names
// (10 when not positive) until one is unused; that one is marked used. When
// all attempts hit used names, the last is the result all the same.
DrawnName drawUnusedName(std::string_view expression, int32_t attempts);

// The used names (tests look, and start over).
bool nameIsUsed(const std::string& name);
void clearUsedNames();

}  // namespace tavelin
