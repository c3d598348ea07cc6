// Thin entry: the command line, the program folder and the application
// object; everything else lives in the libraries.
#include "core/layout/Fonts.h"
#include "ui/platform/QtApplicationSetup.h"
#include "ui/platform/QtDialogs.h"
#include "ui/platform/QtPrinterServices.h"
#include "ui/printing/PrintPdfCommand.h"
#include "ui/platform/QtWebFetcher.h"
#include "ui/search/ImportUrlCommand.h"
#include "core/base/CommandLine.h"
#include "ui/shell/MainWindow.h"
#include "core/base/ProgramFolder.h"
#include "core/base/ProgramGlobals.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

using namespace radovaru;

namespace {

std::vector<std::string> argumentsOf(const QStringList& list)
{
    std::vector<std::string> args;
    for (qsizetype i = 1; i < list.size(); ++i)
        args.push_back(list[i].toStdString());
    return args;
}

// --help, --version and a command line that is not understood are answered
// before the application object exists (without a display Qt would abort),
// and once more after Qt has taken its own options out. -1: go on.
int answerWithoutWindow(const std::vector<std::string>& args, bool beforeToolkit)
{
    const CommandLine cl = parseCommandLine(args);
    if (!cl.error.empty()) {
        if (beforeToolkit && !cl.unknownOption.empty() && isToolkitOption(cl.unknownOption))
            return -1;
        std::fprintf(stderr, "radovaru: %s\n%s", cl.error.c_str(), commandLineHelp().c_str());
        return 2;
    }
    if (cl.has("help")) {
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    }
    if (cl.has("version")) {
        std::printf("%s\n", versionLine().c_str());
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (int code = answerWithoutWindow({argv + 1, argv + argc}, true); code >= 0)
        return code;

    // A PDF or an import record made from the command line needs no display.
    if ((wantsHeadlessPrint(argc, argv) || wantsImportUrl(argc, argv)) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(programGlobals().programName));
    setApplicationIdentity();
    if (!installJapaneseQtTexts() && !wantsHeadlessPrint(argc, argv))
        std::fputs("radovaru: Qt's Japanese translation (qtbase_ja.qm) is not installed; "
                   "Qt's own buttons and dialogs stay English\n", stderr);

    // Qt has taken its own options (-platform and the like) out by now.
    const std::vector<std::string> args = argumentsOf(QApplication::arguments());
    if (int code = answerWithoutWindow(args, false); code >= 0)
        return code;
    const CommandLine cl = parseCommandLine(args);

    QtDialogs qtDialogs(programGlobals().programName, [] { return programGlobals().programFolder; });
    setDialogs(&qtDialogs);
    QtPrinterServices qtPrinters;
    setPrinterServices(&qtPrinters);
    installFontSubstitutions();
    QtWebFetcher qtFetcher;
    setWebFetcher(&qtFetcher);
    if (cl.has("import-url"))
        return runImportUrlCommand(cl); // prints only: no program folder needed

    const std::string folder = chooseProgramFolder(cl.value("home"), currentFolderEnvironment());
    if (!ensureFolder(folder)) {
        std::fprintf(stderr, "radovaru: cannot create the program folder %s\n", folder.c_str());
        dialogs().message("[" + folder + "]を作成できません", {}, MsgIcon::Critical);
        return 1;
    }
    setProgramFolder(folder);
    if (cl.has("print-pdf"))
        return runPrintPdfCommand(cl);

    MainWindow frame;
    if (!frame.load(cl.clip()))
        return 1; // another copy runs on this program folder
    return app.exec();
}
