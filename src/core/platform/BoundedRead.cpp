#include "core/platform/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace radovaru {

BoundedReadStatus readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    // Non-blocking, so that opening a pipe cannot wait for a writer; the
    // type is then judged on what was opened, not on the name.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? BoundedReadStatus::Missing : BoundedReadStatus::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return BoundedReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return BoundedReadStatus::NotRegular;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return BoundedReadStatus::TooLarge;
    }
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    char extra[4096];
    for (;;) {
        // Read to the end, not only to the size seen: the file may grow, but
        // never past the bound.
        char* into = have < out.size() ? out.data() + have : extra;
        std::size_t room = have < out.size() ? out.size() - have : sizeof extra;
        ssize_t n = ::read(fd, into, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return BoundedReadStatus::Failed;
        }
        if (n == 0)
            break;
        if (into == extra) {
            if (have + static_cast<std::size_t>(n) > maxBytes) {
                ::close(fd);
                return BoundedReadStatus::TooLarge;
            }
            out.resize(have);
            out.append(extra, static_cast<std::size_t>(n));
        }
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(have);
    bytes = std::move(out);
    return BoundedReadStatus::Ok;
}

} // namespace radovaru
