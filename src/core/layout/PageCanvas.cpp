#include "core/layout/PageCanvas.h"

#include "core/layout/LineBreak.h"

#include "core/platform/PictureFile.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/base/ProgramGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>

#include <array>
#include <cmath>
#include <limits>

namespace radovaru {

namespace {

constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr std::array<int, 18> kColourTable = {
    rgb(0, 0, 0),       rgb(0, 0, 255),     rgb(0, 255, 0),    rgb(0, 255, 255),   rgb(255, 0, 0),
    rgb(255, 0, 255),   rgb(255, 255, 0),   rgb(140, 140, 140), rgb(128, 64, 0),   rgb(0, 208, 208),
    rgb(255, 191, 213), rgb(243, 199, 105), rgb(233, 238, 15), rgb(49, 187, 34),   rgb(0, 0, 128),
    rgb(100, 100, 100), rgb(64, 128, 128),  rgb(52, 139, 52),
};
constexpr std::array<int, 6> kRainbow = {
    rgb(240, 80, 80), rgb(255, 255, 0), rgb(80, 240, 80), rgb(80, 230, 230), rgb(80, 80, 240), rgb(167, 80, 254),
};
constexpr std::array<int, 9> kPastel = {
    rgb(255, 204, 153), rgb(255, 255, 102), rgb(204, 255, 153), rgb(153, 255, 153), rgb(153, 255, 255),
    rgb(153, 204, 255), rgb(204, 204, 255), rgb(204, 153, 255), rgb(255, 153, 255),
};

int rainbowStep = 0;
int pastelStep = 0;
int lineColour = 0;

PageCanvas* printerCanvas_ = nullptr;
PageCanvas* previewCanvas_ = nullptr;
int outputTarget_ = OUTPUT_PRINTER;
std::function<void(PageCanvas&)> previewCallback_;

PageCanvas& scratchCanvas(int target)
{
    static RecordingCanvas printer(OUTPUT_PRINTER);
    static RecordingCanvas preview(OUTPUT_PREVIEW);
    RecordingCanvas& c = target == OUTPUT_PREVIEW ? preview : printer;
    c.primitives.clear(); // a scratch canvas never grows without bound
    return c;
}

// Thicker lines for the rainbow colour and for the "太め" line style.
bool thickLines(int colour) { return colour == COLOR_RAINBOW || printSettings().lineStyle == 1; }

void newLine(PageCanvas& c)
{
    c.y += c.lineHeight(c.font);
    c.x = 0;
}

void printText(PageCanvas& c, const std::string& text)
{
    if (!text.empty()) {
        c.x += c.drawText({c.x, c.y}, text, c.font, c.textColour, 0);
        c.sheetHasDrawing = true;
    }
    c.pageHasContent = true;
}

} // namespace

// ---- RecordingCanvas -------------------------------------------------------------

std::vector<CanvasPrimitive> RecordingCanvas::ofKind(CanvasPrimitive::Kind k) const
{
    std::vector<CanvasPrimitive> out;
    for (const auto& p : primitives)
        if (p.kind == k)
            out.push_back(p);
    return out;
}

std::string RecordingCanvas::allText() const
{
    std::string out;
    for (const auto& p : primitives)
        if (p.kind == CanvasPrimitive::Kind::Text)
            out += p.text;
    return out;
}

CanvasPrimitive& RecordingCanvas::record(CanvasPrimitive::Kind kind, int widthPx, int colour)
{
    CanvasPrimitive& p = primitives.emplace_back();
    p.kind = kind;
    p.width = widthPx;
    p.colour = colour;
    return p;
}

void RecordingCanvas::drawLine(QPointF a, QPointF b, int widthPx, int colour)
{
    CanvasPrimitive& p = record(CanvasPrimitive::Kind::Line, widthPx, colour);
    p.p1 = a;
    p.p2 = b;
}

void RecordingCanvas::drawPoint(QPointF at, int widthPx, int colour)
{
    record(CanvasPrimitive::Kind::Point, widthPx, colour).p1 = at;
}

void RecordingCanvas::drawCircle(QPointF centre, double radius, int widthPx, int colour)
{
    CanvasPrimitive& p = record(CanvasPrimitive::Kind::Circle, widthPx, colour);
    p.p1 = centre;
    p.radius = radius;
}

void RecordingCanvas::drawBox(const QRectF& r, int widthPx, int colour)
{
    record(CanvasPrimitive::Kind::Box, widthPx, colour).rect = r;
}

void RecordingCanvas::fillBox(const QRectF& r, int colour)
{
    record(CanvasPrimitive::Kind::FilledBox, 1, colour).rect = r;
}

double RecordingCanvas::drawText(QPointF topLeft, const std::string& text, const CanvasFont& f, int colour,
                                 double angle)
{
    CanvasPrimitive& p = record(CanvasPrimitive::Kind::Text, 1, colour);
    p.p1 = topLeft;
    p.text = text;
    p.font = f;
    p.angle = angle;
    return textWidth(text, f);
}

double RecordingCanvas::textWidth(const std::string& text, const CanvasFont& f)
{
    return sjisWidth(text) * HalfCharWidth(f.points);
}

double RecordingCanvas::lineHeight(const CanvasFont& f)
{
    return lineHeightFor ? lineHeightFor(f.points) : f.points * 25.4 / 72.0;
}

void RecordingCanvas::drawPicture(const QImage& image, const QRectF& target, const QRect& source)
{
    CanvasPrimitive& p = record(CanvasPrimitive::Kind::Picture);
    p.rect = target;
    p.pictureSize = source.size();
}

void RecordingCanvas::beginPage(bool newSheet)
{
    if (isPreview()) {
        record(CanvasPrimitive::Kind::Clear);
        return;
    }
    if (!jobOpen_) {
        jobOpen_ = true;
        ++sheetsStarted;
    } else if (newSheet) {
        record(CanvasPrimitive::Kind::NewSheet);
        ++sheetsStarted;
    }
}

void RecordingCanvas::endJob()
{
    record(CanvasPrimitive::Kind::EndJob);
    ++jobsEnded;
    jobOpen_ = false;
}

void RecordingCanvas::showPage() { ++pagesShown; }

// ---- selection ---------------------------------------------------------------------

void setPrinterCanvas(PageCanvas* canvas) { printerCanvas_ = canvas; }
void setPreviewCanvas(PageCanvas* canvas) { previewCanvas_ = canvas; }
int OutputTarget() { return outputTarget_; }
void SetOutputTarget(int target) { outputTarget_ = target == OUTPUT_PREVIEW ? OUTPUT_PREVIEW : OUTPUT_PRINTER; }

PageCanvas& currentCanvas()
{
    PageCanvas* c = outputTarget_ == OUTPUT_PREVIEW ? previewCanvas_ : printerCanvas_;
    return c ? *c : scratchCanvas(outputTarget_);
}

void setPreviewWindowCallback(std::function<void(PageCanvas&)> callback) { previewCallback_ = std::move(callback); }

// ---- page control ----------------------------------------------------------------------

void SetX(double x) { currentCanvas().x = x; }
void SetY(double y) { currentCanvas().y = y; }
double CurrentX() { return currentCanvas().x; }
double CurrentY() { return currentCanvas().y; }

double SheetWidth() { return currentCanvas().widthMm() - 0.5 + printSettings().extraPaperWidth; }

void SetCanvasScale(double unit)
{
    PageCanvas& c = currentCanvas();
    if (!c.isPreview())
        c.unit = unit;
}

void StartPage()
{
    PageCanvas& c = currentCanvas();
    c.pageHasContent = false;
    if (c.isPreview()) {
        c.beginPage(false);
    } else {
        c.unit = 6;
        // A new sheet only when the current one holds something, so that a
        // page never lands on a sheet that is already printed and no empty
        // sheet comes out after a finished job.
        const bool newSheet = c.sheetHasDrawing;
        c.beginPage(newSheet);
        if (newSheet)
            c.x = c.y = 0;
    }
    c.sheetHasDrawing = false;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void EndPage()
{
    PageCanvas& c = currentCanvas();
    if (!c.isPreview()) {
        if (programGlobals().endJobPerPage == 1) {
            c.endJob();
            c.x = c.y = 0;
            c.sheetHasDrawing = false;
        }
        return;
    }
    if (c.pageHasContent) {
        c.showPage();
        if (previewCallback_)
            previewCallback_(c);
    }
}

void EndPrintJob()
{
    PageCanvas& c = currentCanvas();
    if (c.isPreview() || programGlobals().endJobPerPage != 0)
        return;
    c.endJob();
    c.x = c.y = 0;
    c.sheetHasDrawing = false;
}

// ---- colours and drawing -------------------------------------------------------------------

int ColorFromIndex(int c)
{
    if (c == COLOR_RAINBOW) {
        if (rainbowStep >= 6)
            rainbowStep = 0;
        ++rainbowStep;
        return kRainbow[rainbowStep - 1];
    }
    if (c == COLOR_PASTEL) {
        if (pastelStep >= 9)
            pastelStep = 0;
        ++pastelStep;
        return kPastel[pastelStep - 1];
    }
    if (c >= 0 && c < int(kColourTable.size()))
        return kColourTable[c];
    if (c >= -6 && c <= -1)
        return kRainbow[-c - 1];
    return c;
}

int lastLineColour() { return lineColour; }

void resetColourState()
{
    rainbowStep = 0;
    pastelStep = 0;
    lineColour = 0;
}

void DrawLine(int style, double x1, double y1, double x2, double y2, int colour)
{
    PageCanvas& c = currentCanvas();
    c.lineWidth = 1;
    if (colour != COLOR_SAME)
        lineColour = ColorFromIndex(colour);
    const bool thick = thickLines(colour);
    if (style >= 1 && style <= 9) {
        if (style == 1 && thick)
            style = 2;
        c.lineWidth = style;
        c.drawLine({x1, y1}, {x2, y2}, style, lineColour);
        c.sheetHasDrawing = true;
        c.x = x2;
        c.y = y2;
        return;
    }
    if (style != -1)
        return;

    c.lineWidth = thick ? 2 : 1;
    const bool vertical = x1 == x2;
    const double from = vertical ? y1 : x1;
    const double to = vertical ? y2 : x2;
    const int ls = printSettings().lineStyle;
    const bool circles = !(ls == 0 || ls == 1);
    const double step = circles ? 1.0 : 0.4;
    const double radius = c.dotCircleRadius();
    // Positions from the start by whole steps, so that the last dot lands on
    // the end point instead of drifting past it.
    bool any = false;
    QPointF last;
    for (long k = 0;; ++k) {
        const double v = from + k * step;
        if (v > to + 1e-9)
            break;
        const QPointF at = vertical ? QPointF(x1, v) : QPointF(v, y1);
        if (circles)
            c.drawCircle(at, radius, c.lineWidth, lineColour);
        else
            c.drawPoint(at, c.lineWidth, lineColour);
        last = at;
        any = true;
    }
    if (any) {
        c.sheetHasDrawing = true;
        c.x = last.x();
        c.y = last.y();
    }
}

void DrawBox(int style, double x1, double y1, double x2, double y2, int colour)
{
    PageCanvas& c = currentCanvas();
    if (colour == COLOR_RAINBOW && style == 1)
        style = 2;
    if (colour != COLOR_SAME)
        lineColour = ColorFromIndex(colour);
    if (style >= 1 && style <= 9)
        c.lineWidth = style;
    c.drawBox(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), c.lineWidth, lineColour);
    c.sheetHasDrawing = true;
    c.x = x2;
    c.y = y2;
}

void FillBox(int, double x1, double y1, double x2, double y2, int colour)
{
    PageCanvas& c = currentCanvas();
    c.lineWidth = 1;
    c.fillBox(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), ColorFromIndex(colour));
    c.sheetHasDrawing = true;
    c.x = x2;
    c.y = y2;
}

