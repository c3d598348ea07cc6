#include "ui/platform/QtPrinterServices.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace radovaru {

std::vector<std::string> QtPrinterServices::printerNames()
{
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        out.push_back(n.toStdString());
    return out;
}

std::string QtPrinterServices::printerDescription(const std::string& name)
{
    // CUPS' printer-info, which the desktop's printer settings show.
    return QPrinterInfo::printerInfo(QString::fromStdString(name)).description().trimmed().toStdString();
}

std::string QtPrinterServices::defaultPrinter()
{
    // Asked of libcups each time: Qt keeps no copy that would miss a change
    // made by this program or by lpoptions meanwhile.
    cups_dest_t* dests = nullptr;
    int n = cupsGetDests(&dests);
    std::string name;
    if (cups_dest_t* d = cupsGetDest(nullptr, nullptr, n, dests))
        name = d->name;
    cupsFreeDests(n, dests);
    return name;
}

bool QtPrinterServices::setDefaultPrinter(const std::string& name)
{
    cups_dest_t* dests = nullptr;
    int n = cupsGetDests(&dests);
    bool found = false;
    for (int i = 0; i < n; ++i) {
        const bool match = !dests[i].instance && name == dests[i].name;
        dests[i].is_default = match ? 1 : 0;
        found = found || match;
    }
    // cupsSetDests2 writes ~/.cups/lpoptions (the system lpoptions for root).
    bool ok = found && cupsSetDests2(CUPS_HTTP_DEFAULT, n, dests) == 0;
    cupsFreeDests(n, dests);
    return ok;
}

double QtPrinterServices::physicalLeftOffsetMm(const std::string& name)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!name.empty())
        printer.setPrinterName(QString::fromStdString(name));
    if (!printer.isValid())
        return 0;
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins().left();
}

} // namespace radovaru
