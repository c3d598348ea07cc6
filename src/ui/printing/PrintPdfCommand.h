#pragma once
// `radovaru --print-pdf OUT.pdf`: the print run of the recipe window without
// any window, into one PDF file.

namespace radovaru {

struct CommandLine;

// Whether the raw arguments ask for a run without windows (then no display
// is needed: the caller picks Qt's offscreen platform).
bool wantsHeadlessPrint(int argc, char** argv);

// Runs the print of --print-pdf with the program folder already set.
// Returns the process exit code: 0 written, 1 refused or failed, 2 bad options.
int runPrintPdfCommand(const CommandLine& cl);

} // namespace radovaru
