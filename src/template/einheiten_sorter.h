// The order of the units in a region block (-sb, -sk, -sp, -st).
//
// With -sb the units form groups: each building's units in ascending
// building number, then the units in neither, then each ship's units in
// ascending ship number. Within a group, -sk puts the commanding unit (the
// first listed in its building or ship) first, -sp orders by private
// description and -st by the name of the first (best) skill, a unit without
// skills after those with skills. Without -sb all units are ordered by
// private description (with -sp) and then always by first skill, and -sk
// only asks that a commander go before the other units of its building or
// ship.
//
// That last rule compares only units of one container while the others
// compare all units, so as a comparison of two units it is no strict weak
// order (a commander can be before its second unit, which is before a third
// unit, which is before the commander), and no sort algorithm may be given
// it. The sorter therefore never compares pairwise by that rule: it sorts
// stably by keys (group, commander, private description, first skill, as
// the options ask), and without -sb moves each container's commanders, in
// their sorted order, to just before the first unit of their container. The
// result keeps every commander before its container's other units and the
// description and skill order everywhere else. Containers are told apart by
// kind and number, not by a number offset, so large building numbers cannot
// meet ship numbers.
//
// The switches are read when sort() is called.
#pragma once

#include <memory>
#include <vector>

namespace tavelin {

class CEinheit;

class CEinheitenSorter {
  public:
    // Sorts the units in place by the current switches. Units that no
    // criterion separates keep their order. Nothing is sorted unless one of
    // -sb, -st and -sp is on (-sk alone keeps the report's order).
    void sort(std::vector<std::unique_ptr<CEinheit>>& units) const;
    void sort(std::vector<CEinheit*>& units) const;
};

}  // namespace tavelin
