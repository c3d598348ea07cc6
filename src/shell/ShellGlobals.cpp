/*
 * Keeps the one ShellGlobals object, created on the first call of shell(), and derives the
 * slash-terminated backup and data folders from the program folder.
 */
#include "shell/ShellGlobals.h"

namespace radovaru {

ShellGlobals& shell()
{
    static ShellGlobals globals;
    return globals;
}

void setProgramFolder(const std::string& folder)
{
    ShellGlobals& g = shell();
    g.programFolder = folder;
    if (g.programFolder.empty() || g.programFolder.back() != '/')
        g.programFolder += '/';
    g.backupFolder = g.programFolder + "bak/";
    g.dataFolder = g.programFolder + "dat/";
}

} // namespace radovaru
