// The days of a skill in a report without skill points: the game writes as
// the first number of a skill the days of the level learnt, while the level
// it shows holds the race's bonus and the race's bonus in the terrain. The
// days computed from the shown level must be the game's.
#include <gtest/gtest.h>

#include <string>

#include "objects/unit_named_attributes.h"
#include "output/settings.h"
#include "report/einheit.h"
#include "report/loader_test_support.h"
#include "report/talent.h"

namespace tavelin::testing {
namespace {

std::string skillsFixture(const char* name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/skills/" + name;
}

class SkillDays : public LoaderTest {
  protected:
    void SetUp() override {
        LoaderTest::SetUp();
        setConfigurationPath(skillsFixture("tavelin.cfg"));
        settings().switches.clear();
    }

    // A unit of `persons` persons of `race` in a region of `terrain`, with
    // the skill lines "days level;name" as the game writes them.
    std::unique_ptr<CReport> reportOf(const char* terrain, const char* race, int persons,
                                      const std::string& skills) {
        return loadReport(eresseaHeader(69, 1300) +
                          "1;noskillpoints\n7;reportowner\n"
                          "PARTEI 7\n\"Eigene\";Parteiname\n"
                          "REGION 0 0\n\"" +
                          terrain +
                          "\";Terrain\n"
                          "EINHEIT 1\n7;Partei\n" +
                          std::to_string(persons) + ";Anzahl\n\"" + race + "\";Typ\nTALENTE\n" +
                          skills);
    }

    // Every skill's computed days against the game's first number.
    static void expectTheGamesDays(const CReport& report) {
        const CEinheit& unit = *report.units.find(1)->second;
        ASSERT_FALSE(unit.skills.empty());
        for (const CTalent& skill : unit.skills)
            EXPECT_EQ(skillDays(unit, skill.points, skill.level, skill.name), skill.points)
                << skill.name.str() << " " << skill.level;
    }
};

// Insects in the desert: every skill one above the race's bonus. The days
// are 2 x 15 x B x (B + 1) for the level learnt B.
TEST_F(SkillDays, InsectsInTheDesert) {
    auto report = reportOf("W\xFCste", "Insekten", 2,
                           "360 5;Armbrustschie\xDF"
                           "en\n"             // B 3, race +1
                           "180 4;Bergbau\n"  // B 2, +1
                           "600 3;Bogenschie\xDF"
                           "en\n"                       // B 4, -2
                           "60 4;Burgenbau\n"           // B 1, +2
                           "360 3;Handeln\n"            // B 3, -1
                           "60 3;Holzf\xE4llen\n"       // B 1, +1
                           "180 3;Katapultbedienung\n"  // B 2, 0
                           "900 7;Kr\xE4uterkunde\n"    // B 5, +1
                           "900 3;Pferdedressur\n"      // B 5, -3
                           "600 2;Reiten\n"             // B 4, -3
                           "60 2;Segeln\n"              // B 1, 0
                           "180 2;Taktik\n");           // B 2, -1
    ASSERT_TRUE(on(Switch::NoSkillPoints));
    expectTheGamesDays(*report);
}

TEST_F(SkillDays, TerrainBonusesOfOtherRacesAndTerrains) {
    struct Case {
        const char* terrain;
        const char* race;
        const char* skills;
    };
    const Case cases[] = {
        {"Berge", "Insekten", "30 1;Bergbau\n180 1;Taktik\n"},  // B 1 and 3, one less
        {"Ebene", "Insekten", "30 2;Bergbau\n90 1;Taktik\n"},   // no terrain bonus
        {"Berge", "Zwerge", "90 3;Taktik\n90 4;Bergbau\n"},     // Taktik +1 in the mountains
        {"Ebene", "Zwerge", "90 2;Taktik\n"},
        {"Wald", "Elfen",
         "30 3;Taktik\n30 3;Bogenschie\xDF"
         "en\n"},  // Taktik +2 in the forest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.race) + " " + c.terrain);
        resetReadingState();
        auto report = reportOf(c.terrain, c.race, 1, c.skills);
        expectTheGamesDays(*report);
    }
}

}  // namespace
}  // namespace tavelin::testing
