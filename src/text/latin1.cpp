// Whole-string case conversion over the Latin-1 tables.
#include "text/latin1.h"

namespace tavelin::latin1 {

std::string toLower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = toLower(c);
    return r;
}

std::string toUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = toUpper(c);
    return r;
}

}  // namespace tavelin::latin1
