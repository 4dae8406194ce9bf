// -map and --mapr: a small map report of every region the run has seen.
//
// After the last template the header of the last base report (its VERSION
// block, without password lines) is copied to the map file, followed by one
// short REGION block per coordinate of the region database: name (land
// only), terrain, island and herb, and with --mapr the turn the region was
// seen in. Map tools read it as a report of its own. The file is written
// directly, not through an output channel, so neither the output encoding
// nor a line filter applies.
#pragma once

#include <string>

namespace tavelin {

class CTemplateContext;

// Writes the map report, with the timing lines on "trace" when `timing` is
// set; nothing when no template was produced (the context has no base
// report). False, after reporting why, when the base report cannot be read
// or the map file cannot be written: the caller ends the run.
bool writeMapReport(const CTemplateContext& context, const std::string& fileName, bool timing);

}  // namespace tavelin