void DrawCircle(double x, double y, double radius, int colour)
{
    PageCanvas& c = currentCanvas();
    c.drawCircle({x, y}, radius, c.lineWidth, ColorFromIndex(colour));
    c.sheetHasDrawing = true;
}

void CopyPictureToCanvas(const QImage& holder, double x, double y, double width, double height)
{
    if (holder.isNull() || width <= 0 || height <= 0)
        return;
    PageCanvas& c = currentCanvas();
    c.drawPicture(holder, QRectF(x, y, width, height), holder.rect());
    c.sheetHasDrawing = true;
}

// ---- text -------------------------------------------------------------------------------------

double HalfCharWidth(double size) { return size / 5.67; }
void SetFontName(const std::string& name) { currentCanvas().font.name = name; }
void SetFontSize(double size) { currentCanvas().font.points = size; }
double CurrentFontSize() { return currentCanvas().font.points; }
std::string CurrentFontName() { return currentCanvas().font.name; }
void SetTextColor(int colour) { currentCanvas().textColour = ColorFromIndex(colour); }

void PrintNoNL(const std::string& text) { printText(currentCanvas(), text); }

void PrintLine(const std::string& text)
{
    PageCanvas& c = currentCanvas();
    printText(c, text);
    newLine(c);
}

namespace {

// A wrapped text broken into lines by the width model, before drawing.
using WrappedLine = BrokenLine;

// The larger of the modelled width and the font's own advance: the model
// decides the breaks, but a proportional glyph wider than its model ("W" in
// a P font) must not push the line past its limit either. The font's
// advance counts only where it clearly exceeds the model, so fixed-pitch
// fonts (one em against 2 x size / 5.67) break exactly as modelled.
double fitWidth(double modelled, double real) { return real > modelled + 0.05 ? real : modelled; }

double charAdvance(PageCanvas& c, char32_t ch)
{
    std::string one;
    appendUtf8(one, ch);
    return c.textWidth(one, c.font);
}

std::vector<WrappedLine> wrapLines(PageCanvas& c, const std::string& text, double rightLimit, double& endX)
{
    const double w = HalfCharWidth(c.font.points);
    std::vector<WrappedLine> lines = breakLines(text, c.x, rightLimit, [&](char32_t ch) {
        const double advance = charAdvance(c, ch);
        return CharWidths{fitWidth(w * sjisWidth(ch), advance), advance};
    });
    endX = lines.back().endX;
    return lines;
}

// Whether a line whose cells start at top stays above bottom.
bool lineFits(double top, double height, double bottom) { return top + height <= bottom + 1e-6; }

// Ends a line with the cut mark: drops characters from its end until the
// mark fits before rightLimit.
void endWithCutMark(PageCanvas& c, WrappedLine& line, double x0, double rightLimit)
{
    const double markModel = HalfCharWidth(c.font.points) * sjisWidth(std::string_view(kCutMark));
    const double mark = fitWidth(markModel, c.textWidth(kCutMark, c.font));
    while (!line.chars.empty() && line.endX + mark > rightLimit + 1e-9) {
        line.endX = line.xs.back(); // where the dropped character began
        line.chars.pop_back();
        line.xs.pop_back();
    }
    if (line.endX + mark > rightLimit + 1e-9 && line.chars.empty())
        return; // a column narrower than the mark: the line stays empty
    line.chars += U'…';
    line.xs.push_back(line.endX);
    line.endX += mark;
}

void drawLine(PageCanvas& c, const WrappedLine& line, double y)
{
    for (std::size_t k = 0; k < line.chars.size(); ++k) {
        std::string one;
        appendUtf8(one, line.chars[k]);
        c.drawText({line.xs[k], y}, one, c.font, c.textColour, 0);
        c.sheetHasDrawing = true;
    }
}

// One line, not wrapped: cut with the mark when it passes rightLimit.
bool fitOneLine(PageCanvas& c, const std::string& text, double rightLimit, bool markEnd, std::string& out)
{
    const double model = HalfCharWidth(c.font.points) * sjisWidth(text);
    if (!markEnd && c.x + fitWidth(model, c.textWidth(text, c.font)) <= rightLimit + 1e-9) {
        out = text;
        return false;
    }
    WrappedLine line;
    line.endX = c.x;
    for (char32_t ch : toU32(text)) {
        line.xs.push_back(line.endX);
        line.chars.push_back(ch);
        line.endX += charAdvance(c, ch);
    }
    endWithCutMark(c, line, c.x, rightLimit);
    out = fromU32(line.chars);
    return true;
}

} // namespace

