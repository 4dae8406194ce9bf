// A test fixture for everything that writes through channels: the standard
// channels sit on two temporary files, no stream is a console unless a test
// says so, and run settings, diagnostics, channels and console state are put
// back afterwards. Files a test creates go into a private temp directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "output/console_writer.h"
#include "output/diagnostics.h"
#include "output/output_channel.h"
#include "output/settings.h"

namespace tavelin::testing {

inline std::string streamContents(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fseek(f, 0, SEEK_END);
    return text;
}

inline std::string fileContents(const std::filesystem::path& path) {
    std::fflush(nullptr);  // channels keep their files open and buffered
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "<missing>";
    std::string text = streamContents(f);
    std::fclose(f);
    return text;
}

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = settings();
        settings().switches.clear();
        closeAll();
        resetDiagnostics();
        breakRequest() = false;
        char pattern[] = "/tmp/tavelin-output-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        out_ = std::tmpfile();
        err_ = std::tmpfile();
        ASSERT_TRUE(out_ && err_);
        setConsoles(false, false);
        createStandardChannels(out_, err_);
    }

    void TearDown() override {
        closeAll();
        setLineFilterCaller(nullptr);
        setOutputEncoding("iso-8859-1");
        setStatementCounter(nullptr);
        setConsoleHooks({});
        resetDiagnostics();
        breakRequest() = false;
        settings() = saved_;
        std::fclose(out_);
        std::fclose(err_);
        std::filesystem::remove_all(dir_);
    }

    // Which of the two standard streams count as a console.
    void setConsoles(bool outIsConsole, bool errIsConsole, std::FILE* out = nullptr,
                     std::FILE* err = nullptr) {
        ConsoleHooks hooks;
        if (!out) out = out_;
        if (!err) err = err_;
        hooks.isConsole = [=](std::FILE* f) {
            return (f == out && outIsConsole) || (f == err && errIsConsole);
        };
        hooks.terminalIsUtf8 = [] { return false; };
        setConsoleHooks(std::move(hooks));
    }

    std::string out() const { return streamContents(out_); }
    std::string err() const { return streamContents(err_); }
    std::filesystem::path path(const char* name) const { return dir_ / name; }

    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
    std::filesystem::path dir_;

private:
    RunSettings saved_;
};

}  // namespace tavelin::testing
