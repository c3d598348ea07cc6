#include "support/Fakes.h"
#include "core/base/AboutTexts.h"

#include "core/platform/Dialogs.h"

#include <gtest/gtest.h>

using namespace radovaru;

namespace {

TEST(AboutTexts, VersionBoxLayoutAndVersion)
{
    FakeDialogs fake;
    setDialogs(&fake);
    ShowVersionInfo();
    setDialogs(&testDialogs());
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].title, "バージョン情報");
    EXPECT_EQ(fake.shown[0].icon, MsgIcon::Information);

    const std::string& t = fake.shown[0].text;
    const std::string first = t.substr(0, t.find('\n'));
    const std::string tail = "radovaru.exe  Ver 1.02.01";
    EXPECT_EQ(first.substr(first.size() - tail.size()), tail);
    // An empty line after the second, third and fourth lines.
    const std::string rest = t.substr(first.size() + 1);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 6);
    EXPECT_NE(rest.find("\n\n最新版は、"), std::string::npos);
    EXPECT_NE(rest.find(" に有ります。\n\n友達などに宣伝してくれるとうれしいです（＾＾）\n\n"), std::string::npos);
    EXPECT_EQ(splashVersionText(), "Ver 1.02.01");
}

TEST(AboutTexts, PhotoTipsIsAPlainBox)
{
    FakeDialogs fake;
    setDialogs(&fake);
    ShowPhotoTips();
    setDialogs(&testDialogs());
    ASSERT_EQ(fake.shown.size(), 1u);
    EXPECT_EQ(fake.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(fake.shown[0].title, "");
    EXPECT_EQ(fake.shown[0].text, "[料理写真の撮影方法]\n\n１．盛り付けの量を減らす。\n２．複数の光源を使って、料理の陰を減らす\n");
}

} // namespace
