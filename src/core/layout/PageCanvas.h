#pragma once
// The drawing target of every printed and previewed page. Coordinates are
// millimetres from the top-left corner of the printable area; colours are the
// colour indices or RGB values (red in the low byte) of the print settings.
//
// A PageCanvas keeps the page state (position, line width, font, text colour,
// whether text was printed) and turns the page rules into a few device
// primitives. Two kinds stand behind it: PainterCanvas (QPainter onto a
// printer or a preview image) and RecordingCanvas (keeps every primitive, for
// tests). The free functions below act on the canvas that OutputTarget picks.

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <string>
#include <vector>

namespace radovaru {

// Colour values with a meaning of their own.
constexpr int COLOR_SAME = -1;    // DrawLine/DrawBox: keep the last line colour
constexpr int COLOR_RAINBOW = 18; // next colour of the rainbow cycle
constexpr int COLOR_PASTEL = 19;  // next colour of the pastel cycle

// Output targets.
constexpr int OUTPUT_PRINTER = 0;
constexpr int OUTPUT_PREVIEW = 1;

struct CanvasFont {
    std::string name;
    double points = 9;
    bool operator==(const CanvasFont&) const = default;
};

// What reaches the device. Widths are device pixels of the page rules: the
// painter canvas draws n pixels as n dots of a 600 dpi device.
struct CanvasPrimitive {
    enum class Kind { Line, Point, Circle, Box, FilledBox, Text, Picture, NewSheet, EndJob, Clear };
    Kind kind = Kind::Line;
    QPointF p1, p2;        // line ends; point/circle centre in p1; text top-left in p1
    QRectF rect;           // box, filled box, picture destination
    double radius = 0;     // circle
    int width = 1;         // line width in pixels (lines, points, circles, boxes)
    int colour = 0;        // RGB, red in the low byte
    std::string text;      // text
    CanvasFont font;       // text
    double angle = 0;      // text, degrees counter-clockwise
    QSize pictureSize;     // picture: the source size in pixels
    bool operator==(const CanvasPrimitive&) const = default;
};

class PageCanvas {
public:
    explicit PageCanvas(int target) : target_(target) {}
    virtual ~PageCanvas() = default;
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    int target() const { return target_; }
    bool isPreview() const { return target_ == OUTPUT_PREVIEW; }

    // ---- device side -------------------------------------------------------
    // Size of the drawable area in mm.
    virtual double widthMm() const = 0;
    virtual double heightMm() const = 0;
    virtual void drawLine(QPointF a, QPointF b, int widthPx, int rgb) = 0;
    virtual void drawPoint(QPointF p, int widthPx, int rgb) = 0;
    virtual void drawCircle(QPointF centre, double radius, int widthPx, int rgb) = 0;
    virtual void drawBox(const QRectF& r, int widthPx, int rgb) = 0;
    virtual void fillBox(const QRectF& r, int rgb) = 0;
    // Draws text with the top of its character cells at topLeft.y(), turned
    // by angle degrees counter-clockwise around topLeft. Returns the advance
    // width in mm (along the text's direction).
    virtual double drawText(QPointF topLeft, const std::string& text, const CanvasFont& font, int rgb,
                            double angle) = 0;
    // Advance width of text in mm, without drawing.
    virtual double textWidth(const std::string& text, const CanvasFont& font) = 0;
    // The line advance in mm: the point size for the four standard font
    // names, else the full cell height plus external leading as the device
    // reports it.
    virtual double lineHeight(const CanvasFont& font) = 0;
    virtual void drawPicture(const QImage& image, const QRectF& target, const QRect& source) = 0;
    // Printer: opens a page (a new job when none is open); newSheet asks for a
    // new sheet in the open job. Preview: clears the picture.
    virtual void beginPage(bool newSheet) = 0;
    // Printer: ends the print job (the pages print now).
    virtual void endJob() = 0;
    // Preview: hands the finished page to the preview window.
    virtual void showPage() = 0;
    // Radius of the dots of a circle-dotted line.
    virtual double dotCircleRadius() const { return isPreview() ? 0.2 : 0.1; }

    // ---- page state ----------------------------------------------------------
    double x = 0, y = 0;
    int lineWidth = 1;
    CanvasFont font{"ＭＳ ゴシック", 9};
    int textColour = 0;
    bool pageHasContent = false;
    // Something was drawn on the current printer sheet since it began.
    bool sheetHasDrawing = false;
    double unit = 6; // coordinate unit of the printer canvas (6 = mm)

private:
    int target_;
};

// Records every primitive; text metrics follow the width model (advance =
// Shift-JIS width x HalfCharWidth), line height = the em size unless set.
class RecordingCanvas : public PageCanvas {
public:
    explicit RecordingCanvas(int target = OUTPUT_PRINTER, double widthMm = 200, double heightMm = 290)
        : PageCanvas(target), width_(widthMm), height_(heightMm)
    {
    }
    std::vector<CanvasPrimitive> primitives;
    // Line height in mm for a font size in points; default: the em size.
    std::function<double(double points)> lineHeightFor;
    int jobsEnded = 0;
    int pagesShown = 0;
    int sheetsStarted = 0; // beginPage calls that opened a new sheet or job

