#include "ui/shell/SplashWindow.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <set>

using namespace radovaru;

namespace {

TEST(SplashWindow, LabelsAndFonts)
{
    QWidget frame;
    frame.setGeometry(100, 80, 800, 577);
    SplashWindow s(&frame);
    EXPECT_EQ(s.objectName(), "QKRCP_ST");
    struct Row {
        const char* name;
        const char* text; // nullptr: not checked
        const char* family;
    };
    const Row rows[] = {
        {"Label1", nullptr, "ＭＳ ゴシック"},
        {"Label2", "データを読み込んでいます、しばらくお待ちください", nullptr},
        {"lbl_version", "Ver 1.02.01", "ＭＳ 明朝"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* l = s.findChild<QLabel*>(r.name);
        ASSERT_NE(l, nullptr);
        if (r.text)
            EXPECT_EQ(l->text().toStdString(), r.text);
        if (r.family)
            EXPECT_EQ(l->font().family().toStdString(), r.family);
    }
    EXPECT_TRUE(s.findChild<QLabel*>("Label1")->text().startsWith("radovaru"));
    // Centred over the frame.
    const QRect f = frame.frameGeometry();
    EXPECT_EQ(s.x(), f.left() + (f.width() - s.width()) / 2);
    EXPECT_EQ(s.y(), f.top() + (f.height() - s.height()) / 2);
}

TEST(SplashWindow, PictureIsDrawn)
{
    const QImage img = splashPicture(200, 150);
    ASSERT_EQ(img.size(), QSize(200, 150));
    // The bowl's red and the page's rule are there, not a blank picture.
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 5)
        for (int x = 0; x < img.width(); x += 5)
            colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 20u);
    const QColor bowl = img.pixelColor(143, 108);
    EXPECT_GT(bowl.red(), 2 * bowl.blue());
    if (const char* out = std::getenv("RADOVARU_SHOT_DIR")) {
        QWidget frame;
        frame.setGeometry(0, 0, 800, 577);
        SplashWindow s(&frame);
        s.show();
        s.grab().save(QString(out) + "/splash.png");
    }
}

} // namespace
