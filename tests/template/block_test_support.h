// A fixture for the tests of region and unit blocks: the small Eressea of
// tests/fixtures/template, reports read from texts held in memory with the
// real loader, a template context on the first report, and the channel
// "tavelin" captured. Every switch starts off (the commented template too).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "output/output_channel.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/loader_test_support.h"
#include "report/region.h"
#include "report/region_database.h"
#include "report/unit_database.h"
#include "script/script_setup.h"
#include "template/combat_status.h"
#include "template/region_block.h"
#include "template/template_context.h"
#include "template/unit_block.h"

namespace tavelin::testing {

inline std::string templateFixture(const char* name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/template/" + name;
}

// The header of a report of faction 1 ("Eigene", own) with two other
// factions: 2 "Fremde" and the ally 3 "Freunde", and group 5 "Wache".
inline std::string blockReportHeader(int version = 66, int turn = 300) {
    return "VERSION " + std::to_string(version) + "\n\"Eressea\";Spiel\n" + std::to_string(turn) +
           ";Runde\nPARTEI 1\n\"Eigene\";Parteiname\n\"geheim\";Passwort\n"
           "GRUPPE 5\n\"Wache\";name\n"
           "ALLIANZ 3\n\"Freunde\";Parteiname\n"
           "PARTEI 2\n\"Fremde\";Parteiname\n";
}

class BlockTest : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        resetHierarchy();
        setConfigurationPath(templateFixture("tavelin.cfg"));
        loadHierarchy(templateFixture("tavelin.cfg"));
        resetCombatStatusWords();
        resetScriptEngine();
        clearUnitDatabase();
        clearDatabases();
        setGroupFilter(std::nullopt);
        forgetShownDescriptions();
    }
    void TearDown() override {
        capture_.reset();
        base_.reset();
        previous_.reset();
        resetScriptEngine();
        clearUnitDatabase();
        clearDatabases();
        resetCombatStatusWords();
        setGroupFilter(std::nullopt);
        LoaderTest::TearDown();
    }

    // Reads the base report (the template context's) and starts capturing.
    CReport& base(const std::string& text) {
        capture_.reset();
        base_ = loadReport(text);
        context_.beginTemplate(*base_);
        capture_ = std::make_unique<ChannelCapture>("tavelin");
        return *base_;
    }
    // A second report, read after the base one (the previous turn).
    CReport& previous(const std::string& text) {
        previous_ = loadReport(text);
        return *previous_;
    }

    CRegion& region(int x, int y, int z = 0) { return *base_->regions().at(Coordinates{x, y, z}); }
    CEinheit& unit(int32_t number) { return *base_->units.at(number); }

    // Switches on exactly the given switches (the loader's flags stay).
    void switches(std::initializer_list<Switch> list) {
        for (Switch s : list) settings().switches.add(s);
    }

    std::string text() const { return capture_ ? capture_->text() : std::string(); }

    CTemplateContext context_;
    std::unique_ptr<CReport> base_;
    std::unique_ptr<CReport> previous_;
    std::unique_ptr<ChannelCapture> capture_;
};

}  // namespace tavelin::testing
