// The rule record of one race (chapter "Races").
//
// The chapter is a matrix: a header row names the races, every further row
// gives one attribute for all of them (singular name, upkeep, weight,
// capacity, wagon pulling, one row per skill modifier). A race record is a
// block so that scripts read any row through RACES["Orks"].<row>; the typed
// accessors below read the rows the program itself needs.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "block/block_base.h"

namespace tavelin {

class CConfigFile;

class CRasse : public CBlockBase {
  public:
    // An empty race record.
    CRasse();
    ~CRasse() override;

    // The fallback record: only `Einzahl` = "Unbekannt".
    static std::shared_ptr<CRasse> makeFallback();

    // Sets row `row` from field j of the reader's current entry: a number
    // when its floating-point reading is not 0 or its text starts with a
    // digit, else the text. A field the entry does not have sets nothing.
    void setFromField(std::string_view row, const CConfigFile& config, size_t j);

    // The numeric value of row `key`, 0 when the row is missing or holds
    // text.
    double number(std::string_view key) const;

    // `Gewicht` (weight per person), `Kapazität` (carrying capacity per
    // person), `Unterhalt` (upkeep per person), `Wagenzug` (persons pulling
    // a wagon); 0 when the chapter does not give them.
    double weight() const;
    double capacity() const;
    double upkeep() const;
    int wagonPullers() const;
    // The race's modifier for a skill (its row), 0 when not given.
    int skillModifier(std::string_view skill) const;
    // `Einzahl`, empty when not given.
    std::string singular() const;
};

}  // namespace tavelin