bool PrintWrappedWithin(const std::string& text, double rightLimit, double bottom, bool markEnd)
{
    PageCanvas& c = currentCanvas();
    const double x0 = c.x;
    const double y0 = c.y;
    double endX = x0;
    std::vector<WrappedLine> lines = wrapLines(c, text, rightLimit, endX);
    const double lh = c.lineHeight(c.font);
    c.pageHasContent = true;

    std::size_t lastWithText = 0;
    bool anyText = false;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (!lines[k].chars.empty()) {
            lastWithText = k;
            anyText = true;
        }
    std::size_t fitting = 0;
    while (fitting < lines.size() && lineFits(y0 + fitting * lh, lh, bottom))
        ++fitting;
    const bool cut = anyText && lastWithText >= fitting;
    if (!cut && !markEnd) {
        for (std::size_t k = 0; k < lines.size(); ++k)
            drawLine(c, lines[k], y0 + k * lh);
        c.y = y0 + (lines.size() - 1) * lh;
        c.x = endX;
        return false;
    }
    // Up to the last whole line (the last line with text when only marking
    // the end), which ends with the cut mark.
    std::size_t shown = cut ? fitting : lastWithText + 1;
    for (std::size_t k = 0; k < shown; ++k) {
        if (k + 1 == shown)
            endWithCutMark(c, lines[k], x0, rightLimit);
        drawLine(c, lines[k], y0 + k * lh);
    }
    c.y = y0 + shown * lh;
    c.x = x0;
    return true;
}

