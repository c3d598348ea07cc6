#include "core/printing/RecipePageComposer.h"

#include "core/platform/Text.h"
#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/platform/PictureFile.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Paths.h"
#include "core/recipes/RecipeRecord.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace radovaru {

namespace {

const std::string kCrLfText = "\r\n";

// The first n characters of text followed by n blanks.
std::string padTo(const std::string& text, std::size_t n)
{
    std::u32string u = toU32(text);
    u.append(n, U' ');
    u.resize(n);
    return fromU32(u);
}

// A recipe file read line by line from any byte offset, with the offset of
// every line. Lines end with CR LF, LF or CR, as in the rest of the program.
class LineStream {
public:
    bool open(const std::string& path, long long offset)
    {
        file_.setFileName(QString::fromStdString(path));
        if (!file_.open(QIODevice::ReadOnly))
            return false;
        if (offset > 0 && !file_.seek(offset))
            return false;
        bufStart_ = offset;
        return true;
    }
    QString errorString() const { return file_.errorString(); }

    // The next line without its end; false when there is none.
    bool next(std::string& line, long long& offset)
    {
        line.clear();
        if (!ensure())
            return false;
        offset = bufStart_ + pos_;
        for (;;) {
            if (pos_ >= buf_.size() && !ensure()) {
                return true; // last line without a line end
            }
            const char ch = buf_[pos_++];
            if (ch == '\n')
                return true;
            if (ch == '\r') {
                if (ensure() && buf_[pos_] == '\n')
                    ++pos_;
                return true;
            }
            line.push_back(ch);
        }
    }
    // No more lines follow.
    bool atEnd() { return !ensure(); }
    bool readFailed() const { return failed_; }

private:
    // True when at least one unread byte is buffered.
    bool ensure()
    {
        if (pos_ < buf_.size())
            return true;
        if (eof_)
            return false;
        bufStart_ += buf_.size();
        buf_ = file_.read(1 << 16);
        pos_ = 0;
        if (buf_.isEmpty()) {
            eof_ = true;
            failed_ = file_.error() != QFileDevice::NoError;
            return false;
        }
        return true;
    }

