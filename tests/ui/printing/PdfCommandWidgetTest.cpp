// radovaru --print-pdf: the print run without windows into one PDF.
#include "ui/printing/PrintPdfCommand.h"

#include "core/platform/Cp932.h"
#include "core/base/CommandLine.h"
#include "support/FaultFs.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QSizeF>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace radovaru;
using radovaru::test::TempHome;

namespace {

std::string recipes(const TempHome& home, int n)
{
    std::string csv = encodeCp932("主材料,副材料,料理名,フラグ,").bytes + "\r\n";
    for (int i = 1; i <= n; ++i)
        csv += encodeCp932("肉,豚肉,D0" + std::to_string(i) + ",0|0|0|0|0|0|0|,3,0,豚肉,焼く").bytes + "\r\n";
    radovaru::test::writeBytes(home.file("r.csv"), csv);
    return home.file("r.csv");
}

int run(std::vector<std::string> args) { return runPrintPdfCommand(parseCommandLine(args)); }

// Page count and the first MediaBox (width, height in points).
std::pair<int, QSizeF> pdfPages(const std::string& path)
{
    const std::string b = radovaru::test::readBytes(path);
    const QString t = QString::fromLatin1(b.data(), qsizetype(b.size()));
    const int pages = int(t.count(QRegularExpression("/Type\\s*/Page[^s]")));
    const auto m = QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)").match(t);
    return {pages, m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF()};
}

} // namespace

TEST(PdfCommandWidgetTest, SheetFollowsPaperAndModeUnlessGiven)
{
    TempHome home; // no settings file: the defaults, nothing written there
    const std::string csv = recipes(home, 5);
    struct Row { const char* name; std::vector<std::string> extra; int pages; double w, h; };
    const Row rows[] = {
        {"Bible, front: A5 portrait", {"--paper", "0"}, 5, 419.5, 595.3},
        {"Bible, A4 両面: A4 portrait", {"--paper", "0", "--mode", "4"}, 3, 595.3, 841.9},
        {"four-up: A4 landscape", {"--paper", "15"}, 2, 841.9, 595.3},
        {"A5 two-up: front, back, front", {"--paper", "6", "--mode", "4"}, 3, 841.9, 595.3},
        {"A4 folded: A3 landscape", {"--paper", "10", "--mode", "5"}, 3, 1190.6, 841.9},
        {"B5 two-up: B4 landscape", {"--paper", "8", "--mode", "4"}, 3, 1031.8, 728.5},
        {"--sheet overrides", {"--paper", "15", "--sheet", "A4"}, 2, 595.3, 841.9},
        {"ruled list", {"--paper", "0", "--layout", "5"}, 1, 419.5, 595.3},
    };
    for (const Row& r : rows) {
        const std::string out = home.file("out.pdf");
        std::vector<std::string> args = {"--print-pdf", out, "--file", csv};
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        ASSERT_EQ(run(args), 0) << r.name;
        auto [pages, box] = pdfPages(out);
        EXPECT_EQ(pages, r.pages) << r.name;
        EXPECT_NEAR(box.width(), r.w, 1) << r.name;
        EXPECT_NEAR(box.height(), r.h, 1) << r.name;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home.file("RADOVARU.ini"))));
}

