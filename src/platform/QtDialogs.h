#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace radovaru {

// Qt message boxes and file dialogs, parented to the active window.
class QtDialogs : public Dialogs {
public:
    MsgAnswer message(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons, int defaultButton) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::string fileDialog(const FileDialogRequest& request) override;
};

} // namespace radovaru