    QFile file_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    long long bufStart_ = 0;
    bool eof_ = false;
    bool failed_ = false;
};

const std::string& field(const RecipeRecord& r, int i) { return r.field(i); }

// The head text of layouts 2 to 5.
std::string headText(const PageSource& s) { return s.appTitle + " [" + s.rangeText + "]"; }

// The effort and calorie lines: a 7-character column, then the second value.
std::string pairedLine(const std::string& label, const std::string& value, const std::string& label2,
                       const std::string& value2)
{
    std::string out = label + padTo(value, 7);
    if (!value2.empty())
        out += label2 + value2;
    return out;
}

void placeholderGrid(double mid, int x2, double top, double areaHeight, int lineColor)
{
    const double bottom = top + 2 + 4 * std::floor((areaHeight - 3) / 4);
    for (double x = x2; x >= mid; x -= 4)
        DrawLine(-1, x, top + 2, x, bottom, lineColor);
    const double left = x2 - 4 * std::floor((x2 - mid) / 4);
    for (double y = top + 2; y <= top + 2 + areaHeight - 3 + 1e-9; y += 4)
        DrawLine(-1, left, y, x2, y, lineColor);
}

// The picture inside the area right of mid, aspect ratio kept, as large as
// the area allows.
void drawPicture(const QImage& img, double mid, int x2, double top, double areaHeight)
{
    const double w = x2 - mid;
    const double h = areaHeight - 3;
    if (img.isNull() || w <= 0 || h <= 0)
        return;
    const double scale = std::min(w / img.width(), h / img.height());
    CopyPictureToCanvas(img, mid, top + 2, img.width() * scale, img.height() * scale);
}

// The smallest size a dish name is set at before it is cut: three quarters
// of its size, not below 6 pt (a size already below that stays).
double nameFloorSize(double size) { return size <= 6 ? size : std::max(6.0, size * 0.75); }

// The smallest size detail lines are set at on a small page: three
// quarters of their size, not below 3.5 pt (a size already below stays).
double detailFloorSize(double size) { return std::max(size * 0.75, std::min(size, 3.5)); }

// Space between a rule and the text of the next block.
constexpr double kRuleClearance = 0.2;
// Space above a detail line closed up on a small page (else 1 mm).
constexpr double kCloseGap = 0.3;

// One piece of a block's text, drawn in order below the piece before.
struct Piece {
    std::string text;
    double x = 0;          // left edge
    double right = 0;      // where lines break or are cut
    std::string fontName;
    double fontSize = 0;
    bool wrapped = true;   // PrintWrapped, else one line (PrintLine)
    double gap = 1;        // space above, from where the piece before left the position
    double minTop = 0;     // never higher than this
    double floorSize = 0;  // a dish name: set smaller down to this before it is cut
    int maxLines = 0;      // a wrapped dish name: at most this many lines
    bool ruleBelow = true; // the dotted rule 0.5 mm below
    bool ruleAbove = false; // the dotted rule 3 mm above (the ingredients of layout 1)
    bool detail = false;    // a detail line (layouts 2 to 4 close these up on a small page)
    bool noValue = false;   // a detail line whose fields are empty: its label alone
};

bool hasText(const std::string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n')
            continue;
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}

double lineHeightOf(const std::string& name, double size) { return currentCanvas().lineHeight({name, size}); }

// Sets the piece's font (fitted to its lines where it has a limit) and its
// left edge; the height of its lines and how many it takes.
struct PieceLines {
    double height;
    int count;
};
PieceLines setUpPiece(const Piece& p)
{
    SetFontName(p.fontName);
    SetFontSize(p.fontSize);
    SetX(p.x);
    if (p.maxLines > 0)
        SetFontSize(FittedWrapSize(p.text, p.right, p.floorSize, p.maxLines));
    const double lh = lineHeightOf(p.fontName, CurrentFontSize());
    int lines = p.wrapped ? WrappedLineCount(p.text, p.right) : 1;
    if (p.maxLines > 0)
        lines = std::min(lines, p.maxLines);
    return {lh, lines};
}

// Whether every piece with text fits above bottom, the first starting
// below cursor; measured as drawPieces draws them.
bool piecesFit(const std::vector<Piece>& pieces, double cursor, double bottom)
{
    const std::string name = CurrentFontName();
    const double size = CurrentFontSize();
    bool fits = true;
    for (const Piece& p : pieces) {
        const double top = std::max(cursor + p.gap, p.minTop);
        const auto [lh, lines] = setUpPiece(p);
        if (hasText(p.text) && top + lines * lh > bottom + 1e-6) {
            fits = false;
            break;
        }
        cursor = top + lines * lh + (p.ruleBelow ? 0.5 : 0);
    }
    SetFontName(name);
    SetFontSize(size);
    return fits;
}

// A block of layouts 2 to 4 on a small page (Mini, Card) has no room for
// all eight detail lines: the lines of empty fields go first (they hold no
// recipe text), then the lines close up, then the details are set smaller
// down to three quarters of their size. What still does not fit is cut.
void fitDetails(std::vector<Piece>& pieces, double cursor, double bottom)
{
    if (piecesFit(pieces, cursor, bottom))
        return;
    std::erase_if(pieces, [](const Piece& p) { return p.noValue; });
    if (piecesFit(pieces, cursor, bottom))
        return;
    for (Piece& p : pieces)
        if (p.detail)
            p.gap = kCloseGap;
    if (piecesFit(pieces, cursor, bottom))
        return;
    double size = 0;
    for (const Piece& p : pieces)
        if (p.detail)
            size = p.fontSize;
    const double floor = detailFloorSize(size);
    for (double s = size - 0.5; s >= floor - 1e-9; s -= 0.5) {
        for (Piece& p : pieces)
            if (p.detail)
                p.fontSize = s;
        if (piecesFit(pieces, cursor, bottom))
            return;
    }
}

// Draws the pieces while they fit above bottom. A piece that would pass it
// stops at its last whole line, which ends with "…"; when the next piece
// would not start at all, the last piece drawn ends with "…" instead.
// Nothing below that is drawn. A piece too wide for its line (a dish name,
// "目的:") is cut with "…" and the pieces below it follow. True when
// something was cut.
bool drawPieces(const std::vector<Piece>& pieces, double bottom, double ruleLeft, double ruleRight, int lineColor)
{
    auto topOf = [](const Piece& p, double cursor) { return std::max(cursor + p.gap, p.minTop); };
    bool anyCut = false;
    double cursor = CurrentY();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        const double top = topOf(p, cursor);
        SetY(top);
        const auto [lh, lines] = setUpPiece(p);
        const bool overflows = hasText(p.text) && top + lines * lh > bottom + 1e-6;
        // Whether the pieces with text below this one would not even start.
        bool nextFails = false;
        if (!overflows && k + 1 < pieces.size()) {
            const Piece& q = pieces[k + 1];
            const double qTop = topOf(q, top + lines * lh + (p.ruleBelow ? 0.5 : 0));
            if (qTop + lineHeightOf(q.fontName, q.fontSize) > bottom + 1e-6)
                for (std::size_t j = k + 1; j < pieces.size(); ++j)
                    nextFails = nextFails || hasText(pieces[j].text);
        }
        if (p.ruleAbove)
            DrawLine(-1, ruleLeft, top - 3, ruleRight, top - 3, lineColor);
        SetX(p.x);
        SetY(top);
        if (p.wrapped) {
            const double limit = p.maxLines > 0 ? std::min(bottom, top + p.maxLines * lh) : bottom;
            anyCut = PrintWrappedWithin(p.text, p.right, limit, nextFails) || anyCut;
        } else if (overflows) {
            anyCut = true;
        } else if (p.floorSize > 0) {
            anyCut = PrintFittedNoNL(p.text, p.right, p.floorSize, nextFails) || anyCut;
            PrintLine("");
        } else {
            anyCut = PrintLineWithin(p.text, p.right, bottom, nextFails) || anyCut;
        }
        if (overflows || nextFails)
            return true;
        if (p.ruleBelow) {
            const double y = CurrentY() + 0.5;
            if (y <= bottom)
                DrawLine(-1, ruleLeft, y, ruleRight, y, lineColor);
            SetY(y);
        }
        cursor = CurrentY();
    }
    return anyCut;
}

