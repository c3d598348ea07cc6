// The windows on a 1024 x 600 screen (this program's tests run on such an
// offscreen screen): each lies on the screen, and every control can be
// reached, by scrolling where the screen is too small. Captions that keep a
// colour of their own read on light and dark palettes. With RADOVARU_SHOTS
// set to a folder, pictures of the windows in both palettes are saved there.
#include "ui/shell/MainWindow.h"
#include "ui/shell/SplashWindow.h"

#include "support/Fakes.h"
#include "support/TestSupport.h"
#include "core/base/SettingsFile.h"
#include "core/search/Vocabulary.h"
#include "ui/base/AccentColor.h"
#include "ui/printing/PreviewWindow.h"
#include "ui/printing/PrintOptionWindow.h"
#include "ui/printing/RecipeCardsWindow.h"
#include "ui/printing/PrinterSelectWindow.h"
#include "ui/recipes/AuthorWindow.h"
#include "ui/recipes/PictureWindow.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/search/FindWindow.h"
#include "ui/search/KeywordSearchWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace radovaru;
using radovaru::test::TempHome;

namespace {

QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xb4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

// The palette of a test, put back when it ends.
class PaletteScope {
public:
    explicit PaletteScope(bool dark) : old_(QApplication::palette())
    {
        if (dark)
            QApplication::setPalette(darkPalette());
    }
    ~PaletteScope() { QApplication::setPalette(old_); }

private:
    QPalette old_;
};

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

void shoot(QWidget* w, const std::string& name)
{
    const QByteArray dir = qgetenv("RADOVARU_SHOTS");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    w->grab().save(QString::fromLocal8Bit(dir) + "/" + QString::fromStdString(name) + ".png");
}

// Scrolls s so that all of c shows, as far as the view holds it (Qt's
// ensureWidgetVisible shows only the text cursor of a text box).
void scrollToWhole(QScrollArea* s, QWidget* c)
{
    const QRect r(c->mapTo(s->widget(), QPoint(0, 0)), c->size());
    auto show = [](QScrollBar* bar, int from, int length, int view) {
        if (from + length > bar->value() + view)
            bar->setValue(from + length - view);
        if (from < bar->value())
            bar->setValue(from);
    };
    show(s->horizontalScrollBar(), r.left(), r.width(), s->viewport()->width());
    show(s->verticalScrollBar(), r.top(), r.height(), s->viewport()->height());
}

// The part of c on the screen, in c's window's coordinates: every ancestor
// clips it (a scroll area through its viewport), then the screen does.
QRect shownPart(QWidget* c, QRect* view = nullptr)
{
    QWidget* window = c->window();
    QRect shown(c->mapTo(window, QPoint(0, 0)), c->size());
    QRect inner; // the innermost scroll viewport's shown part
    QRect clip = window->rect() & QRect(window->mapFromGlobal(screenArea().topLeft()), screenArea().size());
    std::vector<QWidget*> chain;
    for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
        chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        clip &= QRect((*it)->mapTo(window, QPoint(0, 0)), (*it)->size());
        if ((*it)->parentWidget() && qobject_cast<QAbstractScrollArea*>((*it)->parentWidget())
            && static_cast<QAbstractScrollArea*>((*it)->parentWidget())->viewport() == *it)
            inner = clip;
    }
    if (view)
        *view = inner.isNull() ? clip : inner;
    return shown & clip;
}

// Every visible named control of window (its own and those of the windows
// inside it) can be scrolled into view whole, or, when it is larger than the
// view it scrolls in, fills that view; the window lies on the screen.
// `content`: controls that are the picture a window scrolls itself (by scroll
// bars of its own): they need to fill their parent's shown part only.
void expectReachable(QWidget* window, const QStringList& content = {})
{
    QApplication::processEvents();
    const std::string title = window->objectName().toStdString();
    EXPECT_TRUE(screenArea().contains(window->frameGeometry()))
        << title << " " << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    int checked = 0;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || !c->isVisibleTo(window) || c->isWindow())
            continue;
        // Innermost first, so that each outer area scrolls to where the
        // inner one left the control.
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* s = qobject_cast<QScrollArea*>(p); s && s->widget() && s->widget()->isAncestorOf(c))
                scrollToWhole(s, c);
        QRect view;
        const QRect shown = shownPart(c, &view);
        if (content.contains(name))
            view = shownPart(c->parentWidget());
        const QSize need = c->size().boundedTo(view.size());
        EXPECT_GE(shown.width(), need.width()) << title << ": " << name.toStdString() << " shows " << shown.width()
                                                << " of " << c->width() << " px wide";
        EXPECT_GE(shown.height(), need.height()) << title << ": " << name.toStdString() << " shows "
                                                  << shown.height() << " of " << c->height() << " px high";
        ++checked;
    }
    EXPECT_GT(checked, 0) << title;
}

