// Prints through the program's own printer path onto a real CUPS queue: a
// private cupsd with a PDF printer queue, started and stopped by this test.
// The queue's backend is the test's own, which keeps each job's output in
// the server's folder: nothing lands in anybody's home.

#include "core/layout/PrintSettings.h"
#include "core/platform/Cp932.h"
#include "ui/platform/QtPrinterServices.h"
#include "core/printing/PrinterSheetSettings.h"
#include "ui/printing/QtPrintOutput.h"
#include "core/base/ProgramGlobals.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QScopedPointer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

using namespace radovaru;

namespace {

// libcups takes HOME, CUPS_USERCONFIG and CUPS_SERVERROOT once, at its first
// call in the process: they point into a folder of this test before
// anything runs, so that the default printer the test sets is written there,
// never into the lpoptions of whoever runs the tests.
const std::string g_ownHome = [] {
    char tmpl[] = "/tmp/radovaru-cups-home-XXXXXX";
    const char* made = mkdtemp(tmpl);
    const std::string home = made ? made : "/nonexistent";
    setenv("HOME", home.c_str(), 1);
    setenv("CUPS_USERCONFIG", (home + "/.cups").c_str(), 1);
    setenv("CUPS_SERVERROOT", home.c_str(), 1);
    return home;
}();


QString tool(const char* name)
{
    for (const char* dir : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
        const QString p = QString(dir) + "/" + name;
        if (QFileInfo(p).isExecutable())
            return p;
    }
    return QStandardPaths::findExecutable(name);
}

QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// The cups-pdf printer description: A4 and the other sheets without
// hardware margins. The test's copy of it ends the filters in a PDF.
const char* const kPdfPrinterPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// A private CUPS server: configuration, spool and socket in a temporary folder.
class PrivateCups {
public:
    QString skipReason;
    QString socket;