// Returns true when some of the record's text did not fit its block.
bool drawPictureBlock(const RecipeRecord& r, const PageSource& src, int layout, int x1, int x2, double top,
                      double h, double areaEnd)
{
    const PrintSettings& ps = printSettings();
    const PaperSizeSpec& p = ps.paper;
    const double mid = x1 + (x2 - x1) / 2.0;
    const double areaHeight = layout == LayoutPicture1 ? (x2 - x1) / 2.0 + 3 : h;
    // A block of layouts 2 to 4 ends where the next one begins; layout 1
    // fills the page down to the footer rule.
    const double bottom = layout == LayoutPicture1 ? areaEnd : std::min(top + h, areaEnd) - kRuleClearance;

    DrawLine(1, x1, top, x2, top, ps.lineColor);
    // The page head drawn after the first block leaves the head colour set.
    SetTextColor(ps.defaultColor);
    SetFontSize(p.defaultFontSize - 1);
    SetFontName(p.defaultFontName);

    std::vector<Piece> pieces;
    if (layout != LayoutPicture1) {
        Piece name;
        name.text = field(r, kFieldName) + kCrLfText;
        name.x = x1;
        name.right = mid - 1;
        name.fontName = p.defaultFontName;
        name.fontSize = p.defaultFontSize - 1;
        name.floorSize = nameFloorSize(name.fontSize);
        name.maxLines = 2;
        pieces.push_back(name);
    }
    auto detail = [&](const std::string& text, bool wrapped, bool noValue) {
        Piece d;
        d.detail = true;
        d.noValue = noValue;
        d.text = wrapped ? text + kCrLfText : text;
        d.x = x1;
        d.right = mid - 1;
        d.fontName = p.dataFontName;
        d.fontSize = p.dataFontSize - 1;
        d.wrapped = wrapped;
        pieces.push_back(d);
    };
    std::string ingredient = field(r, kFieldGroup);
    if (!field(r, kFieldItem).empty())
        ingredient += "、" + field(r, kFieldItem);
    auto empty = [&](int f) { return trimSpaces(field(r, f)).empty(); };
    detail(ingredient, true, trimSpaces(ingredient).empty());
    detail("目的:" + field(r, kFieldKind), false, empty(kFieldKind));
    detail("国籍:" + field(r, kFieldCuisine), true, empty(kFieldCuisine));
    detail("費用:" + field(r, kFieldCost), true, empty(kFieldCost));
    detail(pairedLine("手間:", field(r, kFieldEffort), "時間:", field(r, kFieldTime)), true,
           empty(kFieldEffort) && empty(kFieldTime));
    detail(pairedLine("ｶﾛﾘｰ:", field(r, kFieldCalories), "塩分:", field(r, kFieldSalt)), true,
           empty(kFieldCalories) && empty(kFieldSalt));
    if (!field(r, kFieldSpecial).empty())
        detail("特殊:" + field(r, kFieldSpecial), true, empty(kFieldSpecial));
    detail("作者:" + field(r, kFieldAuthor), true, empty(kFieldAuthor));

    if (layout == LayoutPicture1) {
        // Below the picture area; on a narrow page whose detail lines run
        // longer than the picture, below the details, so that nothing is
        // drawn twice over.
        auto section = [&](const std::string& text, double x, bool wrapped, double gap) {
            Piece s;
            s.text = text;
            s.x = x;
            s.right = x2 - 1;
            s.fontName = p.dataFontName;
            s.fontSize = p.dataFontSize - 1;
            s.wrapped = wrapped;
            s.gap = gap;
            s.ruleBelow = false;
            pieces.push_back(s);
        };
        section("【材料/分量】   ( " + field(r, kFieldServings) + "人分)", x1, false, 1 + 3);
        pieces.back().minTop = p.dataTop + areaHeight + 3;
        pieces.back().ruleAbove = true;
        section(field(r, kFieldIngredients) + kCrLfText, x1 + 2, true, 0);
        section("【作り方】", x1, false, 2);
        section(field(r, kFieldMethod) + kCrLfText, x1 + 2, true, 0);
    }

    const double textTop = CurrentY();
    const std::string picture = FindPictureFile(src.recipeFile, trimSpaces(field(r, kFieldPicture)));
    const LoadedPicture img = picture.empty() ? LoadedPicture{} : LoadPictureFile(picture, kPictureSharpSide);
    if (img.ok())
        drawPicture(img.image, mid, x2, top, areaHeight);
    else
        placeholderGrid(mid, x2, top, areaHeight, ps.lineColor);
    SetY(textTop);
    if (layout != LayoutPicture1)
        fitDetails(pieces, textTop, bottom);
    bool cut = drawPieces(pieces, bottom, x1, mid - 2, ps.lineColor);

    if (layout != LayoutPicture1)
        return cut;
    FillBox(1, x1, p.headTop - 0.5, x2, p.dataTop - 0.5, static_cast<int>(ps.shadeColor));
    DrawBox(1, x1, p.headTop - 0.5, x2, p.dataTop - 0.5, ps.lineColor);
    SetFontName(p.headFontName);
    SetFontSize(p.headFontSize);
    SetTextColor(ps.headColor);
    SetY(p.headTop);
    SetX(x1 + 0.5);
    cut = PrintFittedNoNL(field(r, kFieldName), x2 - 0.5, nameFloorSize(p.headFontSize)) || cut;
    return cut;
}

