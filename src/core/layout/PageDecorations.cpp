#include "core/layout/PageDecorations.h"

#include "core/layout/PageCanvas.h"
#include "core/platform/PictureFile.h"
#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "core/base/ProgramGlobals.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace radovaru {

namespace {

constexpr double kCutMargin = 3;

struct PunchHoles {
    std::vector<double> y; // from the top edge of the sheet
    double radius;
    double distance; // of the centre from the cut line
};

const PunchHoles* punchHolesFor(int paperIndex)
{
    static const PunchHoles bible{{22, 41, 60, 110, 129, 148}, 2.5, 6};
    static const PunchHoles pocket{{15, 34, 53, 72, 91, 110}, 1.5, 5};
    static const PunchHoles mini{{14, 33, 52, 71, 90}, 1.5, 4};
    static const PunchHoles techo{{17, 26.5, 45.5, 55, 85, 94.5, 113.5, 123}, 1.5, 4};
    switch (paperIndex) {
    case 0:
    case 3: return &bible;
    case 1: return &pocket;
    case 2: return &mini;
    case 4:
    case 5: return &techo;
    default: return nullptr;
    }
}

void solidThinLines() { currentCanvas().lineWidth = 1; }

// A folder entry matched as Windows matches names: ignoring ASCII case.
QString findEntry(const QString& folder, const QString& name, QDir::Filters filters)
{
    const QDir dir(folder);
    for (const QString& e : dir.entryList(filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

} // namespace

void DrawPageHead(const std::string& title, double x1, double x2)
{
    const PrintSettings& ps = printSettings();
    const PaperSizeSpec& paper = ps.paper;
    const int deco = ps.titleDecoration;
    switch (deco) {
    case 1:
    case 5: DrawLine(3, x1, paper.dataTop, x2, paper.dataTop, ps.lineColor); break;
    case 2:
    case 6: DrawBox(1, x1, paper.headTop - 0.5, x2, paper.dataTop - 0.5, ps.lineColor); break;
    case 3:
    case 7:
        FillBox(1, x1, paper.headTop - 1, x2, paper.dataTop - 1, int(ps.shadeColor));
        DrawLine(3, x1, paper.dataTop - 1, x2, paper.dataTop - 1, ps.lineColor);
        break;
    default: break;
    }
    const double size = paper.headFontSize;
    SetFontName(paper.headFontName);
    SetFontSize(size);
    // Shrink a title that does not fit, by at most 4 points.
    const double a = x2 - x1;
    const int n = sjisWidth(title);
    if (a < HalfCharWidth(size - 2) * (n + 1))
        SetFontSize(size - 4);
    else if (a < HalfCharWidth(size - 1) * (n + 1))
        SetFontSize(size - 2);
    else if (a < HalfCharWidth(size) * (n + 1))
        SetFontSize(size - 1);
    SetTextColor(ps.headColor);
    SetY(paper.headTop);
    const bool centred = deco >= 4 && deco <= 7;
    const std::string shown = centred ? title : " " + title;
    if (HalfCharWidth(CurrentFontSize()) * sjisWidth(shown) > a + 1e-9) {
        // Too long even 4 points smaller: from the left edge, cut at the right
        // one, never into the neighbouring page.
        SetX(x1);
        PrintFittedNoNL(shown, x2, CurrentFontSize());
    } else if (centred) {
        SetX(x1 + (a - HalfCharWidth(size) * n) / 2);
        PrintNoNL(title);
    } else {
        SetX(x1);
        PrintNoNL(shown);
    }
}

void DrawPageFoot(const std::string& text, double x1, double x2)
{
    const PrintSettings& ps = printSettings();
    if (ps.titleDecoration == 0)
        return;
    DrawLine(3, x1, ps.paper.footTop, x2, ps.paper.footTop, ps.lineColor);
    SetX(x1);
    SetFontName(ps.paper.defaultFontName);
    SetFontSize(ps.paper.defaultFontSize * 0.7);
    SetTextColor(ps.headColor);
    if (!text.empty())
        PrintNoNL(text);
}

void DrawPaperDecorations(int mode)
{
    if (mode != 0)
        return;
    const PrintSettings& ps = printSettings();
    const PaperSizeSpec& paper = ps.paper;
    const int index = ps.paperIndex;
    const double m = kCutMargin;
    const double pageWidth = paper.pageWidth;
    const double pageHeight = paper.pageHeight;
    const double border = ps.printableBorder;
    const double sheet = SheetWidth();
    const double right = sheet - pageWidth + paper.bindingMargin;
    const double xL = pageWidth + m;
    const double xR = right - paper.bindingMargin - m;
    // The RGB value 7 would read as colour index 7 (grey).
    const int c = ps.cutLineColor == 7 ? 0 : int(ps.cutLineColor);

    if ((index >= 0 && index <= 5) || index == 9) {
        DrawLine(-1, xL, 0, xL, pageHeight, c);
        DrawLine(-1, 0, pageHeight, xL, pageHeight, c);
        DrawLine(-1, xR, pageHeight, sheet, pageHeight, c);
        DrawLine(-1, xR, 0, xR, pageHeight, c);
    }
    if (ps.punchHoles == 1) {
        if (const PunchHoles* holes = punchHolesFor(index)) {
            solidThinLines();
            for (double y : holes->y) {
                DrawCircle(xL - holes->distance, y - border, holes->radius, c);
                DrawCircle(xR + holes->distance, y - border, holes->radius, c);
            }
        }
    }
    const double ym = (pageHeight + border) / 2 - border;
    DrawLine(1, xL - 1, ym, xL, ym, c);
    DrawLine(1, xR, ym, xR + 1, ym, c);

    const double v = pageHeight + pageWidth + m + 4;
    switch (index) {
    case 0:
    case 3:
    case 4:
    case 5:
        DrawLine(-1, pageHeight, pageHeight, pageHeight, v, c);
        DrawLine(-1, 0, v, pageHeight, v, c);
        if ((index == 0 || index == 3) && ps.punchHoles == 1) {
            // The Bible spacing turned on its side, below the page.
            solidThinLines();
            for (double d : {22.0, 41.0, 60.0, 110.0, 129.0, 148.0})
                DrawCircle(pageHeight - d, pageHeight + 6, 2.5, c);
        }
        break;
    case 2: {
        const double s = (sheet - (pageWidth + 2 * m)) / 2;
        if (pageWidth + 2 * m < s) {
            const double e = s + pageWidth + 2 * m;
            DrawLine(-1, s, 0, s, pageHeight, c);
            DrawLine(-1, e, 0, e, pageHeight, c);
            DrawLine(-1, s, pageHeight, e, pageHeight, c);
            if (ps.punchHoles == 1) {
                solidThinLines();
                for (double y : {14.0, 33.0, 52.0, 71.0, 90.0})
                    DrawCircle(s + 4, y - border, 1.5, c);
            }
        }
        break;
    }
    default: break;
    }
}

std::vector<std::string> onePointPictureFiles()
{
    std::vector<std::string> files;
    const QString folder = findEntry(QString::fromStdString(programGlobals().programFolder), "pic", QDir::Dirs);
    if (folder.isEmpty())
        return files;
    QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The order Windows lists a folder in: by name, ignoring case.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& n : names) {
        if (!n.endsWith(".bmp", Qt::CaseInsensitive))
            continue;
        const QFileInfo fi(dir.filePath(n));
        if (fi.isFile())
            files.push_back(fi.filePath().toStdString());
    }
    return files;
}

QImage& onePointPictureHolder()
{
    static QImage holder;
    return holder;
}

void DrawOnePointPicture(int& cursor, double x1, double x2)
{
    const std::vector<std::string> files = onePointPictureFiles();
    cursor -= 1;
    if (cursor <= 0)
        cursor = int(files.size());
    if (cursor <= 0 || cursor > int(files.size()))
        return;
    QImage& holder = onePointPictureHolder();
    LoadedPicture loaded = LoadPictureFile(files[cursor - 1], kPictureSharpSide);
    if (!loaded.ok())
        return;
    holder = loaded.image;
    const double pw = holder.width();
    const double ph = holder.height();
    double x, w;
    if (ph < pw) {
        x = x1;
        w = x2 - x1;
    } else {
        w = (x2 - x1) / 4;
        x = x2 - w;
    }
    const double h = w * ph / pw;
    CopyPictureToCanvas(holder, x, printSettings().paper.footTop - h, w, h);
}

} // namespace radovaru
