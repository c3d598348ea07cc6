#pragma once
namespace radovaru {
// Writes the print defaults (every paper section and the sibling sections).
void WriteDefaultPrintSettings();
// Loads the program-wide print settings for a paper-size index.
void LoadPrintSettings(int paperIndex);
} // namespace radovaru
