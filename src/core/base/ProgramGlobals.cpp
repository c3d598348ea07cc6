/*
 * Holds the one ProgramGlobals object and derives the backup and data folders from the program
 * folder.
 */
#include "core/base/ProgramGlobals.h"

#include "core/platform/Paths.h"

namespace radovaru {

ProgramGlobals& programGlobals()
{
    static ProgramGlobals globals;
    return globals;
}

void setProgramFolder(const std::string& folder)
{
    ProgramGlobals& g = programGlobals();
    g.programFolder = folder;
    // The empty test comes first because back() needs a character; an empty folder becomes "/".
    if (g.programFolder.empty() || g.programFolder.back() != '/')
        g.programFolder += '/';
    g.backupFolder = g.programFolder + "bak/";
    g.dataFolder = g.programFolder + "dat/";
    SetPathsProgramFolder(g.programFolder);
}

} // namespace radovaru
