#pragma once
// The start-up routine: folders, the single-instance lock, first start and
// version change, the stored window position, print settings, feature
// tokens and the printer's margin correction.

#include <memory>
#include <optional>
#include <string>

class QLockFile;

namespace radovaru {

// Held for the whole run; a second copy on the same program folder cannot
// take it.
class InstanceLock {
public:
    enum class State { Acquired, HeldElsewhere, Unavailable };
    explicit InstanceLock(const std::string& programFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    State state() const { return state_; }

private:
    std::unique_ptr<QLockFile> file_;
    State state_ = State::Unavailable;
};

// Sizes in twips, for the centred position of a first start.
struct FrameMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

enum StartUpResult { NormalStart = 0, FirstStart = 1, NewVersion = 2 };

struct StartUpOutcome {
    bool alreadyRunning = false; // the program must end now
    int result = NormalStart;
    int xTwips = 0;
    int yTwips = 0;
    // The printer's left offset in whole millimetres, when it replaced the
    // printable border of the print settings.
    std::optional<int> marginCorrection;
    std::unique_ptr<InstanceLock> lock;
    int removedTemporaries = 0; // left behind by a copy that was killed
};

// Temporaries of at least this age are no longer being written.
inline constexpr int kTemporarySettleSeconds = 60;
// Removes the program's own temporary files (rewrites, PDF runs) that a
// killed copy left in the program folder and the folders one level below,
// when they are older than kTemporarySettleSeconds. Only to be run while
// holding the instance lock. Returns how many went.
int removeStaleTemporaries(const std::string& programFolder);

// Runs with the program folder of programGlobals() already set.
StartUpOutcome StartUp(const std::string& version, const FrameMetrics& metrics);

// The printer's left offset in whole millimetres (through twips, 56.7 to the
// millimetre) when it is a usable correction: more than 0, less than 6 and
// different from the paper's binding margin.
std::optional<int> marginCorrectionMm(double offsetMm, int bindingMargin);

} // namespace radovaru
