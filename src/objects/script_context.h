// What the scripts are looking at while a template is generated: the base
// report, its map, and the region, unit, building and ship being processed.
//
// The template passes set these references as they walk the report; the
// report objects read them. Outside those times a reference is empty and
// the objects answer that they are used outside their valid context. The
// context does not own anything: reports and regions outlive it.
//
// The same context also answers the script engine's questions about the
// report (script_report_model.h), so the statements #ifunit, #tag and the
// like see the same region and unit as the objects do.
#pragma once

namespace tavelin {

class CBauwerk;
class CEinheit;
class CKarte;
class CRegion;
class CReport;
class CSchiff;

struct ScriptContext {
    CReport* baseReport = nullptr;  // the whole generation of one template
    CKarte* baseMap = nullptr;      // the base report's regions
    CRegion* region = nullptr;      // a region and its units are processed
    CEinheit* unit = nullptr;       // a unit is processed
    CBauwerk* building = nullptr;   // OnBuilding runs
    CSchiff* ship = nullptr;        // OnShip runs
};

// The process-wide context.
ScriptContext& scriptContext();

// Sets base report and map together (null clears both and everything
// below them), and forgets the kept places of the table walks.
void setBaseReport(CReport* report);

// Sets one reference for the lifetime of the guard and puts the previous
// value back afterwards, so nested passes cannot leave a stale region or
// unit behind.
template <typename T>
class ContextScope {
  public:
    ContextScope(T*& slot, T* value) : slot_(slot), saved_(slot) { slot_ = value; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    ~ContextScope() { slot_ = saved_; }

  private:
    T*& slot_;
    T* saved_;
};

// Installs the context as the script engine's report model.
void installScriptReportModel();

}  // namespace tavelin
