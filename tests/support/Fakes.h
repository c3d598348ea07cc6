#pragma once
// Test doubles of the platform seams: they record what the code asked and
// answer from planned values. Production code never falls back to them.

#include "core/platform/Clipboard.h"
#include "core/platform/Clock.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PrinterServices.h"
#include "core/platform/Random.h"
#include "core/platform/WebFetch.h"

#include <QDateTime>
#include <QImage>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace radovaru {

// Records every dialog and answers from queues (Ok, or the first button, when
// a queue is empty). Used by the tests; never blocks.
class FakeDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind; // "message", "input", "file"
        std::string text;
        std::string title;
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
        int defaultButton = 1;
        FileDialogRequest request;
    };
    std::vector<Shown> shown;
    std::vector<MsgAnswer> answers;                   // consumed front first
    std::vector<std::optional<std::string>> inputs;   // consumed front first
    std::vector<std::string> files;                   // consumed front first

    MsgAnswer message(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons, int defaultButton) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::string fileDialog(const FileDialogRequest& request) override;

    // Texts of the message boxes shown, in order.
    std::vector<std::string> messages() const;
    std::string lastMessage() const;
    void clear() { shown.clear(); }
};

class FakePrinterServices : public PrinterServices {
public:
    std::vector<std::string> printers;
    std::string defaultName;
    double leftOffset = 0;
    bool failSetDefault = false;
    std::vector<std::string> defaultChanges; // every successful change, in order

    std::map<std::string, std::string> descriptions; // by queue name

    std::vector<std::string> printerNames() override { return printers; }
    std::string printerDescription(const std::string& name) override
    {
        auto it = descriptions.find(name);
        return it == descriptions.end() ? std::string() : it->second;
    }
    std::string defaultPrinter() override { return defaultName; }
    bool setDefaultPrinter(const std::string& name) override;
    double physicalLeftOffsetMm(const std::string&) override { return leftOffset; }
};

// Holds the planted contents in memory; used by the tests.
class FakeClipboard : public Clipboard {
public:
    std::string textValue;
    std::string htmlValue;
    QImage imageValue;
    int imagesSet = 0; // the real clipboard loses its text on each
    std::string text() override { return textValue; }
    std::string html() override { return htmlValue; }
    void setText(const std::string& utf8) override { textValue = utf8; }
    QImage image() override { return imageValue; }
    void setImage(const QImage& image) override
    {
        imageValue = image;
        ++imagesSet;
    }
};

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime t = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))) : time(t) {}
    QDateTime time;
    QDateTime now() const override { return time; }
};

// Returns planned numbers in turn (cycling; 0 when none are planned) and
// counts the seedings.
class FakeRandom : public Random {
public:
    std::vector<double> values;
    int seeds = 0;
    // Plans new numbers, starting from the first.
    void plan(std::vector<double> v)
    {
        values = std::move(v);
        next_ = 0;
    }
    void seedFromClock() override { ++seeds; }
    double uniform() override;

private:
    std::size_t next_ = 0;
};

// Web pages planned by address; an address without a plan answers 404.
// Records every request; reports progress once, so that a test may cancel.
class FakeWebFetcher : public WebFetcher {
public:
    std::map<std::string, FetchResult> pages;
    std::vector<FetchRequest> requests;
    FetchResult fetch(const FetchRequest& request, const FetchProgress& progress) override;
    // A page of the given body and Content-Type.
    void plan(const std::string& url, std::string body, std::string contentType = "text/html; charset=utf-8");
};

// The recording seams every test program starts with (TestMain installs
// them); a test that installed its own puts these back when it ends.
FakeDialogs& testDialogs();
FakePrinterServices& testPrinterServices();

} // namespace radovaru
