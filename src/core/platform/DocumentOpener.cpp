#include "core/platform/DocumentOpener.h"

#include "core/platform/Cp932.h"
#include "core/platform/Dialogs.h"
#include "core/platform/Paths.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace radovaru {

namespace {
DocumentOpener* g_opener = nullptr;
} // namespace

bool XdgDocumentOpener::open(const std::string& localPath)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   QStringList{QString::fromStdString(localPath)});
}

DocumentOpener& documentOpener()
{
    static XdgDocumentOpener real;
    return g_opener ? *g_opener : real;
}

void setDocumentOpener(DocumentOpener* opener) { g_opener = opener; }

std::string windowsProgramMessage(const std::string& command)
{
    return "「" + command + "」は Windows のプログラムのため、この環境では起動できません。";
}

void OpenDocument(const std::string& pathOrCommand)
{
    if (pathOrCommand.empty())
        return;
    std::string upper = asciiUpper(pathOrCommand);
    bool program = (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".EXE") == 0)
                   || upper.find(".EXE ") != std::string::npos;
    if (program) {
        dialogs().message(windowsProgramMessage(pathOrCommand), "RADOVARU", MsgIcon::Exclamation);
        return;
    }
    std::string local = ShortPathName(LocalPath(pathOrCommand));
    if (local.empty())
        return;
    // An absolute path never starts with "-", so xdg-open cannot take it for an option.
    local = QFileInfo(QString::fromStdString(local)).absoluteFilePath().toStdString();
    documentOpener().open(local);
}

} // namespace radovaru
