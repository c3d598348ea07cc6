#include "support/Fakes.h"

namespace radovaru {

MsgAnswer FakeDialogs::message(const std::string& text, const std::string& title, MsgIcon icon,
                               MsgButtons buttons, int defaultButton)
{
    shown.push_back({"message", text, title, icon, buttons, defaultButton, {}});
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Ok;
    }
}

std::optional<std::string> FakeDialogs::input(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText)
{
    shown.push_back({"input", prompt, title, MsgIcon::None, MsgButtons::OkCancel, 1, {}});
    if (!inputs.empty()) {
        auto a = inputs.front();
        inputs.erase(inputs.begin());
        return a;
    }
    return defaultText;
}

std::string FakeDialogs::fileDialog(const FileDialogRequest& request)
{
    shown.push_back({"file", request.title, request.title, MsgIcon::None, MsgButtons::Ok, 1, request});
    if (!files.empty()) {
        std::string f = files.front();
        files.erase(files.begin());
        return f;
    }
    return {};
}

std::vector<std::string> FakeDialogs::messages() const
{
    std::vector<std::string> out;
    for (const Shown& s : shown)
        if (s.kind == "message")
            out.push_back(s.text);
    return out;
}

std::string FakeDialogs::lastMessage() const
{
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->kind == "message")
            return it->text;
    return {};
}

bool FakePrinterServices::setDefaultPrinter(const std::string& name)
{
    if (failSetDefault)
        return false;
    defaultName = name;
    defaultChanges.push_back(name);
    return true;
}

double FakeRandom::uniform()
{
    if (values.empty())
        return 0.0;
    double v = values[next_ % values.size()];
    ++next_;
    return v;
}

FakeDialogs& testDialogs()
{
    static FakeDialogs d;
    return d;
}

FakePrinterServices& testPrinterServices()
{
    static FakePrinterServices p;
    return p;
}

FetchResult FakeWebFetcher::fetch(const FetchRequest& request, const FetchProgress& progress)
{
    requests.push_back(request);
    auto it = pages.find(request.url);
    FetchResult r;
    if (it == pages.end()) {
        r.error = FetchError::NotFound;
        r.httpStatus = 404;
        return r;
    }
    r = it->second;
    if (progress && !progress(static_cast<long long>(r.bytes.size()), static_cast<long long>(r.bytes.size()))) {
        FetchResult cancelled;
        cancelled.error = FetchError::Cancelled;
        return cancelled;
    }
    if (r.bytes.size() > request.maxBytes) {
        FetchResult big;
        big.error = FetchError::TooLarge;
        return big;
    }
    if (r.finalUrl.empty())
        r.finalUrl = request.url;
    return r;
}

void FakeWebFetcher::plan(const std::string& url, std::string body, std::string contentType)
{
    FetchResult r;
    r.httpStatus = 200;
    r.bytes = std::move(body);
    r.contentType = std::move(contentType);
    pages[url] = std::move(r);
}

} // namespace radovaru
