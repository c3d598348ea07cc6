#pragma once
// The splash window QKRCP_ST, shown while the recipe window loads.

#include <QImage>
#include <QWidget>

class QLabel;

namespace radovaru {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // Centred over `frame` (its window frame geometry).
    explicit SplashWindow(QWidget* frame);

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lbl_version = nullptr;
};

// The program's picture, drawn here rather than stored: a refill page with
// its punch holes and a steaming bowl.
QImage splashPicture(int width, int height);

} // namespace radovaru
