#pragma once
// The sheet (size and orientation) the user chose for a printer in the page
// set-up, remembered in the settings file, section PRINTER_SHEET: for each
// printer the keys <NAME>_SHEET_WIDTH and <NAME>_SHEET_HEIGHT (mm, portrait)
// and <NAME>_ORIENTATION (PORTRAIT or LANDSCAPE), NAME upper-cased.

#include "core/base/SettingsFile.h"

#include <QPageLayout>

#include <optional>
#include <string>

namespace radovaru {

std::optional<QPageLayout> storedPrinterSheet(const std::string& printer);
SettingsWriteResult storePrinterSheet(const std::string& printer, const QPageLayout& layout);

} // namespace radovaru
