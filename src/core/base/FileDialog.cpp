/*
 * Fills a dialog request from the caller's arguments, puts defaults where they are empty or zero,
 * shows it through dialogs() and checks the answer before returning it.
 */
#include "core/base/FileDialog.h"

#include "core/platform/Dialogs.h"
#include "core/platform/Paths.h"
#include "core/base/ProgramGlobals.h"

#include <QFileInfo>

namespace radovaru {

std::string FileDialog(bool open, int* flags, const std::string& initialFolder,
                       const std::string& initialName, const std::string& title,
                       const std::string& filter, int filterIndex,
                       const std::string& defaultExtension)
{
    // A null pointer and a zero value both select the defaults, and the caller's variable then
    // receives them.
    int used = flags && *flags ? *flags : (open ? kDefaultOpenFlags : kDefaultSaveFlags);
    if (flags)
        *flags = used;
    FileDialogRequest r;
    r.open = open;
    if (initialFolder.empty()) {
        r.initialFolder = programGlobals().programFolder;
    } else {
        std::string found = ShortPathName(LocalPath(initialFolder));
        // An empty result from ShortPathName also falls back to the program folder.
        r.initialFolder = found.empty() ? programGlobals().programFolder : found;
    }
    bool folderName = !initialName.empty() && (initialName.back() == '\\' || initialName.back() == '/');
    r.initialName = folderName ? std::string() : initialName;
    r.title = !title.empty() ? title : (open ? "ファイルを開く" : "名前を付けて保存");
    r.filter = filter;
    r.filterIndex = filterIndex > 0 ? filterIndex : 1;
    r.defaultExtension = defaultExtension;
    std::string chosen = dialogs().fileDialog(r);
    if (chosen.empty())
        return {};
    // The flag is enforced here, after the dialog has closed. isFile() refuses a folder as well as
    // a missing path, and the caller sees the same empty result as for a cancel.
    if (open && (used & kFileDialogFileMustExist) && !QFileInfo(QString::fromStdString(chosen)).isFile())
        return {};
    return chosen;
}

} // namespace radovaru
