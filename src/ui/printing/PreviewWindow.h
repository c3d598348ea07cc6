#pragma once
// The preview window RURIRODV: the sheets of a print run sent to the screen,
// drawn by the same canvas primitives as the printer onto the sheet the run
// prints on (landscape, two-up and four-up included). The run goes on a sheet
// side at a time: "OK" (or "次ページ" on the newest side) continues it; the
// sides already shown can be paged back to and zoomed.

#include "core/printing/PrintSession.h"

#include <QDialog>
#include <QImage>
#include <QPicture>

#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace radovaru {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { Fit, Actual, Double };

    explicit PreviewWindow(QWidget* parent = nullptr);

    // The sheet of the run (mm, in its orientation) and where its canvas
    // origin lies on it (the printable border).
    void setSheet(QSizeF sheetMm, QPointF originMm);
    // Where the refill pages of every side lie (left edges in mm from the
    // origin); the guide outlines each. One page at the origin by default.
    void setPageLefts(std::vector<double> leftsMm);
    // The outlines of the guide: Shape1 for the first page, then one a page.
    const std::vector<QFrame*>& guides() const { return guides_; }
    QSizeF sheetMm() const { return sheetMm_; }
    // Adds a finished sheet side (recorded at recordPxPerMm() pixels a mm)
    // and shows it; last: the run ends after this side.
    void addPage(const QPicture& page, bool last);
    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; } // from 0
    void showPageAt(int index);
    void setZoom(Zoom zoom);
    Zoom zoom() const { return zoom_; }
    // Screen pixels a millimetre at the current zoom.
    double zoomPxPerMm() const;
    // The user chose "ソフト強制終了" and confirmed it.
    bool endRequested() const { return endRequested_; }
    // The window's close box was used on the side shown last: the preview
    // run stops there (OK and Esc go on with it).
    bool closedByUser() const { return closedByUser_; }

    // A recorded sheet drawn at pxPerMm logical pixels a millimetre, with
    // dpr device pixels to the logical one.
    static QImage renderSheet(const QPicture& page, QSizeF sheetMm, double pxPerMm, double dpr = 1);
    static double screenPixelsPerMm();
    // Pixels a millimetre the sheets are recorded at: a printer's resolution,
    // so that text is measured and wrapped as on paper.
    static double recordPxPerMm();

    QWidget* Pic2;
    QLabel* Pic1;
    QFrame* Shape1;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;
    QCheckBox* Chk_waku;
    QPushButton* Cmd_ok;
    QPushButton* cmd_end;
    QLabel* pic_onepoint;
    QPushButton* cmd_prev;     // "前ページ"
    QPushButton* cmd_next;     // "次ページ"
    QLabel* lbl_page;          // "2 / 5 ページ"
    QPushButton* cmd_zoom_fit; // "全体"
    QPushButton* cmd_zoom_100; // "100%"
    QPushButton* cmd_zoom_200; // "200%"

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void render();
    void layoutScrollBars();
    void showGuide();
    void updateNavigation();
    void next();
    void endProgram();

    QSizeF sheetMm_{210, 297};
    std::vector<double> pageLefts_{0};
    std::vector<QFrame*> guides_;
    QPointF originMm_;
    std::vector<QPicture> pages_;
    int current_ = -1;
    bool last_ = false;
    Zoom zoom_ = Zoom::Fit;
    double pxPerMm_ = 1;
    bool endRequested_ = false;
    bool closedByUser_ = false;
};

// Runs the request into the preview on the sheet the run needs: every side
// with content is shown in the preview window, modally, until "OK". No sheet
// prompts: no paper is fed. Ends when the run ends or the user ends the
// program from the window.
PrintRunReport previewPrintRun(QWidget* parent, const PrintRunRequest& request, PrintRunHooks hooks = {});

// Tests replace the modal window: the presenter gets each side drawn at
// 100% and returns false to end the run. Empty: the real window.
void setPreviewPresenter(std::function<bool(const QImage& page)> presenter);

} // namespace radovaru