    bool start()
    {
        const QString cupsd = tool("cupsd");
        if (cupsd.isEmpty() || !QFileInfo::exists(kPdfPrinterPpd) || !QFileInfo::exists("/usr/lib/cups/filter/pdftopdf")) {
            skipReason = "cupsd, cups-filters or cups-pdf is not installed (scripts/install-deps.sh)";
            return false;
        }
        if (geteuid() != 0) {
            skipReason = "a private cupsd runs its backends only as root";
            return false;
        }
        dir_.setAutoRemove(true);
        const QString d = dir_.path();
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd", "bin", "bin/backend", "out"})
            QDir(d).mkdir(sub);
        QFile::setPermissions(d + "/tmp", QFileDevice::Permissions(0x7777));
        // The system's filters and helpers, and one backend of our own that
        // writes what the filters give into out/ under the job's number.
        for (const char* sub : {"filter", "cgi-bin", "daemon", "driver", "monitor", "notifier"})
            QFile::link(QString("/usr/lib/cups/") + sub, d + "/bin/" + sub);
        const QString backend = d + "/bin/backend/capture";
        write(backend, "#!/bin/sh\n"
                       "[ $# -eq 0 ] && { echo 'direct capture \"Unknown\" \"Test capture\"'; exit 0; }\n"
                       "out=\"${DEVICE_URI#capture:}\"\n"
                       "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$out/job-$1.part\" &&\n"
                       "  mv \"$out/job-$1.part\" \"$out/job-$1.pdf\"\n");
        QFile::setPermissions(backend, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile ppd(kPdfPrinterPpd);
        if (!ppd.open(QIODevice::ReadOnly)) {
            skipReason = QString("cannot read ") + kPdfPrinterPpd;
            return false;
        }
        QByteArray text = ppd.readAll();
        text.insert(text.indexOf('\n') + 1, "*cupsFilter: \"application/vnd.cups-pdf 0 -\"\n");
        write(ppdPath(), QString::fromLatin1(text));
        socket = d + "/cups.sock";
        write(d + "/cupsd.conf", "Listen " + socket + "\nLogLevel warn\nBrowsing Off\nWebInterface No\nPreserveJobFiles Yes\n"
                                 "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                 "</Location>\n<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        write(d + "/cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
                                          "/cache\nStateDir " + d + "/state\nTempDir " + d +
                                          "/tmp\nErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                          "/log/access_log\nPageLog " + d + "/log/page_log\nPrintcap " + d +
                                          "/printcap\nServerBin " + d + "/bin\nFileDevice No\n");
        server_.setProgram(cupsd);
        server_.setArguments({"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start();
        if (!server_.waitForStarted(5000)) {
            skipReason = "cupsd did not start: " + server_.errorString();
            return false;
        }
        // Client side: every libcups call of this process goes to our server,
        // and the per-user default printer is written below our folder.
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        qputenv("CUPS_SERVERROOT", d.toLocal8Bit());
        cupsSetServer(socket.toLocal8Bit().constData());
        for (int i = 0; i < 100; ++i) {
            if (QFileInfo::exists(socket) && lpstat({"-r"}).contains("is running"))
                return true;
            if (server_.state() == QProcess::NotRunning)
                break;
            QThread::msleep(50);
        }
        skipReason = "cupsd did not come up: " + QString::fromLocal8Bit(server_.readAll()) + log();
        stop();
        return false;
    }

    // The document of a job as the server received it (kept a while).
    QString spooledDocument(int job) const
    {
        return dir_.path() + QString("/spool/d%1-001").arg(job, 5, 10, QChar('0'));
    }
    QString ppdPath() const { return dir_.path() + "/test-pdf.ppd"; }
    // The device's end of the queue: where the backend writes its jobs.
    QString deviceUri() const { return "capture:" + dir_.path() + "/out"; }
    // What the printer got for a job, once the backend is done with it.
    QString printedDocument(int job) const { return dir_.path() + QString("/out/job-%1.pdf").arg(job); }

    QString lpstat(const QStringList& args) { return run(tool("lpstat"), withServer(args)); }
    QString lpadmin(const QStringList& args, int* code) { return run(tool("lpadmin"), withServer(args), code); }
    // Sets up an enabled queue on the capturing device with that PPD and any
    // further lpadmin options; what lpadmin said.
    QString addQueue(const std::string& queue, const QString& ppd, int* code, const QStringList& more = {})
    {
        return lpadmin(QStringList{"-p", QString::fromStdString(queue), "-E", "-v", deviceUri(), "-P", ppd} + more,
                       code);
    }
    QString log() const
    {
        QFile f(dir_.path() + "/log/error_log");
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    void stop()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate(); // SIGTERM to the pid we started
            if (!server_.waitForFinished(5000))
                server_.kill();
        }
        qunsetenv("CUPS_SERVER");
        qputenv("CUPS_SERVERROOT", g_ownHome.c_str()); // never the system folder
        cupsSetServer(nullptr);
    }
    ~PrivateCups() { stop(); }

private:
    QStringList withServer(QStringList args) const { return QStringList{"-h", socket} + args; }
    static void write(const QString& path, const QString& text)
    {
        std::ofstream(path.toStdString()) << text.toStdString();
    }
    QTemporaryDir dir_;
    QProcess server_;
};

// Waits for a printed document; a busy machine may take a while between the
// job's end and the backend's file.
QString waitForFile(const QString& path)
{
    for (int wait = 0; wait < 600; ++wait) {
        if (QFileInfo::exists(path))
            return path;
        QThread::msleep(100);
    }
    return {};
}

} // namespace

TEST(CupsPrintWindowTest, JobsArriveAsPdfPagesWithTheDishNames)
{
    PrivateCups cups;
    if (!cups.start())
        GTEST_SKIP() << "skipped: " << cups.skipReason.toStdString();

    const std::string queue = "radovaru_test_" + std::to_string(getpid());
    int code = 0;
    const QString out = cups.addQueue(queue, cups.ppdPath(), &code);
    ASSERT_EQ(code, 0) << out.toStdString();

    // The printer list and the default printer go through libcups.
    QtPrinterServices printers;
    const auto names = printers.printerNames();
    ASSERT_NE(std::find(names.begin(), names.end(), queue), names.end());
    ASSERT_TRUE(printers.setDefaultPrinter(queue));
    EXPECT_EQ(printers.defaultPrinter(), queue);
    // Written below the test's own folders (the server's for root).
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(g_ownHome + "/.cups/lpoptions"))
                || QFileInfo::exists(qEnvironmentVariable("CUPS_SERVERROOT") + "/lpoptions")
                || QFileInfo::exists(QString::fromStdString(g_ownHome + "/lpoptions")));

