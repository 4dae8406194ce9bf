// What every fuzz target shares: quiet output channels, the fuzzed bytes as
// a file, and the shipped configuration.
//
// The targets run millions of inputs in one process, so the process-wide
// state that a run of the program builds once (reports, databases, rule
// tables, definitions, diagnostics) is put back after every input: a crash
// must be reproducible from its one input, not from the inputs before it.
// Diagnostics go to the null device unless TAVELIN_FUZZ_VERBOSE is set,
// since writing every warning to the terminal would cost more than the
// reading does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavelin::fuzz {

// The channels "stdout" and "stderr" on the null device (or the real
// streams with TAVELIN_FUZZ_VERBOSE), console detection off, diagnostics
// forgotten. Called at the start of every input.
void quietChannels();

// A private working directory for this process, $TAVELIN_FUZZ_WORK (or
// /tmp/fuzz/work) + "/" + the process id, created on first use. The
// script target runs its input with this as the current directory, so that
// relative names a fuzzed script uses stay inside it.
const std::string& workDirectory();

// Writes the bytes into `name` inside the working directory; returns the
// full path.
std::string writeInput(const char* name, const uint8_t* data, size_t size);

// The shipped data directory (tavelin.cfg, eressea.cfg), with a trailing
// slash.
std::string dataDirectory();

// Puts back the run settings, the reports, loader, rule tables, configuration
// memory, hierarchy and databases as a fresh process has them.
void resetReadingState();

}  // namespace tavelin::fuzz
