/*
 * Hands out the installed printer services, or a shared fake without printers when none is set.
 * The installed object is borrowed, so it must outlive its use.
 */
#include "platform/PrinterServices.h"

namespace radovaru {

namespace {
PrinterServices* g_printers = nullptr;
} // namespace

PrinterServices& printerServices()
{
    static FakePrinterServices none;
    return g_printers ? *g_printers : none;
}

void setPrinterServices(PrinterServices* p) { g_printers = p; }

bool FakePrinterServices::setDefaultPrinter(const std::string& name)
{
    if (failSetDefault)
        return false;
    defaultName = name;
    defaultChanges.push_back(name);
    return true;
}

} // namespace radovaru
