#include "core/printing/PrinterSheetSettings.h"

#include "core/layout/PrintSettings.h"

#include <QSizeF>

namespace radovaru {

namespace {

constexpr const char* kSection = "PRINTER_SHEET";

std::string keyBase(const std::string& printer)
{
    std::string k;
    for (char c : printer)
        k += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : (c == '=' || c == ';' || c == ' ') ? '_' : c;
    return k;
}

} // namespace

std::optional<QPageLayout> storedPrinterSheet(const std::string& printer)
{
    if (printer.empty())
        return std::nullopt;
    const std::string base = keyBase(printer);
    const double w = parseSettingNumber(ReadSetting(kSection, base + "_SHEET_WIDTH"));
    const double h = parseSettingNumber(ReadSetting(kSection, base + "_SHEET_HEIGHT"));
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const bool landscape = ReadSetting(kSection, base + "_ORIENTATION") == "LANDSCAPE";
    // A standard size is recognised from its measurements.
    return QPageLayout(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

SettingsWriteResult storePrinterSheet(const std::string& printer, const QPageLayout& layout)
{
    const std::string base = keyBase(printer);
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    SettingsWriteResult r = WriteSetting(kSection, base + "_SHEET_WIDTH", formatSettingNumber(mm.width()));
    SettingsWriteResult r2 = WriteSetting(kSection, base + "_SHEET_HEIGHT", formatSettingNumber(mm.height()));
    SettingsWriteResult r3 = WriteSetting(
        kSection, base + "_ORIENTATION", layout.orientation() == QPageLayout::Landscape ? "LANDSCAPE" : "PORTRAIT");
    if (!r.ok())
        return r;
    return !r2.ok() ? r2 : r3;
}

} // namespace radovaru
