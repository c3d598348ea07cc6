#pragma once
// Turns the records of the recipe file into one printed page: pagination
// from the top of the file in the blocks of the chosen layout, then the
// drawing of the records on the wanted page through the page canvas.
//
// A composer lives for one print run. It remembers where each page starts in
// the file (for the file's current size and modification time), so that a
// run reads the file once instead of once per page; what is drawn is the
// same as reading from the top every time.

#include <QDateTime>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace radovaru {

class RecipeRecord;

// Layouts: the positions of Cmb_Type + 1.
enum RecipeLayout {
    LayoutPicture1 = 1, // "画像付"
    LayoutPicture2 = 2, // "画像付 2件"
    LayoutPicture3 = 3, // "画像付 3件"
    LayoutPicture4 = 4, // "画像付 4件"
    LayoutRuled = 5,    // "横罫"
};

// The window state that a page is built from.
struct PageSource {
    std::string recipeFile; // local path of the recipe file
    int startRecord = 0;    // record number to start at; 0: from the first record
    std::string rangeText;  // Cmb_bunrui21, trimmed: printed in the page head
    std::string appTitle = "RECIPE";
};

// The picture file of a record: the stored name resolved against the recipe
// file's folder (Windows separators, names matched case-insensitively).
// Empty when the name is empty or no such regular file exists.
std::string FindPictureFile(const std::string& recipeFile, const std::string& pictureName);

// A recipe whose text did not all fit its block: it was cut with "…".
struct CutRecipe {
    int page = 0;         // the page it is printed on, from 1
    int recordNumber = 0; // its record number in the recipe file
    std::string name;     // its dish name, whole
    bool operator==(const CutRecipe&) const = default;
};

class RecipePageComposer {
public:
    explicit RecipePageComposer(PageSource source);

    // Draws page pageNo of the layout into the range x1..x2 of the current
    // canvas. Returns 1 when the end of the recipe file was reached while
    // building the page, else 0. A file that cannot be read counts as ended
    // (the run stops) and sets error().
    int PrintRecipePage(int layout, int pageNo, int x1, int x2);

    // The dish names of the records page pageNo holds, as PrintRecipePage
    // would draw them, without drawing anything. Returns as PrintRecipePage.
    int RecipesOnPage(int layout, int pageNo, std::vector<std::string>& names);

    // Why the last call could not read the file; empty when it could.
    const std::string& error() const { return error_; }
    // The recipes cut so far, each page of a recipe once, in drawing order.
    const std::vector<CutRecipe>& cuts() const { return cuts_; }
    // Lines read over the composer's life (for the tests of the page index).
    long long linesRead() const { return linesRead_; }

private:
    struct PageStart {
        long long offset = 0; // byte offset of the line of the page's first record
        int recordNumber = 0;
    };
    void validateIndex(int layout);
    // Walks the file to page pageNo and hands each of its records, with its
    // record number and the top of its block (mm), to visit. Returns the
    // end-of-file flag, -1 when the file cannot be opened.
    using RecordVisitor = std::function<void(const RecipeRecord&, int number, double top)>;
    int scanPage(int layout, int pageNo, const RecordVisitor& visit);

    PageSource source_;
    std::string error_;
    std::vector<CutRecipe> cuts_;
    std::set<std::pair<int, int>> cutSeen_; // record number, page
    long long linesRead_ = 0;
    // pageStarts_[p - 1]: where page p starts; known for pages 1..size().
    std::vector<PageStart> pageStarts_;
    int lastPage_ = 0; // the last page, once a scan reached the end; 0: not known
    // What the index was built for.
    int indexLayout_ = 0;
    long long indexSize_ = -1;
    QDateTime indexModified_;
};

// Block height of a layout, mm (layout 5 measures with the contents font one
// point smaller, the size its bands are drawn with).
double recipeBlockHeight(int layout);

} // namespace radovaru
