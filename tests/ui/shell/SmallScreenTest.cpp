// The windows on a 1024 x 600 screen (this program's tests run on such an
// offscreen screen): each lies on the screen, and every control can be
// reached, by scrolling where the screen is too small. Captions that keep a
// colour of their own read on light and dark palettes. With RADOVARU_SHOTS
// set to a folder, pictures of the windows in both palettes are saved there.
#include "ui/shell/MainWindow.h"

#include "support/Fakes.h"
#include "support/TestSupport.h"
#include "core/base/SettingsFile.h"
#include "core/search/Vocabulary.h"
#include "ui/base/AccentColor.h"
#include "ui/printing/PrintOptionWindow.h"
#include "ui/printing/PrinterSelectWindow.h"
#include "ui/recipes/AuthorWindow.h"
#include "ui/recipes/RecipeWindow.h"
#include "ui/search/KeywordSearchWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cmath>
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

// Every visible named control of window can be scrolled into view inside
// the window, and the window lies on the screen.
void expectReachable(QWidget* window)
{
    QApplication::processEvents();
    EXPECT_TRUE(screenArea().contains(window->frameGeometry()))
        << window->objectName().toStdString() << " " << window->frameGeometry().width() << "x"
        << window->frameGeometry().height();
    for (QWidget* c : window->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith("qt_") || !c->isVisibleTo(window) || c->isWindow())
            continue;
        QRect view = window->rect();
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget()) {
            if (auto* s = qobject_cast<QScrollArea*>(p)) {
                s->ensureWidgetVisible(c, 0, 0);
                view &= QRect(s->viewport()->mapTo(window, QPoint(0, 0)), s->viewport()->size());
            }
        }
        const QRect r(c->mapTo(window, QPoint(0, 0)), c->size());
        const QRect shown = r & view;
        // A control larger than the view shows a good part of itself.
        EXPECT_GE(shown.width(), std::min(r.width(), 40)) << name.toStdString();
        EXPECT_GE(shown.height(), std::min(r.height(), 16)) << name.toStdString();
    }
}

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
    shoot(&frame, shotName("frame"));
    const QRect viewport = frame.mdiArea()->viewport()->rect();
    EXPECT_TRUE(viewport.contains(sub->geometry()))
        << "recipe window " << sub->width() << "x" << sub->height() << " in " << viewport.width() << "x"
        << viewport.height();
    EXPECT_TRUE(screenArea().contains(frame.frameGeometry()));
    EXPECT_TRUE(qobject_cast<QScrollArea*>(sub->widget()->findChild<QScrollArea*>("ScreenFitScroll")))
        << "the recipe window scrolls what the screen cannot hold";

    sub->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(viewport.contains(sub->geometry()));
    shoot(&frame, shotName("frame-maximised"));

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
