// Reading a name rule file (option -xn) into the rule table.
//
// A rule line reads "$name = expression"; blank lines and lines starting
// with ";" are skipped. A line that is no rule at all ends the file with one
// error, since what follows is unlikely to be rules either; a malformed
// expression costs only its own line.
#pragma once

#include <string>

namespace tavelin {

// Loads the file; false when it could not be opened. Every problem is
// reported as an error; the rules read up to it stay.
bool loadNameRules(const std::string& file);

}  // namespace tavelin
