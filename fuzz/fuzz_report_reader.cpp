// libFuzzer target: the report line reader and generic block reading over
// arbitrary bytes. Nothing may crash, hang or read outside the input.
//
// Built with the other targets by fuzz/CMakeLists.txt (see fuzz/run.sh).
// The first input byte chooses whether lines are decoded from UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "block/block_base.h"
#include "block/report_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavelin;
    if (size == 0) return 0;
    fuzz::quietChannels();
    const bool utf8 = data[0] & 1;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    CReportReader reader(inMemoryText, text);
    reader.setDecodeUtf8(utf8);
    while (reader.advance()) {
        if (reader.tag().size() > CReportReader::kMaxTagLength) __builtin_trap();
        (void)reader.knownTag();
    }

    // The same bytes as one generic block: storing records and reading
    // children (the hierarchy is empty unless a configuration is present).
    CReportReader blocks(inMemoryText, "FUZZ 1\n" + text);
    blocks.setDecodeUtf8(utf8);
    blocks.advance();
    CBlockBase block("FUZZ", blocks);
    (void)block.attributeAt(0);
    return 0;
}
