#pragma once
// The photo-card grid of the recipe list: which list positions a page shows,
// the random choice of dishes, the cell geometry and the text rule of a card.
// The window (RecipeCardsWindow) draws what these compute.

#include <QRectF>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace radovaru {

class Random;

inline constexpr int kCardColumns = 3;
inline constexpr int kCardRows = 2;
inline constexpr int kCardCells = kCardColumns * kCardRows; // also the paging step
inline constexpr double kCardGap = 5;                       // pixels

// k = min(n, cells) distinct list positions in [0, n), drawn uniformly after
// seeding the generator from the clock once, sorted ascending.
std::vector<int> pickRandomPositions(int n, int cells, Random& rng);

// One page of cards. position: the List1 row of the first card, -1 for a
// random choice (no current position).
struct CardPage {
    int position = -1;
    std::vector<int> positions; // list positions shown, ascending
    bool previousVisible = false;
    bool nextVisible = false;
};

// The page at `position` of a list of n rows (mode 0).
CardPage cardPageAt(int position, int n);
// A random page (mode 1).
CardPage randomCardPage(int n, Random& rng);
// Where "前ページ" and "次ページ" move the position.
int previousCardPosition(int position);
int nextCardPosition(int position, int n);

// Cell `index` (columns first) of a grid W x H pixels.
QRectF cardCell(int index, double width, double height);
// The cell under (x, y), columns first.
int cardIndexAt(double x, double y, double width, double height);

// The text rule of a card: the lines of the page line breaker from (x0, y0)
// ("\n", the stored line break, and CR start a new line at x0, LF is
// ignored; a character fits before `right` by charSize x its Shift-JIS byte
// count); when `bottom` is not 0 and fewer than two character heights are
// left, "･･･････" ends the text.
struct CellTextPiece {
    double x = 0;
    double y = 0; // top of the line
    std::string text;
};
struct CellTextLayout {
    std::vector<CellTextPiece> pieces;
    double x = 0; // the position after the text
    double y = 0;
    bool cut = false;
};
inline constexpr const char* kCardEllipsis = "･･･････";
CellTextLayout layoutCellText(std::string_view text, double x0, double y0, double right,
                              double bottom, double charSize, double lineHeight,
                              const std::function<double(std::string_view)>& advance);

// The size a picture is drawn at in a cell (cell width and height): the cell
// width less 4 pixels with the aspect ratio kept, shrunk to the cell height
// less 22 pixels when taller.
QSizeF cardPictureSize(double cellWidth, double cellHeight, double pictureWidth,
                       double pictureHeight);

// The card fields of one recipe.
struct CardRecipe {
    int recordNumber = 0;
    std::string name;        // 料理名
    std::string ingredients; // 材料, stored form
    std::string picture;     // local path of an existing picture, or empty
};

// Reads the recipes with the given record numbers from the recipe file, in
// file order. Picture names are resolved against the recipe file's folder;
// a missing picture file leaves `picture` empty.
std::vector<CardRecipe> readCardRecipes(const std::string& recipePath,
                                        const std::vector<int>& recordNumbers);

} // namespace radovaru