// Returns true when some of the record's text did not fit its band.
bool drawRuledBand(const RecipeRecord& r, int x1, int x2, double bottom)
{
    const PrintSettings& ps = printSettings();
    const PaperSizeSpec& p = ps.paper;
    DrawLine(1, x1, CurrentY(), x2, CurrentY(), ps.lineColor);
    const std::string mark = field(r, kFieldServings).empty() ? "□" : "■";
    Piece head;
    head.text = mark + " " + field(r, kFieldGroup) + " " + field(r, kFieldName) + " Tel:" + field(r, kFieldCuisine);
    head.x = x1;
    head.right = x2 - 1;
    head.fontName = p.defaultFontName;
    head.fontSize = p.defaultFontSize - 1;
    head.wrapped = false;
    head.floorSize = nameFloorSize(head.fontSize);
    head.ruleBelow = false;
    std::string detail;
    if (!field(r, kFieldEffort).empty())
        detail += "定休日:" + field(r, kFieldEffort);
    if (!field(r, kFieldSpecial).empty())
        detail += " 道順:" + field(r, kFieldSpecial);
    else if (!field(r, kFieldFeatures).empty())
        detail += " 住所:" + field(r, kFieldFeatures) + field(r, kFieldTips);
    Piece rest;
    rest.text = trimSpaces(detail) + kCrLfText;
    rest.x = x1;
    rest.right = x2 - 1;
    rest.fontName = p.dataFontName;
    rest.fontSize = p.dataFontSize - 1;
    rest.gap = 0;
    rest.ruleBelow = false;
    return drawPieces({head, rest}, bottom, x1, x2, ps.lineColor);
}

} // namespace

