// db; see db_object.h.
#include "objects/db_object.h"

#include "objects/object_support.h"
#include "objects/region_object.h"
#include "objects/report_object.h"
#include "objects/table_cursor.h"
#include "report/region_database.h"
#include "report/unit_database.h"

namespace tavelin {
namespace {

// Opens the region and unit databases to scripts by position. dbObject picks the table from the
// second path part; dbRegion or dbUnit then answers a size query or checks the index, fetches the
// entry through a cursor and passes the attributes on to the shared resolvers. The cursors are
// static and keep their state between calls until resetDatabaseCursors() runs.
TableCursor<RegionTable>& regionCursor() {
    static TableCursor<RegionTable> cursor;
    return cursor;
}

TableCursor<UnitTable>& unitCursor() {
    static TableCursor<UnitTable> cursor;
    return cursor;
}

CValue dbRegion(PathView attrs, bool forWriting) {
    const RegionTable& table = regionDatabase();
    if (asksSize(attrs)) return CValue::integer(static_cast<int32_t>(table.size()));
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1) return objectError("Objekt 'db.region' unterstuetzt nur einen Index");
    int32_t i = 0;
    // The cursor is asked only after positionOf has accepted the index against the table size.
    if (!positionOf(part.indices[0], static_cast<int64_t>(table.size()), true, i))
        return objectError("Index von Objekt 'db.region[]' korrupt");
    CRegion* region = regionCursor().at(table, i)->second.best();
    // One record fills both views. For db.region[0].Name, attrs holds region[0] and Name, and
    // subspan(1) leaves Name.
    return resolveRegion(RegionViews{region, region}, attrs.subspan(1), forWriting);
}

CValue dbUnit(PathView attrs, bool forWriting) {
    const UnitTable& table = unitDatabase();
    if (asksSize(attrs)) return CValue::integer(static_cast<int32_t>(table.size()));
    const PathPart& part = attrs[0];
    if (part.indices.size() != 1) return objectError("Objekt 'db.unit' unterstuetzt nur einen Index");
    int32_t i = 0;
    if (!positionOf(part.indices[0], static_cast<int64_t>(table.size()), true, i))
        return objectError("Index von Objekt 'db.unit[]' korrupt");
    ObjectScope scope;
    scope.unitChosen = true;
    // The entry serves as both report and database unit. Unlike dbRegion, attrs is passed whole,
    // with the unit part still in front.
    scope.reportUnit = scope.databaseUnit = unitCursor().at(table, i)->second;
    return resolveObject(attrs, scope, forWriting);
}

}  // namespace

CValue dbObject(PathView path, const ObjectScope&, bool forWriting) {
    PathView attrs = path.subspan(1);
    // A bare "db" leaves attrs empty, so this must come before attrs[0] is read.
    if (attrs.empty()) return objectError(kNoAttribute);
    if (named(attrs[0], "REGION")) return dbRegion(attrs, forWriting);
    if (named(attrs[0], "UNIT") || named(attrs[0], "EINHEIT")) return dbUnit(attrs, forWriting);
    return objectError("Unbekanntes Attribut des Objekts 'db'");
}

void resetDatabaseCursors() {
    regionCursor().reset();
    unitCursor().reset();
    resetReportCursors();
}

}  // namespace tavelin
