#include "ui/shell/MainWindow.h"

#include "core/layout/PageCanvas.h"
#include "core/platform/Cp932.h"
#include "ui/printing/PrintOptionWindow.h"
#include "ui/recipes/RecipeWindow.h"
#include "core/search/Vocabulary.h"
#include "core/base/AboutTexts.h"
#include "core/base/SettingsFile.h"
#include "core/base/ProgramGlobals.h"
#include "ui/shell/SplashWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace radovaru {

namespace {
constexpr int kFrameHeightTwips = 8655;
constexpr int kFrameWidthTwips = 18000;

bool isInputEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}
} // namespace

// Drops the user's input to the frame while it loads. Disabling the frame
// instead would disable the boxes parented to it and every button of the
// recipe window, which the load itself presses.
class MainWindow::InputBlocker : public QObject {
public:
    explicit InputBlocker(MainWindow* frame) : frame_(frame) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInputEvent(event->type()))
            return false;
        if (auto* w = qobject_cast<QWidget*>(watched))
            return w->window() == frame_;
        if (auto* a = qobject_cast<QAction*>(watched))
            return a->parent() == frame_ || (a->parent() && a->parent()->parent() == frame_);
        return false;
    }

private:
    MainWindow* frame_;
};

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("RADOVARU");
    setWindowTitle(QString::fromStdString(programGlobals().programName));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("MDIArea");
    setCentralWidget(mdi_);
    buildMenus();
    const double tpp = twipsPerPixel();
    resize(static_cast<int>(kFrameWidthTwips / tpp), static_cast<int>(kFrameHeightTwips / tpp));
    fitToScreen();
}

void MainWindow::fitToScreen()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QSize decoration = frameGeometry().size() - size();
    resize(size().boundedTo(s->availableGeometry().size() - decoration));
}

MainWindow::~MainWindow() = default;

double MainWindow::twipsPerPixel() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void MainWindow::buildMenus()
{
    auto item = [this](QMenu* menu, QAction*& member, const char* name, const char* caption,
                       const char* shortcut) {
        member = new QAction(QString::fromUtf8(caption), this);
        member->setObjectName(name);
        if (shortcut)
            member->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        menu->addAction(member);
    };

    mnu_frmfile = menuBar()->addMenu(QString::fromUtf8("ﾌｧｲﾙ(&F)"));
    mnu_frmfile->setObjectName("mnu_frmfile");
    mnu_frmfile->menuAction()->setObjectName("mnu_frmfile");
    item(mnu_frmfile, mnu_FileRead, "mnu_FileRead", "ファイルを開く", "Ctrl+R");
    item(mnu_frmfile, mnu_FileWrite, "mnu_FileWrite", "ファイルに書く", "Ctrl+W");
    item(mnu_frmfile, mnu_FileImport, "mnu_FileImport", "インポート", "Ctrl+I");
    item(mnu_frmfile, mnu_FileExport, "mnu_FileExport", "エクスポート", "Ctrl+O");
    item(mnu_frmfile, mnu_FileSearch, "mnu_FileSearch", "検索", "Ctrl+F");
    item(mnu_frmfile, mnu_help, "mnu_help", "ヘルプ", "Ctrl+H");
    mnu_bar0 = mnu_frmfile->addSeparator();
    mnu_bar0->setObjectName("mnu_bar0");
    mnu_bar0->setParent(this);
    item(mnu_frmfile, mnu_preview, "mnu_preview", "プレビュー", "Ctrl+P");
    mnu_preview->setCheckable(true);
    item(mnu_frmfile, mnu_option, "mnu_option", "用紙サイズ設定", "Ctrl+S");
    item(mnu_frmfile, mnu_Version, "mnu_Version", "バージョン情報", nullptr);
    item(mnu_frmfile, mnu_end, "mnu_end", "終了(&E)", nullptr);

    mnu_Frmcrd = menuBar()->addMenu(QString::fromUtf8("レシピ(&R)"));
    mnu_Frmcrd->setObjectName("mnu_Frmcrd");
    mnu_Frmcrd->menuAction()->setObjectName("mnu_Frmcrd");
    item(mnu_Frmcrd, mnu_name, "mnu_name", "レシピ作者紹介", nullptr);
    item(mnu_Frmcrd, mnu_satuei, "mnu_satuei", "料理の撮影法", nullptr);

    connect(mnu_FileRead, &QAction::triggered, this, [this] { pressButton("Cmd_FileRead"); });
    connect(mnu_FileWrite, &QAction::triggered, this, [this] { pressButton("Cmd_FileWrite"); });
    connect(mnu_FileImport, &QAction::triggered, this, [this] { pressButton("Cmd_Fileimport"); });
    connect(mnu_FileExport, &QAction::triggered, this, [this] { pressButton("Cmd_FileExport"); });
    connect(mnu_FileSearch, &QAction::triggered, this, [this] { pressButton("Cmd_FileSearch"); });
    connect(mnu_help, &QAction::triggered, this, [this] { pressButton("Cmd_help"); });
    connect(mnu_preview, &QAction::toggled, this, [](bool checked) { SetOutputTarget(checked ? 1 : 0); });
    connect(mnu_option, &QAction::triggered, this, [this] { SwitchMode("option"); });
    connect(mnu_Version, &QAction::triggered, this, [] { ShowVersionInfo(); });
    connect(mnu_end, &QAction::triggered, this, [this] { endByProgram(); });
    connect(mnu_Frmcrd, &QMenu::aboutToShow, this, [this] { SwitchMode("crd"); });
    connect(mnu_name, &QAction::triggered, this, [this] { showAuthorWindow(this); });
    connect(mnu_satuei, &QAction::triggered, this, [] { ShowPhotoTips(); });
}

