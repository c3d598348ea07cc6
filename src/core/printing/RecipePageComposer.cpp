#include "core/printing/RecipePageComposer.h"

#include "core/layout/PageCanvas.h"
#include "core/layout/PageDecorations.h"
#include "core/platform/PictureFile.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/platform/Paths.h"
#include "core/recipes/RecipeRecord.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace radovaru {

namespace {

const std::string kCrLfText = "\r\n";

std::string trimBlanks(const std::string& s)
{
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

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

void dottedRuleBelow(double x1, double mid, int lineColor)
{
    const double y = CurrentY() + 0.5;
    DrawLine(-1, x1, y, mid - 2, y, lineColor);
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

void drawPictureBlock(const RecipeRecord& r, const PageSource& src, int layout, int x1, int x2, double top,
                      double h)
{
    const PrintSettings& ps = printSettings();
    const PaperSizeSpec& p = ps.paper;
    const double mid = x1 + (x2 - x1) / 2.0;
    const double areaHeight = layout == LayoutPicture1 ? (x2 - x1) / 2.0 + 3 : h;

    DrawLine(1, x1, top, x2, top, ps.lineColor);
    // The page head drawn after the first block leaves the head colour set.
    SetTextColor(ps.defaultColor);
    SetFontSize(p.defaultFontSize - 1);
    SetFontName(p.defaultFontName);
    if (layout != LayoutPicture1) {
        SetX(x1);
        SetY(CurrentY() + 1);
        PrintWrapped(field(r, kFieldName) + kCrLfText, mid - 1);
        dottedRuleBelow(x1, mid, ps.lineColor);
    }
    SetFontSize(p.dataFontSize - 1);
    SetFontName(p.dataFontName);

    auto detail = [&](const std::string& text, bool wrapped) {
        SetX(x1);
        SetY(CurrentY() + 1);
        if (wrapped)
            PrintWrapped(text + kCrLfText, mid - 1);
        else
            PrintLine(text);
        dottedRuleBelow(x1, mid, ps.lineColor);
    };
    std::string ingredient = field(r, kFieldGroup);
    if (!field(r, kFieldItem).empty())
        ingredient += "、" + field(r, kFieldItem);
    detail(ingredient, true);
    detail("目的:" + field(r, kFieldKind), false);
    detail("国籍:" + field(r, kFieldCuisine), true);
    detail("費用:" + field(r, kFieldCost), true);
    detail(pairedLine("手間:", field(r, kFieldEffort), "時間:", field(r, kFieldTime)), true);
    detail(pairedLine("ｶﾛﾘｰ:", field(r, kFieldCalories), "塩分:", field(r, kFieldSalt)), true);
    if (!field(r, kFieldSpecial).empty())
        detail("特殊:" + field(r, kFieldSpecial), true);
    detail("作者:" + field(r, kFieldAuthor), true);

    const double detailsBottom = CurrentY();
    const std::string picture = FindPictureFile(src.recipeFile, trimBlanks(field(r, kFieldPicture)));
    const LoadedPicture img = picture.empty() ? LoadedPicture{} : LoadPictureFile(picture, kPictureSharpSide);
    if (img.ok())
        drawPicture(img.image, mid, x2, top, areaHeight);
    else
        placeholderGrid(mid, x2, top, areaHeight, ps.lineColor);

    if (layout != LayoutPicture1)
        return;
    // Below the picture area; on a narrow page whose detail lines run longer
    // than the picture, below the details, so that nothing is drawn twice over.
    const double ruleY = std::max(p.dataTop + areaHeight, detailsBottom + 1);
    DrawLine(-1, x1, ruleY, mid - 2, ruleY, ps.lineColor);
    SetY(ruleY);
    SetX(x1);
    SetY(CurrentY() + 2);
    SetX(x1);
    SetY(CurrentY() + 1);
    PrintLine("【材料/分量】   ( " + field(r, kFieldServings) + "人分)");
    SetX(x1 + 2);
    PrintWrapped(field(r, kFieldIngredients) + kCrLfText, x2 - 1);
    SetX(x1);
    SetY(CurrentY() + 2);
    PrintLine("【作り方】");
    SetX(x1 + 2);
    PrintWrapped(field(r, kFieldMethod) + kCrLfText, x2 - 1);

    FillBox(1, x1, p.headTop - 0.5, x2, p.dataTop - 0.5, static_cast<int>(ps.shadeColor));
    DrawBox(1, x1, p.headTop - 0.5, x2, p.dataTop - 0.5, ps.lineColor);
    SetFontName(p.headFontName);
    SetFontSize(p.headFontSize);
    SetTextColor(ps.headColor);
    SetY(p.headTop);
    SetX(x1 + 0.5);
    PrintNoNL(field(r, kFieldName));
}

void drawRuledBand(const RecipeRecord& r, int x1, int x2)
{
    const PrintSettings& ps = printSettings();
    const PaperSizeSpec& p = ps.paper;
    DrawLine(1, x1, CurrentY(), x2, CurrentY(), ps.lineColor);
    SetFontSize(p.defaultFontSize - 1);
    SetFontName(p.defaultFontName);
    SetX(x1);
    SetY(CurrentY() + 1);
    const std::string mark = field(r, kFieldServings).empty() ? "□" : "■";
    PrintLine(mark + " " + field(r, kFieldGroup) + " " + field(r, kFieldName) + " Tel:" +
              field(r, kFieldCuisine));
    SetX(x1);
    SetFontSize(p.dataFontSize - 1);
    SetFontName(p.dataFontName);
    std::string detail;
    if (!field(r, kFieldEffort).empty())
        detail += "定休日:" + field(r, kFieldEffort);
    if (!field(r, kFieldSpecial).empty())
        detail += " 道順:" + field(r, kFieldSpecial);
    else if (!field(r, kFieldFeatures).empty())
        detail += " 住所:" + field(r, kFieldFeatures) + field(r, kFieldTips);
    PrintWrapped(trimBlanks(detail) + kCrLfText, x2 - 1);
}

} // namespace

std::string FindPictureFile(const std::string& recipeFile, const std::string& pictureName)
{
    if (trimBlanks(pictureName).empty())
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
        return 1;
    }

    double y = p.footTop + 10; // forces a new page at the first printable record
    bool drewHead = false;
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
        const double top = y - h;
        SetY(top + 0.5);
        if (layout == LayoutRuled) {
            drawRuledBand(r, x1, x2);
        } else {
            drawPictureBlock(r, source_, layout, x1, x2, top, h);
            if (layout != LayoutPicture1 && !drewHead) {
                // Drawing the same head again would only repeat the same text.
                DrawPageHead(headText(source_), x1, x2);
                drewHead = true;
            }
        }
    }
    if (in.readFailed())
        error_ = "レシピファイルを読めません: " + source_.recipeFile + " (" + in.errorString().toStdString() + ")";
    if (eof == 1 && page <= pageNo)
        lastPage_ = std::max(page, 1);

    if (layout == LayoutRuled)
        DrawPageHead(headText(source_), x1, x2);
    DrawPageFoot("", x1, x2);
    return eof;
}

} // namespace radovaru