TEST(PdfCommandWidgetTest, RefusalsWriteNothing)
{
    TempHome home;
    const std::string csv = recipes(home, 2);
    const std::string out = home.file("no.pdf");
    radovaru::test::writeBytes(home.file("none.csv"), "@TITLE=\r\n" + encodeCp932("主材料,副材料,料理名,").bytes + "\r\n");
    EXPECT_EQ(run({"--print-pdf", out, "--file", home.file("none.csv")}), 1) << "no recipes, nothing to print";
    radovaru::test::writeBytes(home.file("utf8.csv"), "主材料,副材料,料理名,\r\n肉,豚肉,角煮\r\n");
    EXPECT_EQ(run({"--print-pdf", out, "--file", home.file("utf8.csv")}), 1) << "saved as UTF-8: garbage on paper";
    EXPECT_EQ(run({"--print-pdf", out, "--file", csv, "--paper", "15", "--mode", "1"}), 1);
    EXPECT_EQ(run({"--print-pdf", out, "--file", home.file("missing.csv")}), 1);
    EXPECT_EQ(run({"--print-pdf", out, "--file", csv, "--layout", "6"}), 2);
    EXPECT_EQ(run({"--print-pdf", out, "--file", csv, "--sheet", "A6"}), 2);
    EXPECT_EQ(run({"--print-pdf", out, "--file", csv, "--paper", "16"}), 1) << "no stored sizes";
    EXPECT_EQ(run({"--print-pdf", out, "--file", csv, "--paper", "11", "--mode", "5"}), 1) << "two A3 pages";
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out)));
    EXPECT_TRUE(QDir(QString::fromStdString(home.path())).entryList({".no.pdf*"}, QDir::Hidden | QDir::Files).isEmpty())
        << "no temporary file left";
}

TEST(PdfCommandWidgetTest, SettingsFileThatCannotBeReadPrintsNothing)
{
    // Zeroed margins, fonts and paper sizes in place of the user's would
    // waste the paper: the run says why and leaves the file alone.
    struct Row { const char* name; void (*make)(const std::string& path); bool needsNonRoot; };
    const Row rows[] = {
        {"folder", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }, false},
        {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        {"file of 5 MB", [](const std::string& p) {
             radovaru::test::writeBytes(p, "[RADOVARU]\r\nYOUSI=0\r\n");
             ASSERT_EQ(truncate(p.c_str(), 5 << 20), 0);
         }, false},
        {"no read permission", [](const std::string& p) {
             radovaru::test::writeBytes(p, "[RADOVARU]\r\nYOUSI=0\r\n");
             ASSERT_EQ(chmod(p.c_str(), 0), 0);
         }, true},
    };
    for (const Row& r : rows) {
        if (r.needsNonRoot && geteuid() == 0)
            continue; // root reads it all the same
        TempHome home;
        const std::string csv = recipes(home, 2);
        const std::string ini = home.file("RADOVARU.ini");
        r.make(ini);
        const std::string out = home.file("out.pdf");
        EXPECT_EQ(run({"--print-pdf", out, "--file", csv}), 1) << r.name;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out))) << r.name;
        struct stat st {};
        ASSERT_EQ(lstat(ini.c_str(), &st), 0) << r.name;
    }
}

TEST(PdfCommandWidgetTest, SettingsFileCutShortPrintsWithDefaultsForWhatItLacks)
{
    // A file that an earlier program cut short: its keys stand, the missing
    // ones are the defaults, and the file itself is not touched.
    TempHome home;
    const std::string csv = recipes(home, 3);
    const std::string ini = home.file("RADOVARU.ini");
    const std::string cut = "[RADOVARU]\r\nVERSION=1.02.01\r\nYOUSI=10\r\n";
    radovaru::test::writeBytes(ini, cut);
    const std::string out = home.file("out.pdf");
    ASSERT_EQ(run({"--print-pdf", out, "--file", csv}), 0);
    auto [pages, box] = pdfPages(out);
    EXPECT_EQ(pages, 3);
    EXPECT_NEAR(box.width(), 595.3, 1) << "A4, the stored paper size, on its default sizes";
    EXPECT_NEAR(box.height(), 841.9, 1);
    EXPECT_EQ(radovaru::test::readBytes(ini), cut);
}