// While it lives: runs check on the first modal window that opens, then
// closes that window.
class ModalCheck {
public:
    explicit ModalCheck(std::function<void(QWidget*)> check) : check_(std::move(check))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && !ran_) {
                ran_ = true;
                timer_.stop();
                check_(modal);
                modal->close();
            }
        });
        timer_.start(10);
    }
    bool ran() const { return ran_; }

private:
    std::function<void(QWidget*)> check_;
    QTimer timer_;
    bool ran_ = false;
};

class SmallScreenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(screenArea().size(), QSize(1024, 600)) << "the test runs on its own 1024x600 screen";
        setDialogs(&fake);
        setPrinterServices(&printers);
        printers.printers = {"Brother_HL_L2350DW"};
        printers.descriptions = {{"Brother_HL_L2350DW", "Brother HL-L2350DW 居間"}};
        savedDir = QDir::currentPath();
    }
    void TearDown() override
    {
        setDialogs(&testDialogs());
        setPrinterServices(&testPrinterServices());
        QDir::setCurrent(savedDir);
    }
    std::string shotName(const char* what) const { return std::string(what) + (GetParam() ? "-dark" : "-light"); }

    TempHome home;
    FakeDialogs fake;
    FakePrinterServices printers;
    QString savedDir;
};

TEST_P(SmallScreenTest, EveryWindowFitsAndEveryControlIsReachable)
{
    PaletteScope palette(GetParam());
    MainWindow frame;
    ASSERT_TRUE(frame.load(false));
    QMdiSubWindow* sub = frame.recipeSubWindow();
    ASSERT_NE(sub, nullptr);
    QApplication::processEvents();
    const QRect viewport = frame.mdiArea()->viewport()->rect();
    EXPECT_TRUE(viewport.contains(sub->geometry()))
        << "recipe window " << sub->width() << "x" << sub->height() << " in " << viewport.width() << "x"
        << viewport.height();
    EXPECT_TRUE(screenArea().contains(frame.frameGeometry()));
    EXPECT_TRUE(qobject_cast<QScrollArea*>(sub->widget()->findChild<QScrollArea*>("ScreenFitScroll")))
        << "the recipe window scrolls what the screen cannot hold";
    auto* tabs = sub->widget()->findChild<QTabBar*>("Picture3");
    ASSERT_NE(tabs, nullptr);
    // The recipe window as it opens and maximised, each with both tab pages.
    for (bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "as it opens");
        if (maximised)
            sub->showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(viewport.contains(sub->geometry()));
        // The window is laid out for the screen's width: it never scrolls sideways.
        EXPECT_EQ(sub->widget()->findChild<QScrollArea*>("ScreenFitScroll")->horizontalScrollBar()->maximum(), 0);
        for (int tab : {0, 1}) {
            tabs->setCurrentIndex(tab);
            expectReachable(&frame);
            if (!maximised)
                shoot(&frame, shotName(tab == 0 ? "frame" : "frame-notes"));
        }
        tabs->setCurrentIndex(0);
    }
    shoot(&frame, shotName("frame-maximised"));

    SplashWindow splash(&frame);
    splash.show();
    expectReachable(&splash);
    shoot(&splash, shotName("splash"));
    splash.close();

    PrintOptionWindow options(&frame);
    options.show();
    expectReachable(&options);
    shoot(&options, shotName("print-options"));
    options.close();

    KeywordSearchWindow search(&frame);
    search.show();
    expectReachable(&search);
    shoot(&search, shotName("keyword-search"));
    search.close();

    PrinterSelectWindow printer(&frame);
    printer.show();
    expectReachable(&printer);
    shoot(&printer, shotName("printer"));
    printer.close();

    QWidget* authors = openAuthorWindow(&frame, home.file("none.csv"));
    expectReachable(authors);
    shoot(authors, shotName("authors"));
    authors->close();

    PreviewWindow preview(&frame);
    preview.setSheet(QSizeF(210, 297), QPointF(3, 3));
    preview.show();
    expectReachable(&preview, {"Pic1"}); // the sheet scrolls by the window's own bars
    shoot(&preview, shotName("preview"));
    preview.close();

    RecipeWindow* recipes = frame.findChild<RecipeWindow*>();
    ASSERT_NE(recipes, nullptr);
    RecipeCardsWindow cards(recipes, home.file("RADOVARU.csv"));
    cards.show();
    expectReachable(&cards);
    shoot(&cards, shotName("cards"));
    cards.close();

    {
        ModalCheck find([&](QWidget* w) {
            expectReachable(w);
            shoot(w, shotName("find"));
        });
        runFindDialog(&frame);
        EXPECT_TRUE(find.ran());
    }
    {
        ModalCheck picture([&](QWidget* w) {
            expectReachable(w);
            shoot(w, shotName("picture"));
        });
        QImage photo(2400, 1800, QImage::Format_RGB32);
        photo.fill(QColor(200, 120, 40));
        showPictureWindow(photo, &frame);
        EXPECT_TRUE(picture.ran());
    }
}

