#pragma once
// What a page carries besides the recipe text: the title band, the footer,
// the cut lines and punch-hole marks of the sheet, and the one-point picture.
// All draw on the current page canvas with the program-wide print settings.

#include <QImage>

#include <string>
#include <vector>

namespace radovaru {

// Title decoration and title of a page whose text runs from x1 to x2.
void DrawPageHead(const std::string& title, double x1, double x2);
// Footer rule and footer text (nothing when the title decoration is 0).
void DrawPageFoot(const std::string& text, double x1, double x2);
// Cut lines, punch holes and centre marks of the sheet. Only mode 0 draws.
void DrawPaperDecorations(int mode);
// One picture of the pic/ folder of the program folder, standing on the
// footer rule. cursor walks backwards through the folder (0 or below: the
// last file); it is left at 0 when the folder holds no picture.
void DrawOnePointPicture(int& cursor, double x1, double x2);

// The pictures DrawOnePointPicture chooses from: files of pic/ whose name
// ends in ".bmp" in any case, in directory order (sorted by name here).
std::vector<std::string> onePointPictureFiles();

// The off-screen holder the one-point picture is loaded into (the preview
// window may show it).
QImage& onePointPictureHolder();

} // namespace radovaru
