// Decoding never fails; encoding what was decoded without replacement gives
// the same bytes back, except where NEC and IBM duplicates map to one code.
#include "core/platform/Cp932.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace radovaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    std::string utf8 = decodeCp932(bytes, &ok);
    Cp932Encoding back = encodeCp932(utf8);
    if (ok && !back.ok)
        std::abort(); // a decoded text must encode again
    if (ok && decodeCp932(back.bytes) != utf8)
        std::abort(); // and round-trip to the same characters
    std::u32string u = toU32(bytes);
    (void)fromU32(u);
    (void)normaliseUnixText(bytes);
    (void)sjisWidth(bytes);
    (void)charCount(bytes);
    return 0;
}
