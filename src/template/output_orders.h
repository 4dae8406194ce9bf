// The orders in a unit's output list.
//
// Scripts and meta-commands fill a unit's output list with orders, but also
// with comments, and the program adds lines of its own: diagnostics (which
// are comments) and, with -pm, the BESCHREIBE PRIVAT order that keeps the
// private description alive. Only an order that a script or meta-command
// wrote takes the place of the orders the unit had in the report; a script
// that merely comments on a unit, or a meta-command that failed, leaves the
// unit's orders where they are.
#pragma once

#include <string>
#include <string_view>

namespace tavelin {

class CEinheit;

// Whether an output entry is an order: it holds a character other than
// blanks and tabs, and the first such is neither ';' nor '/'.
bool isOrderEntry(std::string_view entry);

// The order with which -pm writes the private description back.
std::string privateDescriptionOrder(std::string_view description);

// Whether the unit's output list holds an order that a script or
// meta-command wrote, so that it replaces the unit's report orders: the
// list was changed (appended to or written) and holds an order. With
// -pm, one entry that equals the BESCHREIBE PRIVAT order of the unit's
// (rewritten) private description is the program's own.
bool outputReplacesOrders(const CEinheit& unit);

}  // namespace tavelin
