#pragma once
// The main frame RADOVARU: a multiple-document window whose menu drives the
// recipe window and the shell's own boxes.

#include "ui/shell/StartUp.h"

#include <QMainWindow>

#include <memory>
#include <string>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace radovaru {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load sequence: start-up, splash, vocabulary at first start, the
    // recipe window (and the clipboard analysis when `clip`), the version box
    // after a first start or a version change. False when another copy runs
    // on the same program folder: the program must end.
    bool load(bool clip);

    void SwitchMode(const std::string& mode);
    // Clicks the button of that objectName on the active child window, as
    // the user would. False when there is no such button.
    bool pressButton(const QString& name);

    QMdiArea* mdiArea() const { return mdi_; }
    QMdiSubWindow* recipeSubWindow() const;
    int startUpResult() const { return startUp_.result; }

    // Twips per screen pixel of this window's screen (15 at 96 dpi).
    double twipsPerPixel() const;

    QMenu* mnu_frmfile = nullptr;
    QAction* mnu_FileRead = nullptr;
    QAction* mnu_FileWrite = nullptr;
    QAction* mnu_FileImport = nullptr;
    QAction* mnu_FileExport = nullptr;
    QAction* mnu_FileSearch = nullptr;
    QAction* mnu_help = nullptr;
    QAction* mnu_bar0 = nullptr;
    QAction* mnu_preview = nullptr;
    QAction* mnu_option = nullptr;
    QAction* mnu_Version = nullptr;
    QAction* mnu_end = nullptr;
    QMenu* mnu_Frmcrd = nullptr;
    QAction* mnu_name = nullptr;
    QAction* mnu_satuei = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void placeAt(int xTwips, int yTwips);
    // No larger than the free area of the frame's screen.
    void fitToScreen();
    void keepOnScreen();
    void showRecipeWindow();
    // Makes the frame large enough for a child of that size, within the screen.
    void growToFit(QSize child);
    void dropFrameKeys(QMdiSubWindow* sub) const;
    void endByProgram();

    QMdiArea* mdi_ = nullptr;
    StartUpOutcome startUp_;
    bool closingByProgram_ = false;
    class InputBlocker;
    std::unique_ptr<InputBlocker> blocker_;
};

} // namespace radovaru
