// The folder says the layer: every #include of src/ and app/ goes from a
// folder to one that the table allows, and the core library reaches no
// window, printer or CUPS code.
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kSource = QStringLiteral(RADOVARU_SOURCE_DIR);

// Each folder and the folders it may include besides itself. Lower floors
// first: a folder names only folders above it in this table.
const std::map<std::string, std::set<std::string>>& allowed()
{
    static const std::set<std::string> core = {"core/platform", "core/base", "core/recipes",
                                               "core/search", "core/layout", "core/printing"};
    auto with = [](std::set<std::string> a, std::initializer_list<std::string> more) {
        a.insert(more);
        return a;
    };
    static const std::map<std::string, std::set<std::string>> table = {
        {"core/platform", {}},
        {"core/base", {"core/platform"}},
        {"core/recipes", {"core/base", "core/platform"}},
        {"core/search", {"core/recipes", "core/base", "core/platform"}},
        {"core/layout", {"core/base", "core/platform"}},
        {"core/printing", {"core/layout", "core/recipes", "core/base", "core/platform"}},
        {"ui/platform", core},
        {"ui/base", with(core, {"ui/platform"})},
        {"ui/layout", with(core, {"ui/platform", "ui/base"})},
        {"ui/printing", with(core, {"ui/platform", "ui/base", "ui/layout"})},
        {"ui/search", with(core, {"ui/platform", "ui/base", "ui/layout", "ui/printing"})},
        {"ui/recipes",
         with(core, {"ui/platform", "ui/base", "ui/layout", "ui/printing", "ui/search"})},
        {"ui/shell", with(core, {"ui/platform", "ui/base", "ui/layout", "ui/printing",
                                 "ui/search", "ui/recipes"})},
        {"app", with(core, {"ui/platform", "ui/base", "ui/layout", "ui/printing", "ui/search",
                            "ui/recipes", "ui/shell"})},
    };
    return table;
}

struct Include {
    std::string file;   // relative to the source root
    std::string folder; // of the file
    std::string target; // "core/base/Text.h", or the <...> name
    bool system = false;
};

std::string folderOf(const QString& rel)
{
    const QStringList parts = rel.split('/');
    if (parts.first() == "app")
        return "app";
    return (parts.value(1) + "/" + parts.value(2)).toStdString();
}

std::vector<Include> includes()
{
    std::vector<Include> out;
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    for (const QString& top : {QStringLiteral("src"), QStringLiteral("app")}) {
        QDirIterator it(kSource + "/" + top, {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = path.mid(kSource.size() + 1);
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            const std::string folder = folderOf(rel);
            for (const QByteArray& line : f.readAll().split('\n')) {
                const auto m = re.match(QString::fromUtf8(line));
                if (m.hasMatch())
                    out.push_back({rel.toStdString(), folder, m.captured(2).toStdString(),
                                   m.captured(1) == "<"});
            }
        }
    }
    return out;
}

std::string targetFolder(const std::string& target)
{
    const auto a = target.find('/');
    const auto b = a == std::string::npos ? a : target.find('/', a + 1);
    return b == std::string::npos ? std::string() : target.substr(0, b);
}

bool isWindowOrPrinterHeader(const std::string& name)
{
    if (name.rfind("QtWidgets/", 0) == 0 || name.rfind("QtPrintSupport/", 0) == 0
        || name.rfind("cups/", 0) == 0)
        return true;
    if (name.find('/') != std::string::npos)
        return false;
    const QString headers = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    return QFile::exists(headers + "/QtWidgets/" + QString::fromStdString(name))
        || QFile::exists(headers + "/QtPrintSupport/" + QString::fromStdString(name));
}

} // namespace

TEST(Layering, EveryIncludeGoesToAnAllowedFolder)
{
    const auto all = includes();
    ASSERT_GT(all.size(), 300u);
    for (const Include& inc : all) {
        ASSERT_TRUE(allowed().count(inc.folder)) << inc.file << ": folder " << inc.folder
                                                 << " is not in the layer table";
        if (inc.system)
            continue;
        const std::string to = targetFolder(inc.target);
        if (to == inc.folder)
            continue;
        EXPECT_TRUE(allowed().at(inc.folder).count(to))
            << inc.file << " includes " << inc.target << ": " << inc.folder << " may not include "
            << (to.empty() ? "a file outside the layer folders" : to);
    }
}

TEST(Layering, NoTwoFoldersIncludeEachOther)
{
    std::set<std::pair<std::string, std::string>> edges;
    for (const Include& inc : includes())
        if (!inc.system && targetFolder(inc.target) != inc.folder)
            edges.insert({inc.folder, targetFolder(inc.target)});
    for (const auto& [from, to] : edges)
        EXPECT_FALSE(edges.count({to, from})) << from << " and " << to << " include each other";
}

TEST(Layering, CoreIncludesNoWindowPrinterOrCupsHeader)
{
    for (const Include& inc : includes()) {
        if (inc.system && inc.folder.rfind("core/", 0) == 0) {
            EXPECT_FALSE(isWindowOrPrinterHeader(inc.target))
                << inc.file << " includes <" << inc.target << ">";
        }
    }
}

TEST(Layering, CoreLibraryLinksNoWidgetPrinterOrCupsSymbol)
{
    QProcess nm;
    nm.start("nm", {"-C", QStringLiteral(RADOVARU_CORE_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    const QString symbols = QString::fromUtf8(nm.readAllStandardOutput());
    ASSERT_TRUE(symbols.contains("radovaru::")) << "nm listed no symbols of the core";
    static const QRegularExpression bad(QStringLiteral("\\b(QWidget|QApplication|QPrinter\\w*|QPrintDialog|QPageSetupDialog|cups\\w*)\\b"));
    for (const QString& line : symbols.split('\n')) {
        const auto m = bad.match(line);
        EXPECT_FALSE(m.hasMatch()) << line.toStdString();
    }
}
