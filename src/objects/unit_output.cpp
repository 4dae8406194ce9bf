// UNIT.OUTPUT; see unit_output.h.
#include "objects/unit_output.h"

#include <vector>

#include "objects/object_support.h"
#include "report/einheit.h"

namespace tavelin {
namespace {

// The index as a line position; `size` itself is allowed when `appending`.
bool linePosition(const CValue& index, int64_t size, bool appending, int64_t& position) {
    // Other value types are refused before the conversion, so they cannot pass as a line number.
    if (!index.isNumber() && !index.isString()) return false;
    position = index.intPart();
    return position >= 0 && (position < size || (appending && position == size));
}

// The mark is set before the reference is handed out, because this code does not see what is later
// written through it.
CValue wholeList(CEinheit& unit) {
    unit.comments.edit().setChanged(true);
    return CReference(unit.comments.edit());
}

}  // namespace

CValue unitOutput(CEinheit& unit, PathView attrs, bool forWriting) {
    CValArray& lines = unit.comments.edit();
    const int64_t size = static_cast<int64_t>(lines.lineCount());
    const PathPart& output = attrs[0];
    // Only a reader gets the size; as an assignment target the same path goes on to the checks
    // below.
    if (!forWriting && asksSize(attrs)) return CValue::integer(static_cast<int32_t>(size));
    if (output.indices.empty() && attrs.size() == 1) return wholeList(unit);
    if (output.indices.size() != 1 || attrs.size() != 1) return objectError(kOutputIndexError);

    int64_t position = 0;
    if (!linePosition(output.indices[0], size, forWriting, position))
        return objectError(kOutputIndexError);
    if (!forWriting) return lines.lines()[static_cast<size_t>(position)];

    // With 3 lines, writing to index 3 adds an empty fourth one, while index 4 was refused above.
    // The append must come before the items are fetched, since growing a vector can move its
    // elements.
    if (position == size) lines.append(CValue::string(std::string()));
    std::vector<CValue>* items = lines.mutableItems();
    if (!items || position >= static_cast<int64_t>(items->size()))
        return objectError(kOutputIndexError);  // the container limit refused the line
    // Set only once the line is known to exist, so a refused write leaves the mark alone.
    lines.setChanged(true);
    return CReference((*items)[static_cast<size_t>(position)]);
}

}  // namespace tavelin