std::string FindPictureFile(const std::string& recipeFile, const std::string& pictureName)
{
    if (trimSpaces(pictureName).empty())
        return {};
    const std::string path = ResolvePath(pictureName, recipeFile);
    // Only regular files: a device or a pipe named as a picture must not hang a run.
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile())
        return {};
    return path;
}

double recipeBlockHeight(int layout)
{
    const PaperSizeSpec& p = printSettings().paper;
    if (layout == LayoutRuled)
        return 2 * HalfCharWidth(p.dataFontSize - 1) * 4 + 1;
    const int perPage = layout >= LayoutPicture1 && layout <= LayoutPicture4 ? layout : 1;
    return double(p.footTop - p.dataTop) / perPage - 1;
}

RecipePageComposer::RecipePageComposer(PageSource source) : source_(std::move(source)) {}

void RecipePageComposer::validateIndex(int layout)
{
    const QFileInfo fi(QString::fromStdString(source_.recipeFile));
    const long long size = fi.exists() ? fi.size() : -1;
    const QDateTime modified = fi.exists() ? fi.lastModified() : QDateTime();
    if (layout != indexLayout_ || size != indexSize_ || modified != indexModified_) {
        pageStarts_.clear();
        lastPage_ = 0;
        indexLayout_ = layout;
        indexSize_ = size;
        indexModified_ = modified;
    }
}

