#pragma once
// The seams the shell tests fake: message boxes and printers, with the
// working folder put back after each test (the program changes into its home).

#include "core/platform/Dialogs.h"
#include "core/platform/PrinterServices.h"
#include "support/Fakes.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace radovaru::test {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDialogs(&fake);
        setPrinterServices(&printers);
        savedDir = QDir::currentPath();
    }
    void TearDown() override
    {
        setDialogs(&testDialogs());
        setPrinterServices(&testPrinterServices());
        QDir::setCurrent(savedDir);
    }

    FakeDialogs fake;
    FakePrinterServices printers;
    QString savedDir;
};

} // namespace radovaru::test
