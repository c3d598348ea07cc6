/*
 * Defines both print-settings functions with empty bodies; calling them changes nothing.
 */
#include "layout/PrintSettings.h"
namespace radovaru {
void WriteDefaultPrintSettings() {}
void LoadPrintSettings(int) {}
} // namespace radovaru
