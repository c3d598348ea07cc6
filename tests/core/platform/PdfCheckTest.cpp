// The whole-file check of a PDF: a file Qt wrote is whole; the same file with
// its end cut off, with a block lost in the middle (a write that failed on a
// full disk while later ones went through) or empty is not.
#include "core/platform/PdfCheck.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace radovaru;
using namespace radovaru::test;

namespace {

std::string qtPdf(const std::string& path, int pages)
{
    {
        QPdfWriter w(QString::fromStdString(path));
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                w.newPage();
            p.drawText(100, 100, QString("page %1").arg(i + 1));
            p.drawRect(200, 200, 3000, 2000);
        }
    }
    return readBytes(path);
}

} // namespace

TEST(PdfCheck, WholeFilesPassDamagedOnesFail)
{
    TempHome home;
    const std::string good = qtPdf(home.file("good.pdf"), 3);
    ASSERT_GT(good.size(), 1000u);
    const std::size_t half = good.size() / 2;
    struct Row { const char* name; std::string bytes; bool whole; };
    const Row rows[] = {
        {"as Qt wrote it", good, true},
        {"a line end more at the end", good + "\n", true},
        {"empty", "", false},
        {"cut in the middle", good.substr(0, half), false},
        {"only the end mark lost", good.substr(0, good.rfind("%%EOF")), false},
        {"a block lost in the middle", good.substr(0, half - 200) + good.substr(half), false},
        {"a block lost at the start", good.substr(0, 9) + good.substr(300), false},
        {"something else that ends like a PDF", std::string(2000, 'x') + "\nstartxref\n10\n%%EOF\n", false},
    };
    for (const Row& r : rows) {
        const std::string path = home.file("t.pdf");
        writeBytes(path, r.bytes);
        EXPECT_EQ(pdfFileIsWhole(path), r.whole) << r.name;
    }
    EXPECT_FALSE(pdfFileIsWhole(home.file("missing.pdf")));
}
