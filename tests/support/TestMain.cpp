// Test entry: offscreen Qt, so that window and painting tests run without a
// display (gtest_discover_tests runs the binary without the test environment).
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef RADOVARU_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
#else
#include <QGuiApplication>
using TestApp = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    TestApp app(argc, argv);
    // Every test starts with recording seams; a test plans its own answers.
    radovaru::setDialogs(&radovaru::testDialogs());
    radovaru::setPrinterServices(&radovaru::testPrinterServices());
    return RUN_ALL_TESTS();
}
