#include "core/platform/Paths.h"

#include "core/platform/Text.h"
#include "core/platform/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <vector>

namespace radovaru {

namespace {

bool hasDriveLetter(std::string_view p)
{
    return p.size() >= 2 && p[1] == ':'
           && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

std::string slashes(std::string_view p)
{
    std::string out(p);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string& baseFolderSetting()
{
    static std::string folder;
    return folder;
}

std::string programFolder()
{
    std::string f = baseFolderSetting();
    if (f.empty())
        f = toUtf8(QDir::currentPath());
    return withSlash(f);
}

// The entry of `folder` named `name`, exactly if it exists, else without case.
bool findEntry(const QString& folder, const QString& name, QString& found)
{
    QString exact = folder + name;
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink()) {
        found = name;
        return true;
    }
    QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0) {
            found = e;
            return true;
        }
    }
    return false;
}

} // namespace

void SetPathsProgramFolder(std::string_view folder) { baseFolderSetting() = std::string(folder); }

std::string FolderOf(std::string_view localPath)
{
    std::size_t slash = localPath.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return std::string(localPath.substr(0, slash + 1));
}

std::string LocalPath(std::string_view stored, std::string_view baseFolder)
{
    std::string_view p = stored;
    if (hasDriveLetter(p)) {
        std::string rest = slashes(p.substr(2));
        if (rest.empty() || rest.front() != '/')
            rest.insert(rest.begin(), '/');
        return rest;
    }
    if (p.substr(0, 2) == "\\\\" || (!p.empty() && p.front() == '/'))
        return slashes(p);
    if (p.substr(0, 2) == ".\\" || p.substr(0, 2) == "./")
        p.remove_prefix(2);
    else if (!p.empty() && p.front() == '\\')
        p.remove_prefix(1);
    std::string base = baseFolder.empty() ? programFolder() : withSlash(std::string(baseFolder));
    return base + slashes(p);
}

std::string StoredPath(std::string_view localPath)
{
    std::string path = slashes(localPath);
    std::string folder = programFolder();
    if (path.size() > folder.size() && asciiUpper(path.substr(0, folder.size())) == asciiUpper(folder)) {
        std::string rest = path.substr(folder.size());
        if (rest.find('/') == std::string::npos)
            return rest;
        for (char& c : rest)
            if (c == '/')
                c = '\\';
        return ".\\" + rest;
    }
    return path;
}

std::string ShortPathName(std::string_view path)
{
    std::string p = slashes(trimBlanks(path));
    if (p.empty())
        return {};
    if (p.front() != '/')
        p = programFolder() + p;
    const QStringList parts = toQString(p).split('/', Qt::SkipEmptyParts);
    QString current = "/";
    for (const QString& part : parts) {
        if (part == ".")
            continue;
        if (part == "..") {
            current = QDir::cleanPath(current + "/..");
            if (!current.endsWith('/'))
                current += '/';
            continue;
        }
        if (!current.endsWith('/'))
            current += '/';
        QString found;
        if (!findEntry(current, part, found))
            return {};
        current += found;
    }
    if (!QFileInfo::exists(current))
        return {};
    return toUtf8(current);
}

namespace {

// The local path of a stored path taken against the folder of `baseFile`
// (nothing looked up yet).
std::string againstBase(std::string_view p, std::string_view baseFile)
{
    if (p.find(':') != std::string_view::npos || p.front() == '/')
        return LocalPath(p);
    std::string_view rest = p;
    if (rest.substr(0, 3) == "..\\")
        rest.remove_prefix(1);
    else if (rest.substr(0, 2) == ".\\")
        rest.remove_prefix(2);
    else if (rest.front() == '\\')
        rest.remove_prefix(1);
    std::string base = slashes(baseFile);
    if (base.empty() || base.front() != '/')
        base = LocalPath(baseFile);
    std::string folder = FolderOf(base);
    if (folder.empty())
        folder = programFolder();
    return folder + slashes(rest);
}

} // namespace

std::string ResolvePath(std::string_view path, std::string_view baseFile)
{
    std::string p = asciiUpper(trimBlanks(path));
    if (p.empty())
        return {};
    return ShortPathName(againstBase(p, baseFile));
}

std::string ResolveNewPath(std::string_view path, std::string_view baseFile)
{
    std::string p(trimBlanks(path));
    if (p.empty())
        return {};
    std::string local = againstBase(p, baseFile);
    std::string found = ShortPathName(local);
    if (!found.empty())
        return found;
    std::size_t slash = local.rfind('/');
    std::string folder = ShortPathName(local.substr(0, slash + 1));
    if (folder.empty())
        return local;
    return withSlash(folder) + local.substr(slash + 1);
}

bool IsInsideFolder(std::string_view localPath, std::string_view folder)
{
    auto clean = [](std::string_view p) {
        QFileInfo fi(toQString(p));
        QString c = fi.canonicalFilePath();
        if (c.isEmpty() && !fi.isSymLink()) {
            // Not there yet: its folder decides, links resolved.
            QString abs = QDir::cleanPath(fi.absoluteFilePath());
            QFileInfo parent(abs.section('/', 0, -2));
            QString cp = parent.canonicalFilePath();
            c = cp.isEmpty() ? abs : cp + '/' + abs.section('/', -1);
        }
        return c;
    };
    QString f = clean(folder);
    QString p = clean(localPath);
    if (f.isEmpty() || p.isEmpty())
        return false;
    if (p == f)
        return true;
    if (!f.endsWith('/'))
        f += '/';
    return p.startsWith(f);
}

} // namespace radovaru
