#pragma once
// The program's command line: options in a table, so that a new option is
// one row here and its handling in main.

#include <map>
#include <string>
#include <vector>

namespace radovaru {

struct CommandLineOption {
    std::string name;      // without the leading "--"
    std::string valueName; // empty for a flag
    std::string help;
};

const std::vector<CommandLineOption>& commandLineOptions();

struct CommandLine {
    std::map<std::string, std::string> values; // given options; "" for a flag
    // The arguments that are not options, joined by blanks, trimmed and
    // lower-cased.
    std::string commandText;
    std::string error; // empty when the command line was understood
    std::string unknownOption; // the name of an option that is not ours, without "--"

    bool has(const std::string& name) const { return values.count(name) != 0; }
    std::string value(const std::string& name) const;
    bool clip() const { return commandText == "/clip"; }
};

// args without the program's own name. "--name value" and "--name=value"
// both give a value; "-h" is "--help".
CommandLine parseCommandLine(const std::vector<std::string>& args);

// Options that the window toolkit takes out of the command line itself
// ("--platform offscreen", "--style fusion"): not ours, yet not unknown.
bool isToolkitOption(const std::string& name);

std::string commandLineHelp();
std::string versionLine(); // "RADOVARU 1.02.01"

} // namespace radovaru
