// Region resources; see resource.h.
#include "report/resource.h"

namespace tavelin {

CResource::CResource(CReportReader& reader) : CBlockBase("CResource", reader) {}

std::string CResource::typeText() const {
    const CValue* type = findAttribute(std::string_view("type"));
    return type ? type->text() : std::string();
}

}  // namespace tavelin