    std::vector<CanvasPrimitive> ofKind(CanvasPrimitive::Kind k) const;
    // Concatenated text of all text primitives.
    std::string allText() const;

    double widthMm() const override { return width_; }
    double heightMm() const override { return height_; }
    void drawLine(QPointF a, QPointF b, int widthPx, int rgb) override;
    void drawPoint(QPointF p, int widthPx, int rgb) override;
    void drawCircle(QPointF centre, double radius, int widthPx, int rgb) override;
    void drawBox(const QRectF& r, int widthPx, int rgb) override;
    void fillBox(const QRectF& r, int rgb) override;
    double drawText(QPointF topLeft, const std::string& text, const CanvasFont& font, int rgb,
                    double angle) override;
    double textWidth(const std::string& text, const CanvasFont& font) override;
    double lineHeight(const CanvasFont& font) override;
    void drawPicture(const QImage& image, const QRectF& target, const QRect& source) override;
    void beginPage(bool newSheet) override;
    void endJob() override;
    void showPage() override;

private:
    // Appends a primitive of that kind; the caller fills in the rest.
    CanvasPrimitive& record(CanvasPrimitive::Kind kind, int widthPx = 1, int colour = 0);
    double width_, height_;
    bool jobOpen_ = false;
};

// ---- canvas selection -----------------------------------------------------------
// The canvases are owned by whoever creates them (the print run, the preview
// window); a target without a canvas draws into a scratch recording canvas.
void setPrinterCanvas(PageCanvas* canvas);
void setPreviewCanvas(PageCanvas* canvas);
int OutputTarget();
void SetOutputTarget(int target);
// The canvas that OutputTarget selects.
PageCanvas& currentCanvas();

// Called by EndPage on the preview for a page with content, after the canvas
// finished drawing: shows the preview window modally and returns when the
// user continues. Set by the preview window.
void setPreviewWindowCallback(std::function<void(PageCanvas&)> callback);

// ---- page control ----------------------------------------------------------------
void SetX(double x);
void SetY(double y);
double CurrentX();
double CurrentY();
// Canvas width minus 0.5, plus the extra paper width of the print settings.
double SheetWidth();
void SetCanvasScale(double unit);
void StartPage();
void EndPage();
void EndPrintJob();

// ---- colours and drawing -----------------------------------------------------------
// RGB (red in the low byte) of a colour index or RGB value. The rainbow and
// pastel values advance their program-wide cycle on every call.
int ColorFromIndex(int colour);
// The colour last resolved by DrawLine or DrawBox.
int lastLineColour();
// Restarts the cycles and the line colour (tests only; the program never does).
void resetColourState();

void DrawLine(int style, double x1, double y1, double x2, double y2, int colour);
void DrawBox(int style, double x1, double y1, double x2, double y2, int colour);
void FillBox(int style, double x1, double y1, double x2, double y2, int colour);
void DrawCircle(double x, double y, double radius, int colour);
// Copies the whole picture, stretched, onto the mm rectangle.
void CopyPictureToCanvas(const QImage& holder, double x, double y, double width, double height);

// ---- text ----------------------------------------------------------------------------
// Width in mm of a half-width character at size points.
double HalfCharWidth(double size);
void SetFontName(const std::string& name);
void SetFontSize(double size);
double CurrentFontSize();
std::string CurrentFontName();
void SetTextColor(int colour);
void PrintNoNL(const std::string& text);
void PrintLine(const std::string& text);
void PrintWrapped(const std::string& text, double rightLimit);

// ---- text kept inside its area ------------------------------------------------------
// What ends a text that was cut short.
inline constexpr const char* kCutMark = "…";

// PrintWrapped that stays above bottom (mm): the text stops at its last
// whole line above it, which ends with the cut mark (characters give way to
// the mark at rightLimit). markEnd: more follows that will not be drawn, so
// the last line ends with the mark even when the whole text fits. Returns
// true when the text was cut or marked; the position is then x0 on the line
// below the last one drawn.
bool PrintWrappedWithin(const std::string& text, double rightLimit, double bottom, bool markEnd = false);
// The lines PrintWrapped would take from the current position and font.
int WrappedLineCount(const std::string& text, double rightLimit);
// PrintLine kept left of rightLimit (cut with the mark) and above bottom
// (not drawn at all when its line would pass it). True when cut or not drawn.
bool PrintLineWithin(const std::string& text, double rightLimit, double bottom, bool markEnd = false);
// PrintNoNL of a one-line text (a title, a dish name) set smaller, half a
// point at a time down to floorSize, until it fits before rightLimit; cut
// with the mark at floorSize when it still does not. markEnd as above. The
// font size is left as it was. True when cut or marked (set smaller alone is
// not cut).
bool PrintFittedNoNL(const std::string& text, double rightLimit, double floorSize, bool markEnd = false);
// The size, from the current one down to floorSize by half points, at which
// a wrapped text takes at most maxLines lines (floorSize when none does).
double FittedWrapSize(const std::string& text, double rightLimit, double floorSize, int maxLines);

// The selectable font names: the four fixed names, a separator, then the
// installed fonts except vertical-writing ("@") names and the fixed ones.
std::vector<std::string> fontListEntries(const std::vector<std::string>& installed);
// The same over the fonts installed here.
void FillFontList(std::vector<std::string>& list);

} // namespace radovaru
