#pragma once
// `radovaru --import-url URL-or-file`: the web import without a window; the
// record that "追加" would write goes to standard output.

namespace radovaru {

struct CommandLine;

// Whether the raw arguments ask for it (then no display is needed).
bool wantsImportUrl(int argc, char** argv);

// Prints the record line (UTF-8, as the recipe file would hold it before its
// CP932 encoding) to stdout and notes (source of the values, picture) to
// stderr. Returns 0 when a recipe was read, 1 when not (the reason on
// stderr), 2 for a missing argument.
int runImportUrlCommand(const CommandLine& cl);

} // namespace radovaru
