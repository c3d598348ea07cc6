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

AtomicFileWriter::AtomicFileWriter(std::string targetPath) : target_(std::move(targetPath)) {}

AtomicFileWriter::~AtomicFileWriter() { cancel(); }

bool AtomicFileWriter::open()
{
    std::vector<char> tmpl(target_.begin(), target_.end());
    const char suffix[] = ".tmp-XXXXXX";
    tmpl.insert(tmpl.end(), suffix, suffix + sizeof suffix);
    fd_ = mkstemp(tmpl.data());
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        failed_ = true;
        return false;
    }
    tempPath_ = tmpl.data();
    // Keep the permissions of the file being replaced.
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0)
        ::fchmod(fd_, st.st_mode & 07777);
    else
        ::fchmod(fd_, 0644);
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
    if (ok && std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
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
