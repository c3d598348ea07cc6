#pragma once
// The picture window QKRCP_PC: the editor's picture at full size, closed by a
// click or a key.

class QImage;
class QWidget;

namespace radovaru {

// Shows the picture modally.
void showPictureWindow(const QImage& picture, QWidget* parent);

} // namespace radovaru
