#include "ui/printing/PrintPdfCommand.h"

#include "core/layout/PrintSettings.h"
#include "core/printing/PrintRun.h"
#include "core/printing/SheetChoice.h"
#include "ui/printing/QtPrintOutput.h"
#include "core/platform/BoundedRead.h"
#include "core/platform/Cp932.h"
#include "core/recipes/RecipeFileOps.h"
#include "core/recipes/RecipeRecord.h"
#include "core/base/CommandLine.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <optional>

namespace radovaru {

namespace {

std::optional<int> intOption(const CommandLine& cl, const char* name, int lo, int hi, std::string& error)
{
    if (!cl.has(name))
        return std::nullopt;
    const std::string v = cl.value(name);
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || n < lo || n > hi) {
        error = "--" + std::string(name) + " must be a number from " + std::to_string(lo) + " to " +
                std::to_string(hi) + " (got \"" + v + "\")";
        return std::nullopt;
    }
    return static_cast<int>(n);
}

// The print settings of the program folder over the defaults, without
// writing anything there. A settings file that exists but cannot be read is
// refused: printing with zeroes in place of the user's margins and fonts
// would waste the paper, and the defaults are not what the user set. Returns
// why it was refused, or nothing.
std::string loadSettings(std::optional<int> paper)
{
    const BoundedReadStatus read = LoadPrintSettingsOverDefaults(paper);
    if (read == BoundedReadStatus::Ok || read == BoundedReadStatus::Missing)
        return {};
    const char* why = read == BoundedReadStatus::NotRegular ? "it is not a regular file"
                      : read == BoundedReadStatus::TooLarge ? "it is too large for a settings file"
                                                            : "it cannot be read";
    return "cannot read the settings file " + programGlobals().settingsPath() + " (" + why +
           "); nothing printed. Make it readable, or move it away to print with the defaults "
           "(設定ファイルを読み込めません)";
}

} // namespace

bool wantsHeadlessPrint(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--print-pdf") == 0 || std::strncmp(argv[i], "--print-pdf=", 12) == 0)
            return true;
    return false;
}

int runPrintPdfCommand(const CommandLine& cl)
{
    std::string error;
    const std::string out = cl.value("print-pdf");
    if (out.empty())
        error = "--print-pdf needs the name of the PDF file";
    const auto layout = intOption(cl, "layout", 1, 5, error);
    const auto mode = intOption(cl, "mode", 1, 6, error);
    const auto paper = intOption(cl, "paper", 0, 16, error);
    std::optional<SheetChoice> sheet;
    if (cl.has("sheet")) {
        sheet = sheetFromName(cl.value("sheet"));
        if (!sheet) {
            std::string names;
            for (const std::string& n : sheetNames())
                names += (names.empty() ? "" : ", ") + n;
            error = "--sheet must be one of " + names + " (got \"" + cl.value("sheet") + "\")";
        }
    }
    if (!error.empty()) {
        std::fprintf(stderr, "radovaru: %s\n", error.c_str());
        return 2;
    }

    if (const std::string refused = loadSettings(paper); !refused.empty()) {
        std::fprintf(stderr, "radovaru: %s\n", refused.c_str());
        return 1;
    }
    PrintRunRequest request;
    request.layout = layout.value_or(LayoutPicture1);
    request.mode = mode.value_or(defaultPrintModeIndex(printSettings().fourUpLayout) + 1);
    request.source.recipeFile = cl.has("file") ? QFileInfo(QString::fromStdString(cl.value("file")))
                                                     .absoluteFilePath()
                                                     .toStdString()
                                               : currentRecipeFilePath();
    request.source.rangeText = "全て";
    request.source.appTitle = "RECIPE";

    // Refused before anything is read or written: a paper size and mode that
    // do not go together, a paper size without sizes, pages no sheet holds
    // (unless --sheet names one; then only a warning).
    const RunSheet need = sheetForRun(printSettings(), request.mode);
    if (!need.refusal.empty() && !(need.tooLarge && sheet)) {
        std::fprintf(stderr, "radovaru: %s\n", need.refusal.c_str());
        return 1;
    }
    if (sheet) {
        const double b = printSettings().printableBorder;
        if (!sheetHoldsRun(printSettings(), request.mode, sheetSizeMm(*sheet), QMarginsF(b, b, b, b)))
            std::fprintf(stderr, "radovaru: warning: the pages of this run do not fit on %s%s%s\n",
                         sheetName(*sheet).c_str(), need.sheet ? "; they need " : "",
                         need.sheet ? sheetName(*need.sheet).c_str() : "");
    }
    // A program folder that was never opened has no recipe file yet: its
    // first start would create one with the built-in samples, so print those.
    QTemporaryDir samples;
    if (!cl.has("file") && !QFileInfo(QString::fromStdString(request.source.recipeFile)).exists()) {
        std::string text;
        for (const char* h : kAuthorHeaderLines)
            text += encodeCp932(h).bytes + "\r\n";
        text += encodeCp932(kColumnHeaderLine).bytes + "\r\n";
        for (const char* r : kSampleRecordLines)
            text += encodeCp932(r).bytes + "\r\n";
        const std::string path = samples.path().toStdString() + "/" + programGlobals().programName + ".csv";
        QFile f(QString::fromStdString(path));
        if (f.open(QIODevice::WriteOnly) && f.write(text.data(), qint64(text.size())) == qint64(text.size())) {
            std::fprintf(stderr, "radovaru: no recipe file at %s; printing the built-in sample recipes\n",
                         request.source.recipeFile.c_str());
            request.source.recipeFile = path;
        }
    }
    if (!QFileInfo(QString::fromStdString(request.source.recipeFile)).isFile()) {
        std::fprintf(stderr, "radovaru: レシピファイルがありません: %s\n", request.source.recipeFile.c_str());
        return 1;
    }
    if (IsUtf8RecipeFile(request.source.recipeFile)) {
        std::fprintf(stderr, "radovaru: %s\n", notCp932OpenMessage(request.source.recipeFile).c_str());
        return 1;
    }
    // As the print button with an empty list: a file without recipes is refused, not
    // turned into an empty page reported as printed.
    if (RecipeRecord first; !ReadRecipeRecord(request.source.recipeFile, 2, first)) {
        std::fprintf(stderr, "radovaru: 印刷するデータがありません。\n");
        return 1;
    }

    PrintDestination dest;
    dest.pdf = true;
    dest.pdfPath = out;
    dest.sheet = sheet;
    PrintRunHooks hooks;
    hooks.progress = [](int pages) {
        if (pages % 50 == 0)
            std::fprintf(stderr, "radovaru: %d pages\n", pages);
    };
    const PrintRunReport report = printToDestination(dest, request, hooks);
    if (!report.error.empty()) {
        std::fprintf(stderr, "radovaru: %s\n", report.error.c_str());
        return 1;
    }
    std::fprintf(stderr, "radovaru: %s: %d page%s\n", out.c_str(), report.pages, report.pages == 1 ? "" : "s");
    // The PDF is written all the same; the list says what to shorten.
    if (!report.cut.empty()) {
        std::fprintf(stderr, "radovaru: %zu recipe%s cut to fit (枠に収まらず省略):\n", report.cut.size(),
                     report.cut.size() == 1 ? "" : "s");
        for (const CutRecipe& c : report.cut)
            std::fprintf(stderr, "radovaru:   page %d: %s\n", c.page, c.name.c_str());
    }
    return 0;
}

} // namespace radovaru
