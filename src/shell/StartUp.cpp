/*
 * Runs the start sequence and holds the number parsing it needs. StartUp prepares the folders,
 * takes the instance lock, then writes and reads the settings. The lock comes before the settings,
 * so a second copy returns without touching them. Paths and ID tokens stay in the shared shell()
 * object, while the lock, window position and start result travel back in StartUpOutcome.
 */
#include "shell/StartUp.h"

#include "layout/PrintSettings.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "shell/SettingsFile.h"
#include "shell/ShellGlobals.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace radovaru {

// The folder and program name are joined without a separator, so programFolder must end in '/',
// which setProgramFolder ensures. The lock is per folder: copies in different folders do not block
// each other.
InstanceLock::InstanceLock(const std::string& programFolder)
    : file_(std::make_unique<QLockFile>(QString::fromStdString(programFolder + shell().programName + ".lock")))
{
    // Never stale by age: a running copy may be idle for days. A lock left by
    // a copy that crashed is recognised by its dead process id.
    file_->setStaleLockTime(0);
    // A timeout of 0 means one attempt without waiting. Errors other than a lock held by someone
    // else, such as a folder without write permission, give Unavailable, and StartUp carries on in
    // that state.
    if (file_->tryLock(0))
        state_ = State::Acquired;
    else if (file_->error() == QLockFile::LockFailedError)
        state_ = State::HeldElsewhere;
    else
        state_ = State::Unavailable;
}

// Destroying the QLockFile releases a lock it holds, so the caller must keep StartUpOutcome's lock
// for as long as the program runs.
InstanceLock::~InstanceLock() = default;

// Reads the number at the start of a text and ignores the rest: "12mm" gives 12, "&H1F" gives 31,
// and a text without a leading number gives 0.
double leadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        long long v = 0;
        bool any = false;
        // Checking v before each digit keeps the product far inside long long, since at most one
        // more digit is taken after v reaches 0xFFFFFFFF.
        for (std::size_t j = i + 2; j < text.size() && v <= 0xFFFFFFFFLL; ++j) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[j])));
            const char* digits = "0123456789ABCDEF";
            // strchr also matches the terminating zero, so a NUL character in the text must be
            // excluded or it would count as digit 16.
            const char* at = c ? std::strchr(digits, c) : nullptr;
            if (!at)
                break;
            v = v * 16 + (at - digits);
            any = true;
        }
        return any ? static_cast<double>(v) : 0.0;
    }
    const std::string rest = text.substr(i);
    const char* begin = rest.c_str();
    // strtod would also take "inf", "nan" and hex floats: only plain decimals count.
    std::size_t n = 0;
    if (n < rest.size() && (rest[n] == '+' || rest[n] == '-'))
        ++n;
    const std::size_t digitsFrom = n;
    // Dots are collected freely because strtod stops at a second one: "1.2.3" gives 1.2. Exponents
    // are cut off, so "1e5" gives 1.
    while (n < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[n])) || rest[n] == '.'))
        ++n;
    if (n == digitsFrom)
        return 0.0;
    std::string number(begin, n);
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    return end == number.c_str() ? 0.0 : v;
}

namespace {

int leadingInt(const std::string& text)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The range check must precede the cast, which is undefined for values an int cannot hold.
    const double v = std::nearbyint(leadingNumber(text));
    if (v > 2147483647.0 || v < -2147483648.0)
        return 0;
    return static_cast<int>(v);
}

} // namespace

std::optional<int> marginCorrectionMm(const PrinterOffset& offset, int bindingMargin)
{
    if (offset.dotsPerInch <= 0)
        return std::nullopt;
    // An inch has 1440 twips and a millimetre about 56.7. At 600 dots per inch a unit is 2.4
    // twips, so an offset of 100 units is 240 twips, or 4 mm after rounding. Only 1 to 5 mm,
    // different from the binding margin, is reported.
    const double twipsPerUnit = 1440.0 / offset.dotsPerInch;
    const int mm = static_cast<int>(std::nearbyint(offset.leftDeviceUnits * twipsPerUnit / 56.7));
    if (mm > 0 && mm < 6 && mm != bindingMargin)
        return mm;
    return std::nullopt;
}

StartUpOutcome StartUp(const std::string& version, const FrameMetrics& metrics)
{
    StartUpOutcome out;
    ShellGlobals& g = shell();
    g.version = version;
    // Passing the folder through its own setter adds a missing final slash and fills in the bak
    // and dat paths used below.
    setProgramFolder(g.programFolder);

    // Folder creation and the change of directory run on whatever happens.
    const QString folder = QString::fromStdString(g.programFolder);
    QDir programDir(folder);
    if (!QFileInfo(QString::fromStdString(g.backupFolder)).isDir())
        programDir.mkdir("bak");
    if (!QFileInfo(QString::fromStdString(g.dataFolder)).isDir())
        programDir.mkdir("dat");
    const bool listable = QFileInfo(folder).isDir() && QFileInfo(folder).isReadable();
    if (!listable && folder != "/")
        dialogs().message("[" + g.programFolder + "]がみつかりません（これ出たら教えてね）");
    else
        QDir::setCurrent(folder);

    out.lock = std::make_unique<InstanceLock>(g.programFolder);
    if (out.lock->state() == InstanceLock::State::HeldElsewhere) {
        dialogs().message("既に起動されています", {}, MsgIcon::Exclamation);
        out.alreadyRunning = true;
        return out;
    }

    if (!QFileInfo::exists(QString::fromStdString(g.settingsPath()))) {
        WriteSetting("", "VERSION", version);
        WriteSetting("", "ID", "");
        // Half of the space left over on each axis centres the frame: a screen of 15360 and a
        // frame of 12000 give 1680.
        WriteSetting("", "X", std::to_string((metrics.screenWidth - metrics.frameWidth) / 2));
        WriteSetting("", "Y", std::to_string((metrics.screenHeight - metrics.frameHeight) / 2));
        WriteDefaultPrintSettings();
        out.result = FirstStart;
    }
    // This also runs when the settings file exists but holds another version; the default print
    // settings are then written again. FirstStart takes precedence over NewVersion.
    if (ReadSetting("", "VERSION") != version) {
        WriteSetting("", "VERSION", version);
        WriteDefaultPrintSettings();
        if (out.result != FirstStart)
            out.result = NewVersion;
    }

    out.yTwips = leadingInt(ReadSetting("", "Y"));
    out.xTwips = leadingInt(ReadSetting("", "X"));

    LoadPrintSettings(leadingInt(ReadSetting("", "YOUSI")));

    // The added blank lets a token at the end match a search that includes its separator: "abc
    // qxv" becomes "ABC QXV ", which contains "QXV ".
    g.idTokens = asciiUpper(ReadSetting("", "ID")) + " ";
    g.imeKana = leadingInt(ReadSetting("", "IMEKANA"));

    g.endJobPerPage = 1;
    if (g.idTokens.find("QXV ") != std::string::npos) {
        dialogs().message("両面印刷てすと");
        g.endJobPerPage = 0;
    }

    if (std::optional<PrinterOffset> offset = printerServices().physicalLeftOffset()) {
        // TODO: compare with the binding margin and replace the
        // printable border once the print settings record exists.
        out.marginCorrection = marginCorrectionMm(*offset, -1);
    }
    return out;
}

} // namespace radovaru
