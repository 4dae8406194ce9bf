// -cr: the faction's base report written again, with the scripts' effects.
//
// After the template of a faction has been worked out (and discarded), the
// base report file is copied line by line to the template channel
// "tavelin", so -o and -ox name the result as they name a template. Into
// the copy go the tags scripts set with #tag on REGION, EINHEIT, SCHIFF and
// BURG blocks (attributes whose key begins with "!": they replace the tag
// line of the same name in place or follow the block's tag lines), every
// unit's orders and output lines as its COMMANDS block, and the mark
// "Tavelin";Konfiguration. The copy is made from the file, not from the
// model, so that every line the model does not keep comes through.
#pragma once

namespace tavelin {

class CReport;

// Moves "tavelin_backup" back to "tavelin" and writes the report there.
// False, after reporting "Auf die Report-Datei kann nicht zugegriffen
// werden!", when the base report file cannot be read: the caller ends the
// run.
bool writeReport(CReport& base);

}  // namespace tavelin