TEST(PdfCommandWidgetTest, OnlyAPdfIsReplaced)
{
    // A slip of the name must not put the PDF in place of the collection,
    // the settings or a photograph: those are refused and stay as they were.
    TempHome home;
    const std::string csv = recipes(home, 2);
    radovaru::test::writeBytes(home.file("RADOVARU.ini"), "[RADOVARU]\r\nYOUSI=0\r\n");
    radovaru::test::writeBytes(home.file("0001.bmp"), "BM photo");
    QDir().mkpath(QString::fromStdString(home.file("folder.pdf")));
    struct Row { const char* name; std::string target; };
    const Row rows[] = {
        {"the recipe file printed", csv},
        {"the settings file", home.file("RADOVARU.ini")},
        {"a photograph", home.file("0001.bmp")},
        {"a folder", home.file("folder.pdf")},
    };
    for (const Row& r : rows) {
        const bool folder = QFileInfo(QString::fromStdString(r.target)).isDir();
        const std::string before = folder ? std::string() : radovaru::test::readBytes(r.target);
        EXPECT_EQ(run({"--print-pdf", r.target, "--file", csv}), 1) << r.name;
        if (!folder)
            EXPECT_EQ(radovaru::test::readBytes(r.target), before) << r.name;
    }
    // An earlier PDF and an empty file are replaced.
    for (const char* bytes : {"%PDF-1.4 earlier run", ""}) {
        radovaru::test::writeBytes(home.file("out.pdf"), bytes);
        EXPECT_EQ(run({"--print-pdf", home.file("out.pdf"), "--file", csv}), 0) << bytes;
        EXPECT_EQ(pdfPages(home.file("out.pdf")).first, 2) << bytes;
    }
}

TEST(PdfCommandWidgetTest, SampleCollectionInEveryLayout)
{
    // tests/data/printing: nine printable recipes, one "印刷不要", two bitmaps.
    TempHome home;
    const std::string csv = radovaru::test::dataPath("printing/sample.csv");
    const int expected[] = {9, 5, 3, 3, 1};
    for (int layout = 1; layout <= 5; ++layout) {
        const std::string out = home.file("s.pdf");
        ASSERT_EQ(run({"--print-pdf", out, "--file", csv, "--layout", std::to_string(layout)}), 0) << layout;
        EXPECT_EQ(pdfPages(out).first, expected[layout - 1]) << "layout " << layout;
        const bool photos = radovaru::test::readBytes(out).find("/Subtype /Image") != std::string::npos;
        EXPECT_EQ(photos, layout != 5) << "photographs in the picture layouts only, layout " << layout;
    }
}

TEST(PdfCommandWidgetTest, AFullDiskKeepsTheEarlierPdfAndSaysSo)
{
    TempHome home;
    const std::string csv = recipes(home, 40);
    // A good PDF from an earlier run, on a disk with little room left.
    static std::string earlier;
    earlier.clear();
    {
        const std::string first = home.file("first.pdf");
        ASSERT_EQ(run({"--print-pdf", first, "--file", csv}), 0);
        earlier = radovaru::test::readBytes(first);
    }
    radovaru::test::FaultFs fs(radovaru::test::FaultFs::Kind::Full, [](const std::string& folder) {
        radovaru::test::writeBytes(folder + "menu.pdf", earlier);
    });
    if (!fs.ok())
        GTEST_SKIP() << fs.skipReason();
    const std::string out = fs.folder() + "menu.pdf";
    testing::internal::CaptureStderr();
    const int rc = run({"--print-pdf", out, "--file", csv});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("PDF ファイルを最後まで書き込めませんでした"), std::string::npos) << err;
    EXPECT_EQ(radovaru::test::readBytes(out), earlier);
    EXPECT_EQ(QDir(QString::fromStdString(fs.folder())).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"filler", "menu.pdf"}));
}

TEST(PdfCommandWidgetTest, TitleNamesTheDishesPrinted)
{
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    TempHome home;
    struct Row { int recipes; const char* title; };
    const Row rows[] = {{1, "RADOVARU - D01"}, {5, "RADOVARU - D01 ほか 4件"}};
    for (const Row& r : rows) {
        const std::string out = home.file("t.pdf");
        ASSERT_EQ(run({"--print-pdf", out, "--file", recipes(home, r.recipes), "--paper", "0"}), 0);
        QProcess p;
        p.start(pdfinfo, {QString::fromStdString(out)});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        const auto title = QRegularExpression("^Title:\\s*(.*)$", QRegularExpression::MultilineOption).match(info);
        ASSERT_TRUE(title.hasMatch()) << info.toStdString();
        EXPECT_EQ(title.captured(1).trimmed(), QString::fromUtf8(r.title));
    }
}
