#include "core/platform/Dialogs.h"
#include "core/platform/PrinterServices.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace radovaru;

// An entry point that forgot to install a seam stops at once: no fake
// answers a question (a silent Yes would confirm a deletion).
TEST(SeamsDeathTest, MissingSeamStopsInsteadOfAnswering)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            setDialogs(nullptr);
            dialogs().message("削除しますか？", {}, MsgIcon::Question, MsgButtons::YesNo);
        },
        "no Dialogs installed");
    EXPECT_DEATH(
        {
            setPrinterServices(nullptr);
            printerServices().printerNames();
        },
        "no PrinterServices installed");
}

TEST(Seams, InstalledSeamIsTheOneAsked)
{
    FakeDialogs fake;
    fake.answers = {MsgAnswer::No};
    setDialogs(&fake);
    EXPECT_EQ(dialogs().message("削除しますか？", {}, MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(fake.lastMessage(), "削除しますか？");
    setDialogs(&testDialogs());
}
