// The faction's unit and person counts of the template head, also for a
// damaged report whose person counts would overflow when added.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "report/loader_test_support.h"
#include "template/template_header.h"

namespace tavelin {
namespace {

class FactionCountsTest : public testing::LoaderTest {};

TEST_F(FactionCountsTest, PersonsSaturateInsteadOfOverflowing) {
    auto report = loadReport(testing::eresseaHeader(69, 300) +
                             "PARTEI 7\n\"Testpartei\";Parteiname\n"
                             "REGION 0 0\n\"Ebene\";Terrain\n"
                             "EINHEIT 1\n7;Partei\n2000000000;Anzahl\n"
                             "EINHEIT 2\n7;Partei\n2000000000;Anzahl\n"
                             "EINHEIT 3\n8;Partei\n5;Anzahl\n");
    const FactionCounts counts = countFaction(*report, 7);
    EXPECT_EQ(counts.units, 2);
    EXPECT_EQ(counts.persons, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace tavelin