bool MainWindow::load(bool clip)
{
    blocker_ = std::make_unique<InputBlocker>(this);
    const double tpp = twipsPerPixel();
    resize(width(), static_cast<int>(kFrameHeightTwips / tpp));
    fitToScreen();

    FrameMetrics metrics;
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        metrics.screenWidth = static_cast<int>(s->geometry().width() * tpp);
        metrics.screenHeight = static_cast<int>(s->geometry().height() * tpp);
    }
    metrics.frameWidth = static_cast<int>(frameGeometry().width() * tpp);
    metrics.frameHeight = static_cast<int>(frameGeometry().height() * tpp);

    startUp_ = StartUp(programGlobals().version, metrics);
    setWindowTitle(QString::fromStdString(programGlobals().programName));
    if (startUp_.alreadyRunning) {
        blocker_.reset();
        return false;
    }
    // The size the user left the frame at, in twips beside X and Y.
    const int w = std::atoi(ReadSetting("", "FRAME_WIDTH").c_str());
    const int h = std::atoi(ReadSetting("", "FRAME_HEIGHT").c_str());
    if (w > 0 && h > 0) {
        resize(std::max(200, static_cast<int>(std::lround(w / tpp))), std::max(150, static_cast<int>(std::lround(h / tpp))));
        fitToScreen();
    }
    placeAt(startUp_.xTwips, startUp_.yTwips);
    show();

    SplashWindow splash(this);
    splash.show();
    splash.raise();
    QApplication::processEvents();

    // Also when a first start ended before it got here.
    if (startUp_.result == FirstStart
        || !QFileInfo::exists(QString::fromStdString(programGlobals().vocabularyPath())))
        WriteDefaultVocabulary();

    SwitchMode("crd");
    if (clip)
        pressButton("Cmd_kaiseki");

    if (startUp_.result != NormalStart) {
        QApplication::processEvents();
        ShowVersionInfo();
    }
    splash.close();
    blocker_.reset();
    return true;
}

void MainWindow::placeAt(int xTwips, int yTwips)
{
    const double tpp = twipsPerPixel();
    move(static_cast<int>(xTwips / tpp), static_cast<int>(yTwips / tpp));
    keepOnScreen();
}

void MainWindow::keepOnScreen()
{
    // A position stored on a screen that is gone, or for a smaller frame,
    // would put the frame out of reach: pull it onto the screen under its
    // title bar, else onto the primary screen.
    const QPoint titleBar = frameGeometry().topLeft() + QPoint(40, 10);
    const QScreen* target = QGuiApplication::screenAt(titleBar);
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect avail = target->availableGeometry();
    const QRect f = frameGeometry();
    QPoint p = f.topLeft();
    if (!avail.contains(titleBar))
        p = avail.topLeft() + QPoint((avail.width() - f.width()) / 2, (avail.height() - f.height()) / 2);
    p.setX(std::max(avail.left(), std::min(p.x(), avail.right() + 1 - f.width())));
    p.setY(std::max(avail.top(), std::min(p.y(), avail.bottom() + 1 - f.height())));
    move(pos() + (p - f.topLeft()));
}

