#pragma once
// One print run over the canvas that OutputTarget selects: the sheet loops of
// PrintRun.h with the page composer, the sheet decorations and the page life
// cycle of the canvas. The caller sets up the canvas (printer, PDF or preview)
// and tears it down; nothing here knows a device.

#include "core/printing/PrintRun.h"
#include "core/printing/RecipePageComposer.h"

#include <functional>
#include <string>
#include <vector>

namespace radovaru {

struct PrintRunRequest {
    PageSource source;
    int layout = LayoutPicture1; // 1..5
    int mode = ModeFront;        // 1..6
};

struct PrintRunReport {
    RunEnd end = RunEnd::EndOfFile;
    std::string error; // why the run stopped early, empty when it did not
    int pages = 0;     // sheet sides started
    // Recipes whose text did not fit and was cut with "…", by page.
    std::vector<CutRecipe> cut;
};

// What the user is told after a run that cut recipes: one line per recipe
// and page ("3 ページ: 料理名"), at most maxLines of them and a count of the rest.
std::string cutRecipesMessage(const std::vector<CutRecipe>& cut, std::size_t maxLines);

struct PrintRunHooks {
    // Between sheet sides; true to go on. Default: ConfirmNextSheet.
    std::function<bool(SheetPrompt prompt)> confirm;
    // Asked after every sheet side; true stops the run (the preview's
    // "ソフト強制終了", a failed device).
    std::function<bool()> stopRequested;
    // After every sheet side, with the number of sides done.
    std::function<void(int pages)> progress;
    // Before the last sheet side of the run is ended (the preview knows it
    // shows the last page).
    std::function<void()> lastSide;
};

// The run code of the request with the current print settings, and whether
// it can be printed at all (checked before any device is opened).
int requestRunCode(const PrintRunRequest& request);

// Why the request cannot be printed at all with the current print settings
// (a paper size and mode that do not go together, a paper size without
// stored sizes); empty when it can. Pages too wide for every common sheet
// are not refused here: a printer or a sheet the user names may hold them.
std::string runRefusal(const PrintRunRequest& request);

// Runs the pages; ends with EndPrintJob. A refused request draws nothing
// and reports its refusal as the error.
PrintRunReport executePrintRun(const PrintRunRequest& request, const PrintRunHooks& hooks = {});

// The dish names of each print job the run will open, in order, with the
// current settings: one job per sheet side when every page ends its job,
// else one job for the whole run. Known before anything is printed, so that
// a job carries its dishes in its title from the start.
std::vector<std::vector<std::string>> plannedJobRecipes(const PrintRunRequest& request);

// The title a print queue shows for a job: "RADOVARU - 肉じゃが", with more
// dishes "RADOVARU - 肉じゃが ほか 2件", the program's name alone when
// there is none. Control characters become spaces; the title stays within
// maxBytes of UTF-8 (print servers limit the job name), a long dish name
// giving way with "…".
std::string printJobTitle(const std::string& program, const std::vector<std::string>& dishes,
                          std::size_t maxBytes = 255);

// The local path of the current recipe file (settings key FILE).
std::string currentRecipeFilePath();

} // namespace radovaru
