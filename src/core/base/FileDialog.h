#pragma once
// The open and save dialogs as the program's windows ask for them, shown
// through dialogs() so that tests answer them.

#include <string>

namespace radovaru {

// Dialog flags, as the callers pass them; missing or zero flags get the default.
enum FileDialogFlag : int {
    kFileDialogOverwritePrompt = 0x2,
    kFileDialogHideReadOnly = 0x4,
    kFileDialogPathMustExist = 0x800,
    kFileDialogFileMustExist = 0x1000,
};
constexpr int kDefaultOpenFlags = kFileDialogHideReadOnly | kFileDialogPathMustExist | kFileDialogFileMustExist;
constexpr int kDefaultSaveFlags = kFileDialogHideReadOnly | kFileDialogPathMustExist | kFileDialogOverwritePrompt;

// Shows the open (open = true) or save dialog. The filter is
// "desc|pattern|desc|pattern||". An empty initial folder means the program
// folder; an initial name ending in "\" or "/" counts as empty. Returns the
// chosen local path, empty when cancelled (or, with kFileDialogFileMustExist,
// when the chosen file does not exist). `flags` (optional) gets the flags used.
std::string FileDialog(bool open, int* flags, const std::string& initialFolder,
                       const std::string& initialName, const std::string& title,
                       const std::string& filter, int filterIndex = 1,
                       const std::string& defaultExtension = {});

} // namespace radovaru