QMdiSubWindow* MainWindow::recipeSubWindow() const
{
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (qobject_cast<RecipeWindow*>(sub->widget()))
            return sub;
    return nullptr;
}

void MainWindow::showRecipeWindow()
{
    QMdiSubWindow* sub = recipeSubWindow();
    if (!sub) {
        auto* w = new RecipeWindow;
        sub = mdi_->addSubWindow(w);
        dropFrameKeys(sub);
        if (w->windowTitle().isEmpty())
            sub->setWindowTitle(QString::fromUtf8("レシピ"));
        growToFit(sub->minimumSizeHint());
        sub->resize(sub->sizeHint().boundedTo(mdi_->viewport()->size()).expandedTo(sub->minimumSizeHint()));
        sub->move(0, 0);
        sub->show();
    }
    mdi_->setActiveSubWindow(sub);
    sub->raise();
}

void MainWindow::dropFrameKeys(QMdiSubWindow* sub) const
{
    // The child's system menu binds Close to Ctrl+W as well; a key bound twice fires
    // neither binding, so the frame's Ctrl+W would do nothing.
    QMenu* system = sub->systemMenu();
    if (!system)
        return;
    QList<QKeySequence> frameKeys;
    for (QMenu* menu : {mnu_frmfile, mnu_Frmcrd})
        for (QAction* a : menu->actions())
            frameKeys += a->shortcuts();
    for (QAction* a : system->actions()) {
        QList<QKeySequence> keep;
        for (const QKeySequence& k : a->shortcuts())
            if (!frameKeys.contains(k))
                keep += k;
        a->setShortcuts(keep);
    }
}

void MainWindow::growToFit(QSize child)
{
    const QSize room = mdi_->viewport()->size();
    const QSize missing(std::max(0, child.width() - room.width()), std::max(0, child.height() - room.height()));
    if (missing.isNull())
        return;
    QSize want = size() + missing;
    QRect avail = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), want);
    want = want.boundedTo(avail.size());
    resize(want);
    keepOnScreen();
}

void MainWindow::SwitchMode(const std::string& requested)
{
    QAction* const modeItems[] = {mnu_FileSearch, mnu_FileRead, mnu_FileWrite,
                                  mnu_FileImport, mnu_FileExport, mnu_help};
    for (QAction* a : modeItems) {
        a->setVisible(false);
        a->setText(QString());
    }

    std::string mode = requested;
    if (mode == "option") {
        showPrintOptions(this);
        mode = programGlobals().currentMode;
    } else {
        programGlobals().currentMode = mode;
    }

    if (asciiUpper(mode) == "CRD") {
        mnu_FileSearch->setText(QString::fromUtf8("検索"));
        mnu_FileRead->setText(QString::fromUtf8("ファイルの切替え(読込)"));
        mnu_FileWrite->setText(QString::fromUtf8("新規レシピファイル作成"));
        mnu_FileImport->setText(QString::fromUtf8("レシピ作者のレシピをインポート"));
        mnu_help->setText(QString::fromUtf8("ヘルプ(便利な使いかた)"));
        showRecipeWindow();
    }

    for (QAction* a : modeItems)
        a->setVisible(!a->text().isEmpty());
}

bool MainWindow::pressButton(const QString& name)
{
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    if (!sub)
        sub = mdi_->activeSubWindow();
    if (!sub || !sub->widget())
        return false;
    auto* button = sub->widget()->findChild<QPushButton*>(name);
    if (!button)
        return false;
    button->click();
    return true;
}

void MainWindow::endByProgram()
{
    closingByProgram_ = true;
    close();
    closingByProgram_ = false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The position is kept only when the user closed the window; a minimised
    // frame has no position worth keeping.
    if (!closingByProgram_ && !isMinimized()) {
        const double tpp = twipsPerPixel();
        const QPoint p = frameGeometry().topLeft();
        WriteSetting("", "Y", std::to_string(static_cast<int>(std::lround(p.y() * tpp))));
        WriteSetting("", "X", std::to_string(static_cast<int>(std::lround(p.x() * tpp))));
        const QSize kept = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
        WriteSetting("", "FRAME_WIDTH", std::to_string(static_cast<int>(std::lround(kept.width() * tpp))));
        WriteSetting("", "FRAME_HEIGHT", std::to_string(static_cast<int>(std::lround(kept.height() * tpp))));
    }
    event->accept();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}

} // namespace radovaru
