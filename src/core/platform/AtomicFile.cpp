#include "core/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace radovaru {

namespace {
AtomicCommitHook g_hook = nullptr;
constexpr std::size_t kBufferSize = 1 << 16;
} // namespace

void setAtomicCommitHook(AtomicCommitHook hook) { g_hook = hook; }

namespace {

constexpr const char* kOwnMark = ".radovaru-";

bool isAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `name` ends in `mark` and six random characters after something.
bool endsInRandom(std::string_view name, std::string_view mark)
{
    if (name.size() < mark.size() + 7)
        return false;
    std::string_view tail = name.substr(name.size() - 6);
    for (char c : tail)
        if (!isAlnum(c))
            return false;
    return name.substr(name.size() - 6 - mark.size(), mark.size()) == mark;
}

std::string folderOf(const std::string& path)
{
    std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

mode_t currentUmask()
{
    mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

} // namespace

std::string replacementTarget(const std::string& path)
{
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buf.size())
            return p;
        std::string link(buf.data(), static_cast<std::size_t>(n));
        p = link.front() == '/' ? link : folderOf(p) + "/" + link;
    }
    return p; // a loop of links: the rename then fails on its own terms
}

std::string temporaryTemplateFor(const std::string& target)
{
    std::size_t cut = target.find_last_of('/');
    std::string folder = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    std::string base = cut == std::string::npos ? target : target.substr(cut + 1);
    if (base.size() > 200)
        base.resize(200); // the whole name must stay within the 255 bytes a name may have
    return folder + "." + base + kOwnMark + "XXXXXX";
}

bool isOwnTemporaryName(std::string_view name)
{
    if (name.size() > 1 && name.front() == '.' && endsInRandom(name, kOwnMark))
        return true;
    // Older forms: "<file>.tmp-XXXXXX" of the rewrites and ".<name>.pdf.XXXXXX" of PDF runs.
    // The first only for the files the program rewrites, so that a user's
    // "notes.tmp-backup" is never taken for one.
    if (endsInRandom(name, ".tmp-")) {
        std::string base(name.substr(0, name.size() - 11));
        for (char& c : base)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (std::string_view ext : {".csv", ".ini", ".txt"})
            if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
                return true;
        return false;
    }
    return name.size() > 1 && name.front() == '.'
           && (endsInRandom(name, ".pdf.") || endsInRandom(name, ".PDF."));
}

bool adoptPermissions(int fd, const std::string& target, std::string* error)
{
    struct stat st;
    mode_t mode = (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                      ? (st.st_mode & 07777)
                      : (0666 & ~currentUmask());
    if (::fchmod(fd, mode) != 0) {
        if (error)
            *error = std::strerror(errno);
        return false;
    }
    return true;
}

bool finishTemporaryFile(const std::string& tempPath, const std::string& target, std::string* error)
{
    int fd = ::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = std::strerror(errno);
        return false;
    }
    bool ok = adoptPermissions(fd, target, error);
    if (ok && ::fsync(fd) != 0) {
        if (error)
            *error = std::strerror(errno);
        ok = false;
    }
    ::close(fd);
    return ok;
}

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : target_(std::move(targetPath)) {}

AtomicFileWriter::~AtomicFileWriter() { cancel(); }

bool AtomicFileWriter::open()
{
    // A link keeps pointing at the file: its target is what gets replaced,
    // by a temporary file in the target's own folder.
    resolved_ = replacementTarget(target_);
    std::string name = temporaryTemplateFor(resolved_);
    std::vector<char> tmpl(name.begin(), name.end());
    tmpl.push_back('\0');
    fd_ = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        failed_ = true;
        return false;
    }
    tempPath_ = tmpl.data();
    if (!adoptPermissions(fd_, resolved_, &error_)) {
        failed_ = true;
        cancel();
        return false;
    }
    return true;
}

bool AtomicFileWriter::flushBuffer()
{
    const char* p = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0 && !failed_) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = std::strerror(errno);
            failed_ = true;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return !failed_;
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (fd_ < 0 || failed_)
        return false;
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize)
        return flushBuffer();
    return true;
}

bool AtomicFileWriter::commit()
{
    if (fd_ < 0 || failed_) {
        cancel();
        return false;
    }
    bool ok = flushBuffer();
    if (ok && ::fsync(fd_) != 0) {
        error_ = std::strerror(errno);
        ok = false;
    }
    if (::close(fd_) != 0 && ok) {
        error_ = std::strerror(errno);
        ok = false;
    }
    fd_ = -1;
    if (ok && g_hook)
        g_hook(target_);
    if (ok && std::rename(tempPath_.c_str(), resolved_.c_str()) != 0) {
        error_ = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath_.c_str());
        failed_ = true;
    }
    tempPath_.clear();
    return ok;
}

void AtomicFileWriter::cancel()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    AtomicFileWriter w(path);
    bool ok = w.open() && w.write(bytes) && w.commit();
    if (!ok && error)
        *error = w.errorString();
    return ok;
}

} // namespace radovaru
