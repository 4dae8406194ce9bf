// The hook through which the expression evaluator lends the block model its
// path parser.
#include "block/object_path.h"

namespace tavelin {
namespace {

ObjectPathParser& installedParser() {
    static ObjectPathParser parser = nullptr;
    return parser;
}

}  // namespace

void setObjectPathParser(ObjectPathParser parser) {
    installedParser() = parser;
}

bool hasObjectPathParser() {
    return installedParser() != nullptr;
}

bool parseObjectPath(std::string_view text, ObjectPath& path) {
    path.clear();
    ObjectPathParser parser = installedParser();
    if (!parser) return false;
    if (parser(text, path)) return true;
    path.clear();
    return false;
}

}  // namespace tavelin