TEST_P(SmallScreenTest, ColouredCaptionsReadOnTheirBackground)
{
    PaletteScope palette(GetParam());
    ASSERT_TRUE(WriteDefaultVocabulary());
    RecipeWindow recipes;
    KeywordSearchWindow search;
    for (QWidget* w : {static_cast<QWidget*>(recipes.findChild<QLabel*>("Label_key1")),
                       static_cast<QWidget*>(search.findChild<QLabel*>("lbl_help"))}) {
        ASSERT_NE(w, nullptr);
        const QColor text = w->palette().color(QPalette::WindowText);
        const QColor back = w->palette().color(QPalette::Window);
        EXPECT_GE(contrastRatio(text, back), 4.5) << w->objectName().toStdString() << " " << text.name().toStdString()
                                                   << " on " << back.name().toStdString();
    }
    // The empty photo area's caption.
    QWidget* thumb = recipes.findChild<QWidget*>("Pic2");
    ASSERT_NE(thumb, nullptr);
    const QColor hint = thumb->palette().color(QPalette::Text);
    const QColor paper = thumb->palette().color(thumb->backgroundRole());
    EXPECT_GE(contrastRatio(hint, paper), 4.5) << hint.name().toStdString() << " on " << paper.name().toStdString();

    // The print option window's samples: printed colours on paper, whatever
    // the window's colours; the light default shade still shows on it.
    PrintOptionWindow options;
    for (const char* name : {"Lbl_sample_1", "Lbl_sample_2", "Lbl_sample_3", "Line_sample", "Lbl_amikake"}) {
        auto* w = options.findChild<QWidget*>(name);
        ASSERT_NE(w, nullptr) << name;
        const QColor ink = w->palette().color(QPalette::WindowText);
        const QColor back = w->palette().color(QPalette::Window);
        EXPECT_TRUE(w->autoFillBackground()) << name;
        EXPECT_GE(contrastRatio(ink, back), 4.5) << name << " " << ink.name().toStdString() << " on "
                                                 << back.name().toStdString();
    }
    auto* shade = options.findChild<QWidget*>("Lbl_amikake");
    QWidget* around = shade->parentWidget();
    ASSERT_TRUE(around->autoFillBackground());
    EXPECT_GE(contrastRatio(shade->palette().color(QPalette::Window), around->palette().color(QPalette::Window)), 1.1)
        << "the shade against the paper around it";
}

INSTANTIATE_TEST_SUITE_P(Palettes, SmallScreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST(FrameSize, RememberedBesideThePositionAndKeptOnTheScreen)
{
    TempHome home;
    FakeDialogs fake;
    setDialogs(&fake);
    const QString savedDir = QDir::currentPath();
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        w.resize(900, 500);
        const double tpp = w.twipsPerPixel();
        w.close();
        EXPECT_EQ(ReadSetting("", "FRAME_WIDTH"), std::to_string(std::lround(900 * tpp)));
        EXPECT_EQ(ReadSetting("", "FRAME_HEIGHT"), std::to_string(std::lround(500 * tpp)));
    }
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        EXPECT_EQ(w.size(), QSize(900, 500));
        w.mnu_end->trigger();
    }
    // A size kept on a larger screen shrinks to this one.
    WriteSetting("", "FRAME_WIDTH", "60000");
    WriteSetting("", "FRAME_HEIGHT", "40000");
    {
        MainWindow w;
        ASSERT_TRUE(w.load(false));
        EXPECT_TRUE(screenArea().contains(w.frameGeometry()));
        w.mnu_end->trigger();
    }
    setDialogs(&testDialogs());
    QDir::setCurrent(savedDir);
}

} // namespace
