#pragma once
// Program-wide values set once at start-up and read everywhere.

#include <string>

namespace radovaru {

struct ProgramGlobals {
    std::string programName = "RADOVARU";
    std::string version = "1.02.01";
    // Local paths, each with a trailing '/'.
    std::string programFolder;
    std::string backupFolder;
    std::string dataFolder;
    std::string vocabularyFileName = "radovaru.txt";
    // The ID setting upper-cased with one blank appended, so that a token can
    // be searched as the token followed by a blank.
    std::string idTokens = " ";
    int imeKana = 0;
    // 1: every printed page is its own print job; 0 in the duplex test mode.
    int endJobPerPage = 1;
    std::string currentMode;

    std::string settingsPath() const { return programFolder + programName + ".ini"; }
    std::string vocabularyPath() const { return programFolder + vocabularyFileName; }
};

ProgramGlobals& programGlobals();

// Sets the program folder (and the backup and data folders below it).
void setProgramFolder(const std::string& folder);

} // namespace radovaru
