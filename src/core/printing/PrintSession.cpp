#include "core/printing/PrintSession.h"

#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/layout/PrintSettings.h"
#include "core/printing/SheetChoice.h"
#include "core/platform/Paths.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"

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