void PrintWrapped(const std::string& text, double rightLimit)
{
    PrintWrappedWithin(text, rightLimit, std::numeric_limits<double>::infinity());
}

int WrappedLineCount(const std::string& text, double rightLimit)
{
    PageCanvas& c = currentCanvas();
    double endX = 0;
    const std::vector<WrappedLine> lines = wrapLines(c, text, rightLimit, endX);
    // A text ending with a line break ends at the start of the line below.
    int n = static_cast<int>(lines.size());
    if (n > 1 && lines.back().chars.empty())
        --n;
    return n;
}

bool PrintLineWithin(const std::string& text, double rightLimit, double bottom, bool markEnd)
{
    PageCanvas& c = currentCanvas();
    const double lh = c.lineHeight(c.font);
    if (!lineFits(c.y, lh, bottom)) {
        c.pageHasContent = true;
        newLine(c);
        return !text.empty();
    }
    std::string shown;
    const bool cut = fitOneLine(c, text, rightLimit, markEnd, shown);
    printText(c, shown);
    newLine(c);
    return cut;
}

bool PrintFittedNoNL(const std::string& text, double rightLimit, double floorSize, bool markEnd)
{
    PageCanvas& c = currentCanvas();
    const double size = c.font.points;
    // Marked, the text must leave room for the mark after it.
    const std::string full = markEnd ? text + kCutMark : text;
    const double model1 = HalfCharWidth(1) * sjisWidth(full);
    for (double s = size;; s -= 0.5) {
        c.font.points = s;
        if (c.x + fitWidth(model1 * s, c.textWidth(full, c.font)) <= rightLimit + 1e-9) {
            printText(c, full);
            c.font.points = size;
            return markEnd;
        }
        if (s - 0.5 < floorSize - 1e-9)
            break;
    }
    c.font.points = std::min(size, floorSize);
    std::string shown;
    fitOneLine(c, text, rightLimit, true, shown);
    printText(c, shown);
    c.font.points = size;
    return true;
}

double FittedWrapSize(const std::string& text, double rightLimit, double floorSize, int maxLines)
{
    PageCanvas& c = currentCanvas();
    const double size = c.font.points;
    double s = size;
    for (;; s -= 0.5) {
        c.font.points = s;
        if (WrappedLineCount(text, rightLimit) <= maxLines || s - 0.5 < floorSize - 1e-9)
            break;
    }
    c.font.points = size;
    return s;
}

std::vector<std::string> fontListEntries(const std::vector<std::string>& installed)
{
    std::vector<std::string> list = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝",
                                     "-------------------"};
    for (const auto& name : installed) {
        if (name.empty() || name[0] == '@')
            continue;
        bool fixed = false;
        for (int i = 0; i < 4; ++i)
            fixed = fixed || name == list[i];
        if (!fixed)
            list.push_back(name);
    }
    return list;
}

void FillFontList(std::vector<std::string>& list)
{
    std::vector<std::string> installed;
    for (const QString& family : QFontDatabase::families())
        installed.push_back(family.toStdString());
    list = fontListEntries(installed);
}

} // namespace radovaru
