// The internal function library (used when messages are rendered), the two
// constants, and the loading of the script files.
#include "output/stopwatch.h"
#include "script/script_setup.h"


#include "output/diagnostics.h"
#include "output/format.h"
#include "output/output.h"
#include "output/settings.h"
#include "script/console_input.h"
#include "script/definition.h"
#include "script/definition_registry.h"
#include "script/run_limit.h"
#include "script/script_calls.h"
#include "script/script_loader.h"
#include "script/variables.h"

namespace tavelin {
namespace {

// Each element is one complete definition: adjacent literals join, and only a comma starts the
// next. Line breaks are needed because the loader works by lines. The functions with a number
// parameter convert it from base 10 to base 36 before the lookup, so 37 becomes 11. EMR_if returns
// its last argument for '0' and the middle one otherwise.
constexpr const char* kInternalLibrary[] = {
    "#func EMR_building $BNr\n{\n$BNr=itoan(antoi($BNr,10),36)\n#return building[$BNr].name+' "
    "('+$BNr+')'\n}\n",
    "#func EMR_eq $Val1 $Val2\n{\n#return $Val1==$Val2\n}\n",
    "#func EMR_faction $PNr\n{\n$PNr=itoan(antoi($PNr,10),36)\n#return partei[$PNr].parteiname+' "
    "('+$PNr+')'\n}\n",
    "#func EMR_if $CC $Val1 $Val2\n{\n#if $CC=='0'\n{\n#return $Val2\n}\n#else\n{\n#return "
    "$Val1\n}\n}\n",
    "#func EMR_int $Val\n{\n#return $Val\n}\n",
    "#func EMR_isnull $Val\n{\n#return !$Val||$Val=='-1'\n}\n",
    "#func EMR_region $RegInfo\n{\n#if $($RegInfo).z\n{\n#return $($RegInfo).name+' "
    "('+$($RegInfo).x+','+$($RegInfo).y+','+$($RegInfo).z+')'\n}\n#else\n{\n#return "
    "$($RegInfo).name+' ('+$($RegInfo).x+','+$($RegInfo).y+')'\n}\n}\n",
    "#func EMR_resource $Resource $Wanted\n{\n#return $Resource\n}",
    "#func EMR_skill $Skill\n{\n#return $Skill\n}\n",
    "#func EMR_order $Order\n{\n#return $Order\n}\n",
    "#func EMR_unit $ENr\n{\n$ENr=itoan(antoi($ENr,10),36)\n#return unit[$ENr].name+' "
    "('+$ENr+')'\n}\n",
    "#func EMR_strlen $String\n{\n#return length($String)\n}\n",
};

}  // namespace

// Must run before the script files are loaded, so that their constant expressions can already call
// script functions.
bool scriptSetUp() {
    installScriptCalls();
    setStatementCounter(&statementCount);
    bool ok = true;
    int number = 1;
    for (const char* text : kInternalLibrary)
        ok &= importPseudoFile(formatText("<internal:%d>", number++), text);
    // Once these are stored, a script that declares a global $BUILDNUMBER or $TOOLVERSION gets an
    // error from the loader.
    storeConstant("BUILDNUMBER", CValue::integer(567));
    storeConstant("TOOLVERSION", CValue("1.7.5"));
    return ok;
}

// Loads in the order of the settings and stops at the first failure; what earlier files defined
// stays registered.
bool loadScriptFiles() {
    for (const std::string& file : settings().scriptFiles) {
        const bool timing = settings().timing;
        if (timing) trace(formatText("importiere '%s'...", file.c_str()));
        // Started after the trace line, so that writing it is not part of the measured time.
        const Stopwatch watch;
        if (!loadScriptFile(file)) return false;
        if (timing) trace(secondsLine(watch.elapsedMillis()));
    }
    return true;
}

void resetScriptEngine() {
    resetDefinitionRegistry();
    clearPreparedMetaCommands();
    resetRunLimit();
    // The counter is returned by reference and set back here, so waits at earlier prompts do not
    // carry over.
    inputWaitMillis() = 0;
}

}  // namespace tavelin
