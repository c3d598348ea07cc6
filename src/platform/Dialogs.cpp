/*
 * Gives the program one place to ask for dialogs, and supplies a fake that answers without showing
 * anything. dialogs() returns the installed object, or a shared fake when none is installed. The
 * fake records each request in shown, then takes the next planned answer from the matching queue
 * or falls back to a fixed one. qtFileFilter stands apart and rewrites bar-separated file filters
 * into Qt's form.
 */
#include "platform/Dialogs.h"

namespace radovaru {

namespace {
Dialogs* g_dialogs = nullptr;
FakeDialogs& fallbackDialogs()
{
    static FakeDialogs fake;
    return fake;
}
} // namespace

Dialogs& dialogs() { return g_dialogs ? *g_dialogs : fallbackDialogs(); }
// Ownership stays with the caller, so d must live as long as it is installed; null brings the
// fallback back.
void setDialogs(Dialogs* d) { g_dialogs = d; }

MsgAnswer FakeDialogs::message(const std::string& text, const std::string& title, MsgIcon icon,
                               MsgButtons buttons, int defaultButton)
{
    shown.push_back({"message", text, title, icon, buttons, defaultButton, {}});
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    // With no answer planned, the choice follows the button set; defaultButton is recorded but
    // does not affect it.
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
    // With nothing planned, the default text comes back as if accepted unchanged.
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

// "ＢＭＰ (*.bmp)|*.bmp|全て (*.*)|*.*||" becomes "ＢＭＰ (*.bmp);;全て (*.*)".
std::string qtFileFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Keeps the last pattern of a filter that does not end with a bar.
    if (!cur.empty())
        parts.push_back(cur);
    std::string out;
    // Takes description and pattern in pairs; a leftover single piece is ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        if (!out.empty())
            out += ";;";
        // Qt separates patterns with spaces: "*.htm;*.html" becomes "*.htm *.html".
        std::string pattern = parts[i + 1];
        for (char& c : pattern)
            if (c == ';')
                c = ' ';
        // Descriptions usually show the pattern already: "ＣＳＶ (*.csv)".
        if (parts[i].find('(') != std::string::npos)
            out += parts[i].substr(0, parts[i].find('(')) + "(" + pattern + ")";
        else
            out += parts[i] + " (" + pattern + ")";
    }
    return out;
}

} // namespace radovaru
