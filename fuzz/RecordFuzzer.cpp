// Arbitrary bytes as a recipe file: the reading loop numbers every line and
// never fails; a record written back and read again keeps its plain fields.
#include "core/recipes/RecipeRecord.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace radovaru;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/dev/shm/radovaru-record-fuzz-" + std::to_string(getpid()) + ".csv";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RecipeFileReader in(path);
    RecipeRecord r;
    int last = 1;
    while (in.nextRecord(r)) {
        if (in.recordNumber() != last + 1)
            std::abort(); // record numbers run without gaps
        last = in.recordNumber();
        std::string line = FormatRecordLine(r);
        if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n")
            std::abort();
        RecipeRecord back;
        SplitRecordLine(std::string_view(line).substr(0, line.size() - 2), back);
        for (int i = 9; i <= 28; ++i) {
            if (i == 11 || i == 12)
                continue; // multi-line fields take editor text
            if (back.field(i) != r.field(i))
                std::abort();
        }
        (void)RecordSortKey(r);
        (void)RecordMergeKey(r);
        (void)DecodeLineBreaks(EncodeLineBreaks(r.field(7)));
    }
    return 0;
}
