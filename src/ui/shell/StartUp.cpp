#include "ui/shell/StartUp.h"

#include "core/layout/PrintSettings.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PrinterServices.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace radovaru {

InstanceLock::InstanceLock(const std::string& programFolder)
    : file_(std::make_unique<QLockFile>(QString::fromStdString(programFolder + programGlobals().programName + ".lock")))
{
    // Never stale by age: a running copy may be idle for days. A lock left by
    // a copy that crashed is recognised by its dead process id.
    file_->setStaleLockTime(0);
    if (file_->tryLock(0))
        state_ = State::Acquired;
    else if (file_->error() == QLockFile::LockFailedError)
        state_ = State::HeldElsewhere;
    else
        state_ = State::Unavailable;
}

InstanceLock::~InstanceLock() = default;

namespace {

int settingInt(std::string_view key) { return roundToInt(parseSettingNumber(ReadSetting("", key))); }

} // namespace

std::optional<int> marginCorrectionMm(double offsetMm, int bindingMargin)
{
    const double twips = offsetMm / 25.4 * 1440.0;
    const int mm = roundToInt(twips / 56.7);
    if (mm > 0 && mm < 6 && mm != bindingMargin)
        return mm;
    return std::nullopt;
}

int removeStaleTemporaries(const std::string& programFolder)
{
    // The program folder and the folders one level down (recipe folders,
    // bak, dat, pic): where rewrites and PDF runs put their temporaries.
    QStringList folders{QString::fromStdString(programFolder)};
    const QDir top(folders.front());
    for (const QString& sub : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks))
        folders << top.filePath(sub);
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-kTemporarySettleSeconds);
    int removed = 0;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
            if (!f.isFile() || f.isSymLink() || !isOwnTemporaryName(f.fileName().toStdString()))
                continue;
            // A PDF run from the command line takes no lock: its temporary
            // is still being written, so recent ones stay.
            if (f.lastModified() > settled)
                continue;
            if (QFile::remove(f.absoluteFilePath()))
                ++removed;
        }
    }
    return removed;
}

StartUpOutcome StartUp(const std::string& version, const FrameMetrics& metrics)
{
    StartUpOutcome out;
    ProgramGlobals& g = programGlobals();
    g.version = version;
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
    if (out.lock->state() == InstanceLock::State::Acquired)
        out.removedTemporaries = removeStaleTemporaries(g.programFolder);

    // Each of these is one rewrite: a crash or a full disk leaves the file as
    // it was, and the next start does the step again.
    auto withDefaults = [](std::vector<SettingsFile::Entry> entries) {
        for (SettingsFile::Entry& e : DefaultPrintSettingsEntries())
            entries.push_back(std::move(e));
        return entries;
    };
    // A folder that cannot take the settings (a full disk, a read-only
    // medium) is said once; the program still starts on the defaults.
    SettingsWriteResult written;
    if (!QFileInfo::exists(QString::fromStdString(g.settingsPath()))) {
        written = WriteSettings(withDefaults({
            {"", "VERSION", version},
            {"", "ID", ""},
            {"", "X", std::to_string((metrics.screenWidth - metrics.frameWidth) / 2)},
            {"", "Y", std::to_string((metrics.screenHeight - metrics.frameHeight) / 2)},
        }));
        out.result = FirstStart;
    }
    if (written.ok() && ReadSetting("", "VERSION") != version) {
        written = WriteSettings(withDefaults({{"", "VERSION", version}}));
        if (out.result != FirstStart)
            out.result = NewVersion;
    } else if (out.result != FirstStart) {
        // A file that an earlier program cut short lacks some print
        // defaults: they are added, the keys it has stay as they are.
        written = WriteMissingPrintDefaults();
    }
    if (!written.ok())
        dialogs().message(written.message, {}, MsgIcon::Exclamation);

    out.yTwips = settingInt("Y");
    out.xTwips = settingInt("X");

    // Over the defaults: a file that cannot be read or was cut short must not
    // print with zeroes in place of the margins and fonts.
    LoadPrintSettingsOverDefaults(std::nullopt);

    g.idTokens = asciiUpper(ReadSetting("", "ID")) + " ";
    g.imeKana = settingInt("IMEKANA");

    g.endJobPerPage = 1;
    if (g.idTokens.find("QXV ") != std::string::npos) {
        dialogs().message("両面印刷てすと");
        g.endJobPerPage = 0;
    }

    // An unknown offset reads as 0, which is no correction.
    PrintSettings& ps = printSettings();
    out.marginCorrection = marginCorrectionMm(printerServices().physicalLeftOffsetMm(""),
                                              ps.paper.bindingMargin);
    if (out.marginCorrection)
        ps.printableBorder = *out.marginCorrection;
    return out;
}

} // namespace radovaru
