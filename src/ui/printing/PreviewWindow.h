#pragma once
// The preview window RURIRODV: one page of a print run sent to the screen,
// drawn by the same canvas primitives as the printer. "OK" continues the run.

#include "core/printing/PrintSession.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace radovaru {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    // Shows a finished page (pxPerMm pixels to the millimetre).
    void setPage(const QImage& page, double pxPerMm);
    // The user chose "ソフト強制終了" and confirmed it.
    bool endRequested() const { return endRequested_; }

    // Size of the page picture: 11415 twips wide, A4 proportions.
    static QSize pagePixels(double pxPerMm);
    static double screenPixelsPerMm();

    QWidget* Pic2;
    QLabel* Pic1;
    QFrame* Shape1;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    QCheckBox* Chk_waku;
    QPushButton* Cmd_ok;
    QPushButton* cmd_end;
    QLabel* pic_onepoint;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void layoutScrollBars();
    void showGuide();
    void endProgram();

    double pxPerMm_ = 1;
    bool endRequested_ = false;
};

// Runs the request into the preview: every page with content is shown in
// the preview window, modally, until "OK". Ends when the run ends or the
// user ends the program from the window.
PrintRunReport previewPrintRun(QWidget* parent, const PrintRunRequest& request, PrintRunHooks hooks = {});

// Tests replace the modal window: the presenter gets each page and returns
// false to end the run. Empty: the real window.
void setPreviewPresenter(std::function<bool(const QImage& page)> presenter);

} // namespace radovaru
