#pragma once
// Small file systems for fault tests: a tmpfs that is full, or read-only.
// Mounting needs root; where it cannot be made, skipReason() says why.

#include <string>

namespace radovaru::test {

class FaultFs {
public:
    enum class Kind { Full, ReadOnly };
    // `prepare` puts files into the folder before it becomes full or read-only.
    FaultFs(Kind kind, void (*prepare)(const std::string& folder));
    ~FaultFs();
    bool ok() const { return mounted_; }
    const std::string& skipReason() const { return reason_; }
    const std::string& folder() const { return folder_; } // with trailing '/'

private:
    std::string folder_;
    std::string reason_;
    bool mounted_ = false;
};

} // namespace radovaru::test
