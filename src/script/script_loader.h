// The script loader: script files, included files and pseudo files.
//
// Loading reads the global lines of a script (declarations, constants, the
// character set, includes) and turns every #proc and #func into a
// definition of the registry. Files are read whole into memory and cut into
// lines there; pseudo files are texts the program holds under a name (the
// internal function library) and are read the same way.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

// Finds the file with findInPath and loads it. On failure to open reports
// "Auf die Skript-Datei '%s' kann nicht zugegriffen werden!" and returns
// false; an unknown global command, stray text or a failing include make it
// return false as well (the caller ends the program).
bool loadScriptFile(const std::string& name);

// Registers the text under the name and loads it like a file. A name that
// is registered already gives "Import of pseudo file with duplicate name
// '%s'!" and false.
bool importPseudoFile(const std::string& name, std::string text);

// How deep #include may nest before the loader refuses (an include chain
// that comes back to a file being read is refused at once).
inline constexpr int kMaxIncludeDepth = 32;

}  // namespace tavelin
