#pragma once

#include "core/platform/Dialogs.h"

#include <functional>
#include <utility>

class QWidget;

namespace radovaru {

// Qt message boxes and file dialogs, parented to the active window.
class QtDialogs : public Dialogs {
public:
    // defaultTitle: the title of a box shown without one; defaultFolder: where
    // a file dialog opens when the request names no folder.
    QtDialogs(std::string defaultTitle, std::function<std::string()> defaultFolder)
        : defaultTitle_(std::move(defaultTitle)), defaultFolder_(std::move(defaultFolder))
    {
    }

    MsgAnswer message(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons, int defaultButton) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override;
    std::string fileDialog(const FileDialogRequest& request) override;

private:
    std::string defaultTitle_;
    std::function<std::string()> defaultFolder_;
};

} // namespace radovaru
