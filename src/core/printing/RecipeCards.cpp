#include "core/printing/RecipeCards.h"

#include "core/layout/LineBreak.h"
#include "core/platform/Cp932.h"
#include "core/platform/Paths.h"
#include "core/platform/Random.h"
#include "core/recipes/RecipeRecord.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace radovaru {

std::vector<int> pickRandomPositions(int n, int cells, Random& rng)
{
    std::vector<int> picked;
    if (n <= 0 || cells <= 0)
        return picked;
    const int k = std::min(n, cells);
    std::vector<bool> taken(static_cast<std::size_t>(n), false);
    rng.seedFromClock();
    for (int j = 0; j < k; ++j) {
        int r = -1;
        // Draw again while the position is taken; a generator that keeps
        // repeating itself must not hang the window, so after many tries the
        // first free position serves.
        for (int attempt = 0; attempt < 10000; ++attempt) {
            const int candidate = std::clamp(static_cast<int>(n * rng.uniform()), 0, n - 1);
            if (!taken[candidate]) {
                r = candidate;
                break;
            }
        }
        if (r < 0)
            r = static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
        taken[r] = true;
        picked.push_back(r);
    }
    std::sort(picked.begin(), picked.end());
    return picked;
}

CardPage cardPageAt(int position, int n)
{
    CardPage page;
    if (n <= 0)
        return page;
    page.position = std::clamp(position, 0, n - 1);
    const int k = std::min(kCardCells, n - page.position);
    for (int i = 0; i < k; ++i)
        page.positions.push_back(page.position + i);
    page.previousVisible = page.position > 0;
    page.nextVisible = page.position + k < n;
    return page;
}

CardPage randomCardPage(int n, Random& rng)
{
    CardPage page;
    page.positions = pickRandomPositions(n, kCardCells, rng);
    return page; // no current position: both page buttons hidden
}

int previousCardPosition(int position) { return std::max(0, position - kCardCells); }

int nextCardPosition(int position, int n) { return std::min(position + kCardCells, n - 1); }

QRectF cardCell(int index, double width, double height)
{
    const int c = index % kCardColumns;
    const int r = index / kCardColumns;
    const double cw = (width - kCardGap) / kCardColumns;
    const double ch = (height - kCardGap) / kCardRows;
    return QRectF(c * cw + kCardGap, r * ch + kCardGap, cw - kCardGap, ch - kCardGap);
}

int cardIndexAt(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0 || x < 0 || y < 0)
        return -1;
    const int c = static_cast<int>(std::floor(x / (width / kCardColumns)));
    const int r = static_cast<int>(std::floor(y / (height / kCardRows)));
    if (c >= kCardColumns || r >= kCardRows)
        return -1;
    return c + kCardColumns * r;
}

CellTextLayout layoutCellText(std::string_view text, double x0, double y0, double right,
                              double bottom, double charSize, double lineHeight,
                              const std::function<double(std::string_view)>& advance)
{
    CellTextLayout out;
    const std::vector<BrokenLine> lines = breakLines(text, x0, right, [&](char32_t c) {
        std::string piece;
        appendUtf8(piece, c);
        return CharWidths{charSize * sjisWidth(c), advance(piece)};
    });
    // Fewer than two character heights left: the ellipsis ends the text.
    auto full = [&](double y) { return bottom != 0 && bottom < y + 2 * charSize; };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const BrokenLine& line = lines[k];
        const double y = y0 + k * lineHeight;
        // A line ended by a line break is looked at even when empty.
        const bool more = k + 1 < lines.size();
        if ((!line.chars.empty() || more) && full(y)) {
            const double x = line.chars.empty() ? x0 : line.xs.front();
            out.pieces.push_back({x, y, kCardEllipsis});
            out.x = x0;
            out.y = y + lineHeight;
            out.cut = true;
            return out;
        }
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            std::string piece;
            appendUtf8(piece, line.chars[i]);
            out.pieces.push_back({line.xs[i], y, std::move(piece)});
        }
        out.x = line.endX;
        out.y = y;
    }
    return out;
}

QSizeF cardPictureSize(double cellWidth, double cellHeight, double pictureWidth,
                       double pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    double w = cellWidth - 4;
    double h = w * pictureHeight / pictureWidth - 2;
    if (h > cellHeight - 20) {
        h = cellHeight - 20 - 2;
        w = h * pictureWidth / pictureHeight - 4;
    }
    return QSizeF(std::max(0.0, w), std::max(0.0, h));
}

std::vector<CardRecipe> readCardRecipes(const std::string& recipePath,
                                        const std::vector<int>& recordNumbers)
{
    std::vector<CardRecipe> out;
    if (recordNumbers.empty())
        return out;
    std::vector<int> wanted = recordNumbers;
    std::sort(wanted.begin(), wanted.end());
    RecipeFileReader in(recipePath);
    RecipeRecord record;
    while (out.size() < wanted.size() && in.nextRecord(record)) {
        const int n = in.recordNumber();
        if (!std::binary_search(wanted.begin(), wanted.end(), n))
            continue;
        CardRecipe card;
        card.recordNumber = n;
        card.name = record.field(kFieldName);
        card.ingredients = record.field(kFieldIngredients);
        // Empty when the record names no picture or the file is missing.
        card.picture = ResolvePath(record.field(kFieldPicture), recipePath);
        out.push_back(std::move(card));
    }
    return out;
}

} // namespace radovaru
