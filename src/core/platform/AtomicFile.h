#pragma once
// Whole-file replacement that never leaves a half file: the new content goes
// to a temporary file in the same folder, is flushed to disk, and replaces the
// target by rename only when every byte was written. (Qt 6.4's QSaveFile
// reports success on a full disk and leaves an empty file: do not use it.)

#include <string>
#include <string_view>

namespace radovaru {

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string targetPath);
    ~AtomicFileWriter(); // removes the temporary file unless committed

    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool open();
    bool write(std::string_view bytes);
    // Flushes, syncs and renames over the target. False (and the target
    // untouched) when any step failed.
    bool commit();
    void cancel();

    const std::string& errorString() const { return error_; }
    const std::string& temporaryPath() const { return tempPath_; }

private:
    bool flushBuffer();
    std::string target_;   // as given
    std::string resolved_; // the file the rename replaces (links followed)
    std::string tempPath_;
    std::string buffer_;
    std::string error_;
    int fd_ = -1;
    bool failed_ = false;
};

// Called after the new content is complete in the temporary file and before
// it replaces the target: lets crash tests stop the program there.
using AtomicCommitHook = void (*)(const std::string& targetPath);
void setAtomicCommitHook(AtomicCommitHook hook);

// One-call form. On failure `error` holds the system's reason.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The file a path finally names: a symbolic link (or a chain of them) is
// followed, so that a replacement changes the link's target and the link
// stays. A path that is no link is returned as it is.
std::string replacementTarget(const std::string& path);

// The name of a temporary file for replacing `target` (a resolved path): in
// the target's folder, hidden, and recognisable as the program's own.
std::string temporaryTemplateFor(const std::string& target); // ends in "XXXXXX"
// Whether a file name is one of the program's temporary names (also the
// older forms), for the clean-up of temporaries a crash left behind.
bool isOwnTemporaryName(std::string_view fileName);

// Gives a finished temporary file the permissions the target has, or for a
// new file the ones the umask gives (0666 less the umask).
bool adoptPermissions(int fd, const std::string& target, std::string* error = nullptr);
// Flushes a finished temporary file to disk and gives it the target's
// permissions; false with the reason when the disk did not take it.
bool finishTemporaryFile(const std::string& tempPath, const std::string& target, std::string* error = nullptr);

} // namespace radovaru
