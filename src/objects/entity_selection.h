// How SHIP and BUILDING choose their entity: by number in the base report,
// else in the region being looked at, else the one the current hook is
// about. Both objects follow the same rules with their own tables and
// texts, so the rules are written once here.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "objects/object_registry.h"
#include "objects/object_support.h"
#include "objects/script_context.h"
#include "report/region.h"
#include "report/report.h"

namespace tavelin {

template <typename T>
struct EntityKind {
    const char* oneIndexError;  // "Objekt SHIP unterstuetzt nur einen Index"
    const char* missingError;   // "Falsche Indizierung fuer Objekt SHIP"
    NumberIndex<T> CReport::*reportTable;
    EntityIndex<int32_t, T> CRegion::*regionTable;
    T* ScriptContext::*current;
};

template <typename Table>
typename Table::mapped_type entityIn(const Table& table, int32_t number) {
    auto found = table.find(number);
    return found == table.end() ? nullptr : found->second;
}

// Resolves path[0] to an entity and hands the attributes to `attributes`
// (a callable taking the entity and the attribute parts, not empty).
template <typename T, typename Attributes>
CValue resolveEntity(const EntityKind<T>& kind, PathView path, const ObjectScope& scope,
                     Attributes attributes) {
    const PathPart& object = path[0];
    T* entity = nullptr;
    if (object.indices.size() == 1) {
        const int32_t number = numberFromIndex(object.indices[0], buildingBase());
        if (const CReport* report = baseReport())
            entity = entityIn(report->*kind.reportTable, number);
        const CRegion* region = scope.listRegion ? scope.listRegion : scriptContext().region;
        if (!entity && region) entity = entityIn(region->*kind.regionTable, number);
    } else {
        if (!object.indices.empty()) return objectError(kind.oneIndexError);
        entity = scriptContext().*kind.current;
        if (!entity) return objectError(kind.oneIndexError);
    }
    PathView attrs = path.subspan(1);
    if (attrs.empty()) return existence(entity != nullptr);
    if (!entity) return objectError(kind.missingError);
    return attributes(*entity, attrs);
}

// Whether attrs is a single plain name.
inline bool plainName(PathView attrs) {
    return attrs.size() == 1 && attrs[0].indices.empty();
}

}  // namespace tavelin
