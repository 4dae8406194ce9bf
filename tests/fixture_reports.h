// Where the tests find real reports. The reports of our own game server
// are part of the repository; the third-party test reports of another
// client are not, and only stand beside a checkout that has them, so a test
// that reads one skips with its reason when it is missing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tavelin::testing {

inline std::string ownReport(const std::string& name) {
    return std::string(TAVELIN_SOURCE_DIR) + "/tests/fixtures/reports/" + name;
}

inline std::string sharedReport(const std::string& name) {
    return std::string(TAVELIN_SHARED_FIXTURES) + "/" + name;
}

inline bool isSharedReport(const std::string& path) {
    return path.rfind(std::string(TAVELIN_SHARED_FIXTURES) + "/", 0) == 0;
}

inline bool sharedReportMissing(const std::string& path) {
    return isSharedReport(path) && !std::filesystem::exists(path);
}

}  // namespace tavelin::testing

// Skips the current test when one of the named third-party reports is not
// beside the checkout.
#define TAVELIN_NEED_SHARED_REPORTS(...)                            \
    for (const std::string& tavelinNeeded : {__VA_ARGS__})          \
        if (::tavelin::testing::sharedReportMissing(tavelinNeeded)) \
    GTEST_SKIP() << "third-party report not beside the checkout: " << tavelinNeeded
