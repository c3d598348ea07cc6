#pragma once
// Message boxes, input boxes and file dialogs, behind an interface so that
// tests record every text shown and answer with planned replies.

#include <optional>
#include <string>
#include <vector>

namespace radovaru {

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileDialogRequest {
    bool open = true;            // open dialog, else save dialog
    std::string initialFolder;   // local path; empty: the program folder
    std::string initialName;     // a name ending in '\' or '/' counts as empty
    std::string title;
    std::string filter;          // "desc|pattern|desc|pattern||"
    int filterIndex = 1;
    std::string defaultExtension;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // defaultButton: 1-based index of the button that Enter presses.
    virtual MsgAnswer message(const std::string& text, const std::string& title = {},
                              MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                              int defaultButton = 1) = 0;
    // nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& defaultText) = 0;
    // The chosen local path, empty when cancelled.
    virtual std::string fileDialog(const FileDialogRequest& request) = 0;
};

// The program-wide dialogs; the program installs the Qt implementation at
// start, tests install a FakeDialogs.
Dialogs& dialogs();
void setDialogs(Dialogs* d);


// Converts a "desc|pattern|...||" filter to Qt's "desc (pattern);;..." form.
std::string qtFileFilter(const std::string& filter);

} // namespace radovaru