    radovaru::test::TempHome home;
    std::string csv = encodeCp932("主材料,副材料,料理名,フラグ,").bytes + "\r\n";
    for (int i = 1; i <= 3; ++i)
        csv += encodeCp932("肉,豚肉,D0" + std::to_string(i) + "の生姜焼き,0|0|0|0|0|0|0|,3,0,豚肉,焼く").bytes + "\r\n";
    radovaru::test::writeBytes(home.file("recipes.csv"), csv);
    PrintSettings& s = printSettings();
    s = PrintSettings{};
    s.printableBorder = 3;
    s.titleDecoration = 1;
    s.shadeColor = 0xEEEEEE;
    s.paper = {8, 88, 167, 4, 9, 156, 156, "ＭＳ ゴシック", 12, "ＭＳ 明朝", 9, "ＭＳ ゴシック", 9};
    programGlobals().endJobPerPage = 1;

    PrintRunRequest request;
    request.source.recipeFile = home.file("recipes.csv");
    request.layout = 1;
    request.mode = 1;
    PrintDestination dest; // the user's default printer, as the run uses it
    const QString title = "radovaru";
    dest.documentName = title.toStdString();
    PrintRunHooks hooks;
    int prompts = 0;
    hooks.confirm = [&](SheetPrompt) { ++prompts; return true; };
    const PrintRunReport report = printToDestination(dest, request, hooks);
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_EQ(prompts, 2);

    // Wait for the three jobs to complete.
    std::vector<std::pair<int, std::string>> finished; // job id, its title
    for (int i = 0; i < 300 && finished.size() < 3; ++i) {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
        finished.clear();
        for (int k = 0; k < n; ++k)
            finished.push_back({jobs[k].id, jobs[k].title ? jobs[k].title : ""});
        cupsFreeJobs(n, jobs);
        if (finished.size() < 3)
            QThread::msleep(100);
    }
    ASSERT_EQ(finished.size(), 3u) << "one job per page\n" << cups.lpstat({"-o"}).toStdString() << cups.log().toStdString();
    std::sort(finished.begin(), finished.end());
    std::vector<int> ids;
    for (std::size_t k = 0; k < finished.size(); ++k) {
        ids.push_back(finished[k].first);
        // Each job is named for the dish on its page.
        EXPECT_EQ(finished[k].second, title.toStdString() + " - D0" + std::to_string(k + 1) + "の生姜焼き");
    }

