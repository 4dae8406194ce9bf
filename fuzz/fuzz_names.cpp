// libFuzzer target: the name generator, rule file and name expression.
//
// The input is a rule file, optionally followed by a line "%%" and a name
// expression to draw from (without one, "$name" is drawn). The rule file is
// read with loadNameRules, the generator is seeded with a fixed value so
// that a finding repeats, and three names are drawn with up to five
// attempts each. Rules that refer to themselves must end in the depth and
// length limits, not in a stack overflow or a hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "names/name_generator.h"
#include "names/name_random.h"
#include "names/name_rule_file.h"
#include "names/name_rule_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavelin;
    static const bool ready = (fuzz::quietChannels(), true);
    (void)ready;

    fuzz::quietChannels();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t split = text.find("\n%%\n");
    std::string_view rules = text.substr(0, split);
    std::string expression =
        split == std::string_view::npos ? std::string("$name") : std::string(text.substr(split + 4));

    const std::string file =
        fuzz::writeInput("names.txt", reinterpret_cast<const uint8_t*>(rules.data()), rules.size());
    loadNameRules(file);
    seedNameRandom(1);
    for (int i = 0; i < 3; ++i) (void)drawUnusedName(expression, 5);
    clearNameRules();
    clearUsedNames();
    return 0;
}
