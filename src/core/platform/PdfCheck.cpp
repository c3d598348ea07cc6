#include "core/platform/PdfCheck.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace radovaru {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the mapped bytes.
struct Cursor {
    std::string_view s;
    std::size_t pos = 0;

    void skipSpace()
    {
        while (pos < s.size() && isSpace(s[pos]))
            ++pos;
    }
    bool number(unsigned long long& n)
    {
        skipSpace();
        if (pos >= s.size() || !isDigit(s[pos]))
            return false;
        n = 0;
        while (pos < s.size() && isDigit(s[pos])) {
            if (n > (1ull << 50))
                return false;
            n = n * 10 + static_cast<unsigned>(s[pos++] - '0');
        }
        return true;
    }
    bool word(std::string_view w)
    {
        skipSpace();
        if (s.substr(pos, w.size()) != w)
            return false;
        pos += w.size();
        return true;
    }
    bool letter(char& c)
    {
        skipSpace();
        if (pos >= s.size())
            return false;
        c = s[pos++];
        return true;
    }
};

bool objectStartsAt(std::string_view s, unsigned long long offset, unsigned long long number,
                    unsigned long long generation)
{
    Cursor c{s, static_cast<std::size_t>(offset)};
    unsigned long long n = 0, g = 0;
    // The offset must name the object's first byte, not some blank before it.
    if (offset >= s.size() || !isDigit(s[offset]))
        return false;
    return c.number(n) && n == number && c.number(g) && g == generation && c.word("obj");
}

bool checkBytes(std::string_view s)
{
    std::size_t end = s.size();
    while (end > 0 && isSpace(s[end - 1]))
        --end;
    if (end < 5 || s.substr(end - 5, 5) != "%%EOF")
        return false;
    const std::size_t tailFrom = end > 1024 ? end - 1024 : 0;
    const std::size_t sx = s.substr(0, end).rfind("startxref");
    if (sx == std::string_view::npos || sx < tailFrom)
        return false;
    Cursor c{s, sx + 9};
    unsigned long long xref = 0;
    if (!c.number(xref) || xref >= sx)
        return false;
    c.pos = static_cast<std::size_t>(xref);
    if (!c.word("xref"))
        return false;
    unsigned long long listed = 0;
    for (;;) {
        std::size_t mark = c.pos;
        if (c.word("trailer"))
            return listed > 0;
        c.pos = mark;
        unsigned long long first = 0, count = 0;
        if (!c.number(first) || !c.number(count) || count > s.size() / 18)
            return false;
        for (unsigned long long k = 0; k < count; ++k) {
            unsigned long long offset = 0, generation = 0;
            char type = 0;
            if (!c.number(offset) || !c.number(generation) || !c.letter(type))
                return false;
            if (type == 'n') {
                if (offset >= xref || !objectStartsAt(s, offset, first + k, generation))
                    return false;
                ++listed;
            } else if (type != 'f') {
                return false;
            }
        }
    }
}

} // namespace

bool pdfFileIsWhole(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 16) {
        ::close(fd);
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED)
        return false;
    const bool whole = checkBytes(std::string_view(static_cast<const char*>(map), size));
    ::munmap(map, size);
    return whole;
}

} // namespace radovaru