int RecipePageComposer::scanPage(int layout, int pageNo, const RecordVisitor& visit)
{
    const PaperSizeSpec& p = printSettings().paper;
    validateIndex(layout);
    const double h = recipeBlockHeight(layout);

    // Start from the nearest known page start at or before the wanted page.
    long long offset = 0;
    int counter = 1;
    int page = 0;
    int pending = source_.startRecord;
    int known = std::min<int>(pageNo, static_cast<int>(pageStarts_.size()));
    if (lastPage_ > 0 && pageNo > lastPage_)
        known = std::min(known, lastPage_);
    if (known >= 1) {
        offset = pageStarts_[known - 1].offset;
        counter = pageStarts_[known - 1].recordNumber;
        page = known - 1;
        pending = 0; // the start record opened page 1
    }

    LineStream in;
    if (!in.open(source_.recipeFile, offset)) {
        error_ = "レシピファイルを読めません: " + source_.recipeFile + " (" + in.errorString().toStdString() + ")";
        return -1;
    }

    double y = p.footTop + 10; // forces a new page at the first printable record
    int eof = 1;
    std::string raw;
    long long lineOffset = 0;
    RecipeRecord r;
    while (in.next(raw, lineOffset)) {
        ++linesRead_;
        eof = in.atEnd() ? 1 : 0;
        if (isHeaderLine(raw))
            continue;
        const int number = counter++;
        if (number == 1)
            continue; // the column header line
        SplitRecordLine(decodeCp932(raw), r);
        bool printable = !r.noPrint();
        if (pending != 0) {
            if (number == pending)
                pending = 0;
            else
                printable = false;
        }
        if (!printable)
            continue;
        y += h;
        if (p.footTop <= y) {
            ++page;
            y = p.dataTop + 1 + h;
            if (page > static_cast<int>(pageStarts_.size()))
                pageStarts_.push_back({lineOffset, number});
        }
        if (page > pageNo) {
            eof = 0; // the page-opening record of the next page is not this page's
            break;
        }
        if (page != pageNo)
            continue;
        visit(r, number, y - h);
    }
    if (in.readFailed())
        error_ = "レシピファイルを読めません: " + source_.recipeFile + " (" + in.errorString().toStdString() + ")";
    if (eof == 1 && page <= pageNo)
        lastPage_ = std::max(page, 1);
    return eof;
}

int RecipePageComposer::PrintRecipePage(int layout, int pageNo, int x1, int x2)
{
    const PrintSettings& ps = printSettings();
    const PaperSizeSpec& p = ps.paper;
    error_.clear();

    SetCanvasScale(6);
    int cursor = 0;
    DrawOnePointPicture(cursor, x1, x2);
    SetTextColor(ps.defaultColor);
    SetFontName(p.defaultFontName);
    SetFontSize(p.defaultFontSize);

    const double h = recipeBlockHeight(layout);
    // Text ends at the footer rule, and never below the page or the sheet.
    const double areaEnd =
        std::min({double(p.footTop), double(p.pageHeight), currentCanvas().heightMm()}) - kRuleClearance;

    bool drewHead = false;
    const int eof = scanPage(layout, pageNo, [&](const RecipeRecord& r, int number, double top) {
        SetY(top + 0.5);
        bool cut = false;
        if (layout == LayoutRuled) {
            // The band ends at the rule of the next one.
            cut = drawRuledBand(r, x1, x2, std::min(top + h + 0.5, areaEnd) - kRuleClearance);
        } else {
            cut = drawPictureBlock(r, source_, layout, x1, x2, top, h, areaEnd);
            if (layout != LayoutPicture1 && !drewHead) {
                // Drawing the same head again would only repeat the same text.
                DrawPageHead(headText(source_), x1, x2);
                drewHead = true;
            }
        }
        if (cut && cutSeen_.insert({number, pageNo}).second)
            cuts_.push_back({pageNo, number, field(r, kFieldName)});
    });
    if (eof < 0)
        return 1;

    if (layout == LayoutRuled)
        DrawPageHead(headText(source_), x1, x2);
    DrawPageFoot("", x1, x2);
    return eof;
}

int RecipePageComposer::RecipesOnPage(int layout, int pageNo, std::vector<std::string>& names)
{
    error_.clear();
    names.clear();
    const int eof = scanPage(layout, pageNo, [&](const RecipeRecord& r, int, double) {
        names.push_back(field(r, kFieldName));
    });
    return eof < 0 ? 1 : eof;
}

} // namespace radovaru
