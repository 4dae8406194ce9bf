// The built-ins that look at the run rather than at their arguments:
// LocalUnit (the current region, through the source the template writer
// installs), time and random.
#include "script/builtin_context.h"

#include "report/einheit.h"
#include "report/region.h"
#include "script/builtin_arguments.h"
#include "script/builtin_handlers.h"
#include "script/random_service.h"
#include "script/script_clock.h"
#include "text/number_text.h"

namespace tavelin {
namespace {

CurrentRegionSource& source() {
    static CurrentRegionSource s;
    return s;
}

}  // namespace

void setCurrentRegionSource(CurrentRegionSource s) {
    source() = std::move(s);
}

CurrentRegion currentRegion() {
    return source() ? source()() : CurrentRegion{};
}

namespace builtin {

CValue localUnit(Evaluator&, Arguments& a) {
    constexpr std::string_view kCall = "localunit(idx)";
    if (!a[0].isInteger()) return wrongParameter(kCall);
    CurrentRegion current = currentRegion();
    int32_t index = a[0].intPart();
    if (!current.region || index < 0 ||
        static_cast<size_t>(index) >= current.region->unitList.size())
        return outOfRange(kCall);
    // A base outside 2-36 writes decimal.
    return CValue(numberText(current.region->unitList[index]->number, current.unitBase));
}

CValue elapsedTime(Evaluator&, Arguments&) {
    return CValue::integer(truncateToInt32(static_cast<double>(scriptMillis())));
}

CValue random(Evaluator&, Arguments&) {
    return CValue::integer(randomNumber());
}

}  // namespace builtin
}  // namespace tavelin
