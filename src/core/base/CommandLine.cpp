/*
 * Turns the argument list into option values, one command text and at most one error, driven by a
 * table that the parser and the help text share. parseCommandLine returns at the first error,
 * without a command text or the later options, so the error field has to be looked at before the
 * rest. The toolkit's names are a separate list that the parser does not consult: such an option
 * comes back as unknown, and its name in unknownOption can then be tested with isToolkitOption.
 */
#include "core/base/CommandLine.h"

#include "core/platform/Text.h"
#include "core/platform/Cp932.h"
#include "core/base/ProgramGlobals.h"

#include <algorithm>

namespace radovaru {

const std::vector<CommandLineOption>& commandLineOptions()
{
    // Built on the first call and const from then on, so the pointers that findOption returns into
    // it stay valid.
    static const std::vector<CommandLineOption> options = {
        {"home", "DIR", "use DIR as the program folder (settings, recipe files, bak/, dat/)"},
        {"print-pdf", "FILE", "print the recipe file into one PDF FILE without windows, then end"},
        {"file", "CSV", "with --print-pdf: the recipe file (default: the current one)"},
        {"layout", "N", "with --print-pdf: layout 1-5 (画像付, 2件, 3件, 4件, 横罫; default 1)"},
        {"mode", "N", "with --print-pdf: sheet mode 1-6 (表, 表裏交互, 裏表交互, A4 両面, ２つ折り, 超整理手帳)"},
        {"paper", "N", "with --print-pdf: paper size 0-16 (default: the stored one)"},
        {"sheet", "NAME", "with --print-pdf: the PDF sheet, A5 B5 A4 B4 A3 LETTER LEGAL TABLOID, L after it for landscape (A4L)"},
        {"import-url", "URL", "print the recipe record that the web import would add from URL (http, https) or a saved page (.html, .htm, .mhtml), then end"},
        {"version", "", "print the program name and version, then end"},
        {"help", "", "list the options, then end"},
    };
    return options;
}

std::string CommandLine::value(const std::string& name) const
{
    // An option that was not given and a flag that was both read as ""; has() tells them apart.
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

namespace {

const CommandLineOption* findOption(const std::string& name)
{
    for (const CommandLineOption& o : commandLineOptions())
        if (o.name == name)
            return &o;
    return nullptr;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine cl;
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "-h")
            arg = "--help";
        // A bare "--" has only two characters and so joins the command text, as do "/clip" and
        // "-x".
        if (arg.size() <= 2 || arg.compare(0, 2, "--") != 0) {
            if (!text.empty())
                text += ' ';
            text += arg;
            continue;
        }
        std::string name = arg.substr(2);
        std::string value;
        bool inlineValue = false;
        // Only the first '=' separates, so "--file=a=b.csv" gives the name "file" and the value
        // "a=b.csv". "--file=" counts as an inline empty value and does not take the next
        // argument.
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        const CommandLineOption* option = findOption(name);
        if (!option) {
            cl.error = "unknown option --" + name;
            cl.unknownOption = name;
            return cl;
        }
        if (option->valueName.empty()) {
            if (inlineValue) {
                cl.error = "--" + name + " takes no value";
                return cl;
            }
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                cl.error = "--" + name + " needs a value (" + option->valueName + ")";
                return cl;
            }
            // The increment skips the value in the outer loop, so it is not parsed again as an
            // argument of its own.
            value = args[++i];
        }
        // A repeated option keeps its last value. A flag is stored with "", which is enough for
        // has().
        cl.values[name] = value;
    }
    cl.commandText = asciiLower(trimBlanks(text));
    return cl;
}

bool isToolkitOption(const std::string& name)
{
    static const char* const names[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
        "qwindowtitle", "title", "qwindowicon", "icon", "reverse", "session", "style", "stylesheet",
        "widgetcount", "display", "name", "visual", "ncols", "cmap", "nograb", "dograb", "sync",
        "fn", "font", "bg", "background", "fg", "foreground", "btn", "button", "im", "inputstyle",
        "qmljsdebugger", "testability"};
    // Without an '=' find returns npos and the whole name is compared; "style=fusion" is compared
    // as "style".
    const std::string bare = name.substr(0, name.find('='));
    for (const char* n : names)
        if (bare == n)
            return true;
    return false;
}

std::string commandLineHelp()
{
    std::string out = "Usage: radovaru [options] [/clip]\n\nOptions:\n";
    std::vector<std::string> left;
    std::size_t width = 0;
    for (const CommandLineOption& o : commandLineOptions()) {
        std::string l = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        width = std::max(width, l.size());
        left.push_back(l);
    }
    const std::string clip = "  /clip";
    // The longest left part sets the column. "  --print-pdf FILE" has 18 characters, so the help
    // texts start after 20, and "  /clip" with its 7 is followed by 13 blanks.
    width = std::max(width, clip.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        out += left[i] + std::string(width - left[i].size() + 2, ' ') + commandLineOptions()[i].help + "\n";
    out += clip + std::string(width - clip.size() + 2, ' ')
        + "after start-up, turn the recipe text on the clipboard into a new recipe\n";
    out += "\nThe program folder is --home DIR, else $RADOVARU_HOME, else\n"
           "$XDG_DATA_HOME/radovaru (normally ~/.local/share/radovaru); it is created when missing.\n";
    return out;
}

std::string versionLine() { return programGlobals().programName + " " + programGlobals().version; }

} // namespace radovaru
