#include "core/printing/PrintSession.h"

#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/layout/PrintSettings.h"
#include "core/printing/SheetChoice.h"
#include "core/platform/Paths.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "core/platform/Text.h"

#include <QString>

#include <algorithm>

namespace radovaru {

namespace {

class CanvasHost : public PrintRunHost {
public:
    CanvasHost(RecipePageComposer& composer, int layout, const PrintRunHooks& hooks, PrintRunReport& report)
        : composer_(composer), layout_(layout), hooks_(hooks), report_(report)
    {
    }

    bool startPage() override
    {
        StartPage();
        ++report_.pages;
        return true;
    }
    int printPage(int pageNo, int x1, int x2) override
    {
        const int r = composer_.PrintRecipePage(layout_, pageNo, x1, x2);
        if (!composer_.error().empty() && report_.error.empty())
            report_.error = composer_.error();
        return r;
    }
    void drawPaperDecorations(int mode) override { DrawPaperDecorations(mode); }
    void lastSide() override
    {
        if (hooks_.lastSide)
            hooks_.lastSide();
    }
    bool endPage() override
    {
        EndPage();
        if (hooks_.progress)
            hooks_.progress(report_.pages);
        // A file that could not be read ends the run here rather than at the
        // page limit.
        if (!report_.error.empty())
            return false;
        return !(hooks_.stopRequested && hooks_.stopRequested());
    }
    bool confirmNextSheet(SheetPrompt prompt) override
    {
        return hooks_.confirm ? hooks_.confirm(prompt) : ConfirmNextSheet(prompt);
    }

private:
    RecipePageComposer& composer_;
    int layout_;
    const PrintRunHooks& hooks_;
    PrintRunReport& report_;
};

// Walks the run's sheet loops without drawing, collecting the dishes of
// each sheet side.
class PlanHost : public PrintRunHost {
public:
    PlanHost(RecipePageComposer& composer, int layout) : composer_(composer), layout_(layout) {}

    std::vector<std::vector<std::string>> sides;

    bool startPage() override
    {
        sides.emplace_back();
        return true;
    }
    int printPage(int pageNo, int, int) override
    {
        std::vector<std::string> names;
        const int r = composer_.RecipesOnPage(layout_, pageNo, names);
        sides.back().insert(sides.back().end(), names.begin(), names.end());
        failed_ = failed_ || !composer_.error().empty();
        return r;
    }
    void drawPaperDecorations(int) override {}
    bool endPage() override { return !failed_; }
    bool confirmNextSheet(SheetPrompt) override { return true; }

private:
    RecipePageComposer& composer_;
    int layout_;
    bool failed_ = false;
};

} // namespace

int requestRunCode(const PrintRunRequest& request)
{
    return printRunCode(request.mode, printSettings().fourUpLayout);
}

std::string runRefusal(const PrintRunRequest& request)
{
    const RunSheet sheet = sheetForRun(printSettings(), request.mode);
    return sheet.tooLarge ? std::string() : sheet.refusal;
}

PrintRunReport executePrintRun(const PrintRunRequest& request, const PrintRunHooks& hooks)
{
    PrintRunReport report;
    const int code = requestRunCode(request);
    if (std::string refusal = runRefusal(request); !refusal.empty()) {
        report.end = RunEnd::Refused;
        report.error = refusal;
        return report;
    }
    SetCanvasScale(6);
    const PaperSizeSpec& p = printSettings().paper;
    const SheetRanges ranges = computeSheetRanges(p.bindingMargin, p.pageWidth, SheetWidth());
    RecipePageComposer composer(request.source);
    CanvasHost host(composer, request.layout, hooks, report);
    report.end = runPrintSheets(code, ranges, host);
    EndPrintJob();
    report.cut = composer.cuts();
    std::stable_sort(report.cut.begin(), report.cut.end(),
                     [](const CutRecipe& a, const CutRecipe& b) { return a.page < b.page; });
    return report;
}

std::vector<std::vector<std::string>> plannedJobRecipes(const PrintRunRequest& request)
{
    if (!runRefusal(request).empty())
        return {};
    const PaperSizeSpec& p = printSettings().paper;
    const SheetRanges ranges = computeSheetRanges(p.bindingMargin, p.pageWidth, p.pageWidth);
    RecipePageComposer composer(request.source);
    PlanHost host(composer, request.layout);
    runPrintSheets(requestRunCode(request), ranges, host);
    if (programGlobals().endJobPerPage == 1)
        return host.sides;
    std::vector<std::string> all;
    for (const auto& side : host.sides)
        all.insert(all.end(), side.begin(), side.end());
    return {all};
}

std::string printJobTitle(const std::string& program, const std::vector<std::string>& dishes,
                          std::size_t maxBytes)
{
    auto clean = [](const std::string& text) {
        QString q = toQString(text);
        for (QChar& c : q)
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator)
                c = u' ';
        return q.simplified();
    };
    std::vector<QString> names;
    for (const std::string& d : dishes)
        if (QString n = clean(d); !n.isEmpty())
            names.push_back(n);
    const QString head = clean(program);
    if (names.empty())
        return head.toStdString();
    const QString prefix = head + " - ";
    const QString rest = names.size() > 1
                             ? QString::fromUtf8(" ほか %1件").arg(static_cast<qulonglong>(names.size() - 1))
                             : QString();
    auto bytes = [](const QString& q) { return static_cast<std::size_t>(q.toUtf8().size()); };
    QString dish = names.front();
    if (bytes(prefix + dish + rest) <= maxBytes)
        return (prefix + dish + rest).toStdString();
    // Whole characters (never half a surrogate pair) give way to the mark.
    const QString mark = QString::fromUtf8("…");
    while (!dish.isEmpty() && bytes(prefix + dish + mark + rest) > maxBytes) {
        dish.chop(1);
        if (!dish.isEmpty() && dish.back().isHighSurrogate())
            dish.chop(1);
    }
    const QString title = prefix + dish.trimmed() + mark + rest;
    if (bytes(title) <= maxBytes)
        return title.toStdString();
    // Not even the frame fits: the program's name, cut to the limit.
    QString h = head;
    while (!h.isEmpty() && bytes(h) > maxBytes) {
        h.chop(1);
        if (!h.isEmpty() && h.back().isHighSurrogate())
            h.chop(1);
    }
    return h.toStdString();
}

std::string cutRecipesMessage(const std::vector<CutRecipe>& cut, std::size_t maxLines)
{
    std::string text = "次のレシピは枠に収まらないため、一部を「…」で省略して印刷しました。\n"
                       "料理名や材料・作り方を短くすると全部印刷されます。\n";
    for (std::size_t i = 0; i < cut.size() && i < maxLines; ++i)
        text += "\n" + std::to_string(cut[i].page) + " ページ: " + cut[i].name;
    if (cut.size() > maxLines)
        text += "\nほか " + std::to_string(cut.size() - maxLines) + " 件";
    return text;
}

std::string currentRecipeFilePath()
{
    std::string stored = ReadSetting("", "FILE");
    if (stored.find_first_not_of(' ') == std::string::npos)
        stored = programGlobals().programName + ".csv";
    const std::string local = LocalPath(stored);
    const std::string existing = ShortPathName(local);
    return existing.empty() ? local : existing;
}

} // namespace radovaru
