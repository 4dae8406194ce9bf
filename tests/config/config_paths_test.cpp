/*
 * Checks how the path of the configuration file is formed from options, the program's location and
 * the name of a game, and how scripts are then looked up in the directories that the configuration
 * lists. The path functions are tested on plain strings first, then against files created under
 * the test directory. The current and the start configuration path are global state that
 * findInPath reads and gameConfigurationPath can change, so a test sets them before a lookup and
 * the fixture restores them afterwards.
 */
#include "config/config_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "config/config_file.h"
#include "output/diagnostics.h"
#include "output/output_test_support.h"

namespace tavelin {
namespace {

class ConfigPaths : public testing::OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        resetConfigFileMemory();
        savedPath_ = configurationPath();
        savedStart_ = startConfigurationPath();
        // With an empty start path, a lookup depends on the current configuration alone unless a
        // test sets a start file.
        setStartConfigurationPath("");
    }
    void TearDown() override {
        setConfigurationPath(savedPath_);
        setStartConfigurationPath(savedStart_);
        resetConfigFileMemory();
        OutputTest::TearDown();
    }

    // Creates the directories above the file first, since opening a stream does not create them.
    std::string write(const std::string& relative, const std::string& content) {
        std::filesystem::path file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    std::string in(const std::string& relative) const { return (dir_ / relative).string(); }

private:
  std::string savedPath_, savedStart_;
};

TEST_F(ConfigPaths, ConfigurationPathFromOptionsAndProgramFile) {
    struct Case {
        std::optional<std::string> cfgPath;
        const char* program;
        const char* base;
        const char* path;
    };
    // A given directory gets a slash unless it already ends in a slash or backslash. Without one,
    // the program name is cut after its last separator or drive colon, so C:tavelin.exe becomes
    // C:tavelin.cfg. An empty base name falls back to tavelin.
    const Case cases[] = {
        {"C:\\rules", "/opt/tavelin/bin/tavelin", "eressea", "C:\\rules/eressea.cfg"},
        {"C:\\rules\\", "/opt/tavelin/bin/tavelin", "eressea", "C:\\rules\\eressea.cfg"},
        {"/etc/tavelin/", "", "tavelin", "/etc/tavelin/tavelin.cfg"},
        {"regeln", "", "", "regeln/tavelin.cfg"},
        {std::nullopt, "/opt/tavelin/bin/tavelin", "tavelin", "/opt/tavelin/bin/tavelin.cfg"},
        {std::nullopt, "C:\\Spiele\\tavelin.exe", "eressea", "C:\\Spiele\\eressea.cfg"},
        {std::nullopt, "C:tavelin.exe", "tavelin", "C:tavelin.cfg"},
        {std::nullopt, "tavelin", "tavelin", "tavelin.cfg"},
        {std::nullopt, "", "tavelin", "tavelin.cfg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(composeConfigurationPath(c.cfgPath, c.program, c.base), c.path)
            << c.cfgPath.value_or("(none)") << " " << c.program;
}

TEST_F(ConfigPaths, SharedDataDirectoryBesideTheProgramDirectory) {
    // The last directory of the program path is replaced where one can be removed, as in /usr/bin
    // to /usr/share. With no separator before it, as in bin/tavelin, the step up is written as
    // "..". An empty program path gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/tavelin", "/usr/share/tavelin/"},
        {"/opt/tavelin/bin/tavelin", "/opt/tavelin/share/tavelin/"},
        {"C:\\Spiele\\bin\\tavelin.exe", "C:\\Spiele\\share/tavelin/"},
        {"bin/tavelin", "bin/../share/tavelin/"},
        {"/tavelin", "/../share/tavelin/"},
        {"tavelin", "../share/tavelin/"},
        {"", ""},
    };
    for (const auto& [program, directory] : cases)
        EXPECT_EQ(sharedDataDirectory(program), directory) << program;
}

// An installation keeps the program in bin/ and its files in share/tavelin/;
// the build tree and older installations keep them beside the program, which
// comes first.
TEST_F(ConfigPaths, ConfigurationFileBesideTheProgramOrInTheSharedDirectory) {
    const std::string program = in("inst/bin/tavelin");
    // At first the program directory holds the program but no configuration file, so the lookup
    // has to go on to the shared directory.
    write("inst/bin/tavelin", "");
    const std::string shared = write("inst/share/tavelin/tavelin.cfg", "[A]\n1\n");
    write("inst/share/tavelin/eressea.cfg", "[A]\n1\n");
    EXPECT_EQ(locateConfigurationPath(std::nullopt, program, "tavelin"), shared);
    EXPECT_EQ(locateConfigurationPath(std::nullopt, program, "eressea"),
              in("inst/share/tavelin/eressea.cfg"));
    // Neither holds it: the name beside the program stays, for its readers to report.
    EXPECT_EQ(locateConfigurationPath(std::nullopt, program, "e3"), in("inst/bin/e3.cfg"));
    // --cfgpath is taken as it is.
    EXPECT_EQ(locateConfigurationPath(in("inst/bin"), program, "tavelin"),
              in("inst/bin/tavelin.cfg"));
    // Created only now: the request that gave the shared file above must give this one instead.
    const std::string beside = write("inst/bin/tavelin.cfg", "[A]\n1\n");
    EXPECT_EQ(locateConfigurationPath(std::nullopt, program, "tavelin"), beside);
    EXPECT_EQ(err(), "");
}

TEST_F(ConfigPaths, GameNameSelectsTheConfigurationBesideTheCurrentOne) {
    write("regeln/vinyambarii.cfg", "[A]\n1\n");
    write("regeln/maerchen.cfg", "[A]\n1\n");
    std::string start = in("regeln/tavelin.cfg");
    struct Case {
        const char* game;
        const char* file;
        bool readable;
    };
    const Case cases[] = {
        {"Vinyambar II", "regeln/vinyambarii.cfg", true},
        {"M\xC4RCHEN", "regeln/maerchen.cfg", true},
        {"Eressea", "regeln/eressea.cfg", false},
    };
    for (const Case& c : cases) {
        // A readable game file becomes the current configuration, so each case starts again from
        // the same path.
        setConfigurationPath(start);
        GameConfiguration result = gameConfigurationPath(start, c.game);
        // The result names the file even when it cannot be read; the current path then stays where
        // it was. Names are put in lower case without blanks, and the umlaut becomes ae.
        EXPECT_EQ(result.path, in(c.file)) << c.game;
        EXPECT_EQ(result.readable, c.readable) << c.game;
        EXPECT_EQ(configurationPath(), c.readable ? in(c.file) : start) << c.game;
    }
    // Just the file name is replaced: a bare name stays bare, and a drive prefix is kept.
    EXPECT_EQ(gameConfigurationPath("eressea.cfg", "Verdanon").path, "verdanon.cfg");
    EXPECT_EQ(gameConfigurationPath("C:eressea.cfg", "Verdanon").path, "C:verdanon.cfg");
    EXPECT_EQ(err(), "");  // the first reader of the missing file reports it, not this
}

TEST_F(ConfigPaths, OnlyLettersAndDigitsOfTheGameNameMakeTheFileName) {
    // Dots, separators and colons are dropped, so a game name cannot lead to another directory. A
    // name without letters or digits gives an empty key.
    const std::pair<const char*, const char*> cases[] = {
        {"Eressea", "eressea"},
        {"E3", "e3"},
        {"Vinyambar II", "vinyambarii"},
        {"../../etc/passwd", "etcpasswd"},
        {"..\\e3", "e3"},
        {"C:e3", "ce3"},
        {"M\xC4RCHEN", "maerchen"},
        {"", ""},
        {"/", ""},
    };
    for (const auto& [game, key] : cases) EXPECT_EQ(gameConfigurationKey(game), key) << game;
    // A file e3.cfg exists both in regeln and one level above; "../e3" must still select the one
    // in regeln.
    write("regeln/e3.cfg", "[A]\n1\n");
    write("e3.cfg", "[A]\n1\n");
    EXPECT_EQ(gameConfigurationPath(in("regeln/tavelin.cfg"), "../e3").path, in("regeln/e3.cfg"));
}

// A report moves the configuration path to its game's file; the directories
// the user keeps in the overlay of the start file still count.
TEST_F(ConfigPaths, FindInPathAlsoSearchesTheStartConfiguration) {
    const std::string name = "tavelin-pfad-nutzer.tvl";
    // A name that exists as given is returned unchanged, so a file of this name in the working
    // directory would keep the search from being tested.
    ASSERT_FALSE(std::filesystem::exists(name));
    write("meine/" + name, "#proc x\n");
    write("spiel/" + name, "#proc y\n");
    // The directory skripte is not created, and the Path chapter of the overlay below hides this
    // one anyway.
    const std::string start = write("tavelin.cfg", "[Path]\n\"" + in("skripte") + "\"\n");
    write("tavelin-user.cfg", "[Path]\n\"" + in("meine") + "\"\n");
    const std::string game = write("eressea.cfg", "[Path]\n\"" + in("beispiele") + "\"\n");
    setStartConfigurationPath(start);
    setConfigurationPath(game);
    // The game's file lists only a directory that does not exist, so the hit comes from the
    // overlay of the start file.
    EXPECT_EQ(findInPath(name), in("meine") + "/" + name);
    // The game's own directories come first.
    write("eressea-user.cfg", "[Path]\n\"" + in("spiel") + "\"\n");
    EXPECT_EQ(findInPath(name), in("spiel") + "/" + name);
    // A name found nowhere comes back unchanged and without a message.
    EXPECT_EQ(findInPath("fehlt.tvl"), "fehlt.tvl");
    EXPECT_EQ(err(), "");
}

TEST_F(ConfigPaths, FindInPathSearchesTheDirectoriesOfChapterPath) {
    const std::string name = "tavelin-pfad-probe.tvl";
    ASSERT_FALSE(std::filesystem::exists(name));
    write("b/" + name, "#proc x\n");
    write("c/" + name, "#proc y\n");
    write("d/" + name + "/leer", "");  // a directory of that name is no file
    // The list is searched in order: nirgends does not exist, d holds a directory of that name,
    // and b comes before c, so the file in b wins.
    setConfigurationPath(write("tavelin.cfg", "[Path]\n\"" + in("nirgends") + "\"\n\"" + in("d") +
                                                  "\"\n\"" + in("b") + "\"\n\"" + in("c") +
                                                  "/\"\n"));
    EXPECT_EQ(findInPath(name), in("b") + "/" + name);
    std::string present = in("c/" + name);
    EXPECT_EQ(findInPath(present), present);
    EXPECT_EQ(findInPath("fehlt.tvl"), "fehlt.tvl");

    // A listed directory that ends in a slash gets no second one in the result.
    setConfigurationPath(write("ohne.cfg", "[Path]\n\"" + in("c") + "/\"\n"));
    EXPECT_EQ(findInPath(name), in("c/" + name));
    EXPECT_EQ(err(), "");
}

TEST_F(ConfigPaths, FindInPathWithoutPathChapter) {
    std::string config = write("tavelin.cfg", "[Options]\nEBase=36\n");
    setConfigurationPath(config);
    // A start file that is missing was reported once at start-up already.
    setStartConfigurationPath(in("fehlt/tavelin.cfg"));
    EXPECT_EQ(findInPath("fehlt.tvl"), "fehlt.tvl");
    // The same chapter is missing twice in a row, so this lookup adds no message.
    EXPECT_EQ(findInPath("fehlt2.tvl"), "fehlt2.tvl");
    EXPECT_EQ(err(), "FEHLER: Kapitel '[Path]' in der Config-Datei '" + config +
                         "' nicht gefunden!\n");
}

}  // namespace
}  // namespace tavelin
