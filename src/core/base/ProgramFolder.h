#pragma once
// Where the program keeps its data: the program folder.

#include <string>

namespace radovaru {

struct FolderEnvironment {
    std::string radovaruHome; // $RADOVARU_HOME
    std::string xdgDataHome;  // $XDG_DATA_HOME
    std::string home;         // $HOME
};

FolderEnvironment currentFolderEnvironment();

// --home DIR, else $RADOVARU_HOME, else $XDG_DATA_HOME/radovaru, else
// $HOME/.local/share/radovaru. Relative paths are made absolute against the
// current directory, so that the later change of directory does not move
// the folder. With a trailing '/'.
std::string chooseProgramFolder(const std::string& homeOption, const FolderEnvironment& env);

// Creates the folder (and its parents) when missing. False when it does not
// exist afterwards.
bool ensureFolder(const std::string& path);

} // namespace radovaru
