// Two arbitrary files merged by import. The first two bytes give the length
// of the current file; the rest is the imported one. A merge that succeeds
// keeps the current file's header lines at the top and writes only lines of
// the two files, one per counted record; one that fails leaves the current
// file byte for byte as it was.
#include "support/Fakes.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace radovaru;

namespace {

void put(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string get(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Lines {
    std::vector<std::string> headers; // the "@" lines before the column header
    std::vector<std::string> body;    // every line after it
};

Lines linesOf(const std::string& path)
{
    Lines l;
    RecipeFileReader in(path);
    RecipeLine line;
    bool inHead = true;
    while (in.nextLine(line)) {
        if (inHead && line.kind == RecipeLineKind::Header) {
            l.headers.push_back(line.raw);
            continue;
        }
        if (inHead) {
            inHead = false; // the column header line
            continue;
        }
        l.body.push_back(line.raw);
    }
    return l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Messages are answered and forgotten: a fuzz run makes millions of them.
    static radovaru::FakeDialogs dialogs;
    radovaru::setDialogs(&dialogs);
    dialogs.clear();
    if (size < 2)
        return 0;
    const std::size_t ownSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::string ownBytes(reinterpret_cast<const char*>(data) + 2, ownSize);
    const std::string importBytes(reinterpret_cast<const char*>(data) + 2 + ownSize, size - 2 - ownSize);

    static const std::string dir = [] {
        std::string d = "/dev/shm/radovaru-merge-fuzz-" + std::to_string(getpid());
        mkdir(d.c_str(), 0700);
        return d + "/";
    }();
    const std::string own = dir + "own.csv";
    const std::string imp = dir + "import.csv";
    put(own, ownBytes);
    put(imp, importBytes);

    ImportCounts counts;
    std::string error;
    MergeStatus s = MergeRecipeFiles(own, imp, counts, &error);

    // No temporary file stays behind.
    if (DIR* d = opendir(dir.c_str())) {
        int entries = 0;
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                ++entries;
        closedir(d);
        if (entries != 2)
            std::abort();
    }
    if (s != MergeStatus::Ok) {
        if (get(own) != ownBytes || error.empty() || counts.total() != 0)
            std::abort();
        return 0;
    }
    put(own + ".before", ownBytes);
    const Lines before = linesOf(own + ".before");
    const Lines added = linesOf(imp);
    std::remove((own + ".before").c_str());
    const Lines after = linesOf(own);

    // The current file's header lines first, as they were.
    if (after.headers.size() < before.headers.size()
        || !std::equal(before.headers.begin(), before.headers.end(), after.headers.begin()))
        std::abort();
    // Every current record is kept or replaced; every imported one is added or replaces one.
    if (static_cast<std::size_t>(counts.kept + counts.updated) != before.body.size()
        || static_cast<std::size_t>(counts.added + counts.updated) != added.body.size()
        || static_cast<std::size_t>(counts.total()) != after.body.size())
        std::abort();
    // Each line written is a line of one of the two files, as its bytes.
    std::map<std::string, int> pool;
    for (const std::string& l : before.body)
        ++pool[l];
    for (const std::string& l : added.body)
        ++pool[l];
    for (const std::string& l : after.body)
        if (--pool[l] < 0)
            std::abort();
    return 0;
}
