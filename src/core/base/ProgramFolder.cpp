/*
 * Picks the program folder from the option and the environment, and creates it on demand.
 */
#include "core/base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace radovaru {

namespace {
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    // getenv returns null for an unset variable, which must not reach std::string. Unset and empty
    // variables thus look alike, and chooseProgramFolder passes over both.
    return v ? std::string(v) : std::string();
}
} // namespace

FolderEnvironment currentFolderEnvironment()
{
    return {env("RADOVARU_HOME"), env("XDG_DATA_HOME"), env("HOME")};
}

std::string chooseProgramFolder(const std::string& homeOption, const FolderEnvironment& e)
{
    QString folder;
    if (!homeOption.empty())
        folder = QString::fromStdString(homeOption);
    else if (!e.radovaruHome.empty())
        folder = QString::fromStdString(e.radovaruHome);
    else if (!e.xdgDataHome.empty())
        folder = QString::fromStdString(e.xdgDataHome) + "/radovaru";
    else
        folder = QString::fromStdString(e.home.empty() ? QDir::homePath().toStdString() : e.home)
            + "/.local/share/radovaru";
    folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    std::string out = folder.toStdString();
    // cleanPath drops a trailing slash except for the root, so "/" stays as it is and "/data/x/"
    // gets its slash back.
    if (out.empty() || out.back() != '/')
        out += '/';
    return out;
}

bool ensureFolder(const std::string& path)
{
    const QString p = QString::fromStdString(path);
    QDir().mkpath(p);
    // The folder's state decides, not the result of mkpath, so a regular file of that name gives
    // false.
    return QFileInfo(p).isDir();
}

} // namespace radovaru
