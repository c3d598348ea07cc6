// The program itself (radovaru --print-pdf) on a file of recipes too long
// for their pages, read back with pdftotext -bbox: every word inside the
// page, no two words over each other, every dish name there (whole or cut
// with "…"), and the long recipes named on stderr.
//
// A representative table of paper x layout x mode runs here; set
// RADOVARU_FIT_ALL=1 to run every printable combination.
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Word {
    double x1, y1, x2, y2;
    QString text;
};

struct Page {
    double width = 0, height = 0;
    std::vector<Word> words;
};

const QString kLongName =
    QString::fromUtf8("北海道産じゃがいもと三陸のわかめを使った具だくさんの味噌汁と土鍋でふっくら炊いた炊き込みご飯、"
                      "季節の香の物を添えた朝定食");
const QStringList kNames = {QString::fromUtf8("豚肉の生姜焼き"), kLongName, QString::fromUtf8("材料の多いカレー"),
                            QString::fromUtf8("手順の長い煮物"), QString::fromUtf8("だし巻き卵"),
                            QString::fromUtf8("ｶﾞｰﾘｯｸ&ﾊｰﾌﾞ Roasted Chicken with Rosemary and Lemon")};

QString unescape(QString s)
{
    return s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace(
        "&amp;", "&");
}

std::vector<Page> readBoxes(const QString& xhtml)
{
    std::vector<Page> pages;
    static const QRegularExpression page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
    static const QRegularExpression word(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">(.*)</word>");
    for (const QString& line : xhtml.split('\n')) {
        if (auto m = page.match(line); m.hasMatch()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        } else if (auto w = word.match(line); w.hasMatch() && !pages.empty()) {
            pages.back().words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(),
                                          w.captured(3).toDouble(), w.captured(4).toDouble(),
                                          unescape(w.captured(5))});
        }
    }
    return pages;
}

// A dish name is on the pages whole, or its beginning followed by "…"
// (blanks aside: pdftotext splits words at them).
bool namePresent(const QString& text, QString name)
{
    name.remove(' ');
    if (text.contains(name))
        return true;
    for (qsizetype n = name.size() - 1; n >= 2; --n)
        if (text.contains(name.left(n) + QString::fromUtf8("…")))
            return true;
    return false;
}

struct Combo {
    int paper, layout, mode;
};

std::string describe(const Combo& c)
{
    return "paper " + std::to_string(c.paper) + " layout " + std::to_string(c.layout) + " mode " +
           std::to_string(c.mode);
}

class PrintedPagesFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdftotext_ = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext_.isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(dir_.isValid());
        // The program gets a home and data folders of its own.
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("HOME", dir_.path());
        env_.insert("XDG_DATA_HOME", dir_.path() + "/data");
        env_.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
        env_.insert("XDG_RUNTIME_DIR", dir_.path());
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.remove("RADOVARU_HOME");
    }

    int runProgram(const QStringList& args, QString& err)
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QString::fromUtf8(RADOVARU_BINARY), args);
        if (!p.waitForFinished(60000))
            return -1;
        err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Prints one combination and checks the pages; "refused" when the
    // program refuses the combination (checked elsewhere).
    void check(const Combo& c, bool& refused, QString* stderrText = nullptr)
    {
        const std::string what = describe(c);
        const QString pdf = dir_.path() + "/out.pdf";
        QFile::remove(pdf);
        QString err;
        const int code = runProgram({"--print-pdf", pdf, "--home", dir_.path() + "/home", "--file",
                                     QString::fromStdString(radovaru::test::dataPath("printing/long.csv")),
                                     "--paper", QString::number(c.paper), "--layout", QString::number(c.layout),
                                     "--mode", QString::number(c.mode)},
                                    err);
        refused = code == 1 && !QFile::exists(pdf);
        if (refused)
            return;
        ASSERT_EQ(code, 0) << what << ": " << err.toStdString();
        if (stderrText)
            *stderrText = err;

        QProcess text;
        text.start(pdftotext_, {"-bbox", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(60000)) << what;
        const std::vector<Page> pages = readBoxes(QString::fromUtf8(text.readAllStandardOutput()));
        ASSERT_FALSE(pages.empty()) << what;

        QString all;
        constexpr double tol = 0.05; // points
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Page& page = pages[p];
            const auto& w = page.words;
            for (const Word& a : w) {
                all += a.text;
                EXPECT_TRUE(a.x1 >= -tol && a.y1 >= -tol && a.x2 <= page.width + tol && a.y2 <= page.height + tol)
                    << what << ", page " << p + 1 << ": \"" << a.text.toStdString() << "\" outside the page at ("
                    << a.x1 << ", " << a.y1 << ")-(" << a.x2 << ", " << a.y2 << ")";
            }
            int overlaps = 0;
            for (std::size_t i = 0; i < w.size(); ++i)
                for (std::size_t j = i + 1; j < w.size(); ++j) {
                    const double ox = std::min(w[i].x2, w[j].x2) - std::max(w[i].x1, w[j].x1);
                    const double oy = std::min(w[i].y2, w[j].y2) - std::max(w[i].y1, w[j].y1);
                    if (ox > 0 && oy > 0 && ++overlaps <= 3) // however thin
                        ADD_FAILURE() << what << ", page " << p + 1 << ": \"" << w[i].text.toStdString()
                                      << "\" and \"" << w[j].text.toStdString() << "\" drawn over each other";
                }
        }
        all.remove(' ');
        for (const QString& name : kNames) {
            EXPECT_TRUE(namePresent(all, name)) << what << ": no " << name.toStdString();
            // A name that is not there whole was cut: the list says so.
            if (!all.contains(QString(name).remove(' ')))
                EXPECT_TRUE(err.contains(": " + name + "\n"))
                    << what << ": the cut list misses " << name.toStdString() << "\n" << err.toStdString();
        }
    }

    QString pdftotext_;
    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