    // Each job is one page with its dish name, the text column carries the
    // same lines on every page, and the title band differs from job to job.
    QScopedPointer<QTemporaryDir> renders(new QTemporaryDir);
    if (qEnvironmentVariableIsSet("RADOVARU_KEEP_RENDERS")) renders->setAutoRemove(false);
    std::cerr << renders->path().toStdString() << "\n";
    std::vector<QImage> heads;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE("job " + std::to_string(ids[k]));
        const QString file = waitForFile(cups.printedDocument(ids[k]));
        ASSERT_FALSE(file.isEmpty()) << "the printer got nothing\n" << cups.log().toStdString();
        const QString info = run(tool("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
        EXPECT_TRUE(run(tool("pdftotext"), {file, "-"}).contains(QString("D0%1の生姜焼き").arg(k + 1)))
            << "the page holds its dish name as text";
        const QString png = renders->path() + "/job" + QString::number(k);
        run(tool("pdftoppm"), {"-r", "100", "-gray", "-png", "-singlefile", file, png});
        QImage page(png + ".png");
        ASSERT_FALSE(page.isNull());
        // 100 dpi; the page origin lies at the printer's printable corner
        // (0 here), so the head band is at y 3.5..8.5 mm, x 8..88 mm.
        const double px = 100 / 25.4;
        auto ink = [&](const QRectF& mm) {
            int dark = 0;
            const QRect r(int(mm.left() * px), int(mm.top() * px), int(mm.width() * px), int(mm.height() * px));
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    dark += qGray(page.pixel(x, y)) < 128;
            return dark;
        };
        EXPECT_GT(ink(QRectF(9, 4, 60, 4)), 30) << "the dish name in the title band";
        EXPECT_GT(ink(QRectF(8, 11, 38, 40)), 200) << "the detail lines";
        const QRect headPx(int(9 * px), int(4 * px), int(60 * px), int(4 * px));
        heads.push_back(page.copy(headPx));
    }
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_NE(heads[0], heads[1]);
    EXPECT_NE(heads[1], heads[2]);

    // A landscape page set-up remembered for the queue is used by the next run.
    ASSERT_TRUE(storePrinterSheet(queue, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                     QMarginsF())).ok());
    request.source.startRecord = 4; // the last recipe only: one job
    const PrintRunReport again = printToDestination(dest, request, hooks);
    ASSERT_TRUE(again.error.empty()) << again.error;
    bool done = false;
    for (int i = 0; i < 300 && !done; ++i) {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
        for (int k = 0; k < n; ++k)
            done = done || jobs[k].id == 4;
        cupsFreeJobs(n, jobs);
        if (!done)
            QThread::msleep(100);
    }
    ASSERT_TRUE(done) << cups.log().toStdString();
    const QString file = waitForFile(cups.printedDocument(4));
    ASSERT_FALSE(file.isEmpty()) << cups.log().toStdString();
    // The program sends a landscape sheet; the queue turns it onto its paper.
    const QString sent = run(tool("pdfinfo"), {cups.spooledDocument(4)});
    EXPECT_TRUE(sent.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595"))) << sent.toStdString();
    EXPECT_TRUE(run(tool("pdfinfo"), {file}).contains(QRegularExpression("Pages:\\s+1\\b")));
    cups.lpadmin({"-x", QString::fromStdString(queue)}, &code);
}

TEST(CupsPrintWindowTest, APrinterWithoutPageSetUpPrintsOnItsDefaultPaper)
{
    // A queue set up for A5 refills: the run checks and prints on A5, not on
    // the A4 the toolkit starts with.
    PrivateCups cups;
    if (!cups.start())
        GTEST_SKIP() << "skipped: " << cups.skipReason.toStdString();
    const std::string queue = "radovaru_a5_" + std::to_string(getpid());
    int code = 0;
    const QString out = cups.addQueue(queue, cups.ppdPath(), &code, {"-o", "PageSize=A5"});
    ASSERT_EQ(code, 0) << out.toStdString();
    radovaru::test::TempHome home; // no page set-up stored for the queue

    PrintDestination dest;
    dest.printer = queue;
    const std::optional<PrinterMedia> media = destinationMedia(dest);
    ASSERT_TRUE(media.has_value());
    EXPECT_NEAR(media->sizeMm.width(), 148, 1);
    EXPECT_NEAR(media->sizeMm.height(), 210, 1);
    cups.lpadmin({"-x", QString::fromStdString(queue)}, &code);
}

TEST(CupsPrintWindowTest, APageSetUpIsTakenOnAPrinterWithMargins)
{
    // Real printers cannot print to the paper's edge. The page set-up the
    // user made (A4 landscape for two A5 pages) must still be the sheet, or
    // the run asks for it again and again and prints portrait.
    PrivateCups cups;
    if (!cups.start())
        GTEST_SKIP() << "skipped: " << cups.skipReason.toStdString();
    QTemporaryDir dir;
    QFile from(cups.ppdPath());
    ASSERT_TRUE(from.open(QIODevice::ReadOnly));
    QByteArray ppd = from.readAll();
    ppd.replace("*ImageableArea A4/A4: \"0 0 595 842\"", "*ImageableArea A4/A4: \"12 12 583 830\"");
    ppd.replace("*HWMargins: 0 0 0 0", "*HWMargins: 12 12 12 12");
    // Nor does it take any size of paper: only the sizes it lists.
    const QByteArray custom = "*CustomPageSize True:";
    const qsizetype at = ppd.indexOf(custom);
    ASSERT_GE(at, 0);
    ppd.remove(at, ppd.indexOf("*End", at) + 4 - at);
    ppd.replace("*VariablePaperSize: True", "*VariablePaperSize: False");
    QList<QByteArray> lines = ppd.split('\n');
    lines.removeIf([](const QByteArray& l) { return l.contains("ParamCustomPageSize") || l.contains("MaxMedia"); });
    ppd = lines.join('\n');
    const QString withMargins = dir.path() + "/margins.ppd";
    QFile to(withMargins);
    ASSERT_TRUE(to.open(QIODevice::WriteOnly) && to.write(ppd) == ppd.size());
    to.close();
    const std::string queue = "radovaru_margins_" + std::to_string(getpid());
    int code = 0;
    const QString out = cups.addQueue(queue, withMargins, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    radovaru::test::TempHome home;
    ASSERT_TRUE(storePrinterSheet(queue, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF())).ok());

    PrintDestination dest;
    dest.printer = queue;
    const std::optional<PrinterMedia> media = destinationMedia(dest);
    ASSERT_TRUE(media.has_value());
    EXPECT_NEAR(media->sizeMm.width(), 297, 1);
    EXPECT_NEAR(media->sizeMm.height(), 210, 1);
    EXPECT_GT(media->marginsMm.left(), 0) << "the queue's own margins";
    cups.lpadmin({"-x", QString::fromStdString(queue)}, &code);
}