TEST_F(PrintedPagesFitTest, LongRecipesStayInsideTheirPages)
{
    // Refills, ordinary paper, the card and the four-up sheet, each layout
    // and each mode at least once.
    const Combo rows[] = {
        {0, 1, 1},  // Bible, one recipe a page
        {0, 4, 2},  // Bible, four blocks, front and back
        {2, 4, 1},  // Mini, four blocks
        {14, 4, 1}, // Card, four blocks
        {14, 1, 3}, // Card, one recipe: the ingredients cut at the footer rule
        {3, 3, 5},  // Narrow, three blocks, folded
        {6, 2, 4},  // A5, two blocks, A4 両面
        {0, 5, 4},  // Bible, ruled list, A4 両面
        {11, 1, 1}, // A3
        {15, 5, 6}, // four-up, ruled list
        {15, 3, 6}, // four-up, three blocks
    };
    for (const Combo& c : rows) {
        bool refused = false;
        QString err;
        check(c, refused, &err);
        EXPECT_FALSE(refused) << describe(c);
        // 60 characters fit none of these bands.
        EXPECT_TRUE(err.contains(kLongName)) << describe(c) << ": the cut list misses the long name";
    }
}

TEST_F(PrintedPagesFitTest, EveryCombinationWhenAsked)
{
    if (!std::getenv("RADOVARU_FIT_ALL"))
        GTEST_SKIP() << "set RADOVARU_FIT_ALL=1 to print every paper x layout x mode";
    int printed = 0, refused = 0;
    for (int paper = 0; paper <= 16; ++paper)
        for (int layout = 1; layout <= 5; ++layout)
            for (int mode = 1; mode <= 6; ++mode) {
                bool r = false;
                check({paper, layout, mode}, r);
                (r ? refused : printed)++;
            }
    std::printf("printed %d combinations, %d refused\n", printed, refused);
}

TEST_F(PrintedPagesFitTest, ShortRecipesAreNotReportedAsCut)
{
    // The Bible page holds the ordinary recipes whole: only the long name is cut.
    const QString pdf = dir_.path() + "/bible.pdf";
    QString err;
    ASSERT_EQ(runProgram({"--print-pdf", pdf, "--home", dir_.path() + "/home", "--file",
                          QString::fromStdString(radovaru::test::dataPath("printing/long.csv")), "--paper", "0",
                          "--layout", "1"},
                         err),
              0);
    EXPECT_TRUE(err.contains(QString::fromUtf8("page 2: ") + kLongName)) << err.toStdString();
    for (const QString& name : {kNames[0], kNames[2], kNames[3], kNames[4]})
        EXPECT_FALSE(err.contains(name)) << name.toStdString() << " fits its page\n" << err.toStdString();
}

} // namespace
