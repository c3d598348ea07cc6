#include "core/platform/PrinterServices.h"

#include <QtGlobal>

namespace radovaru {

namespace {
PrinterServices* g_printers = nullptr;
} // namespace

PrinterServices& printerServices()
{
    if (!g_printers)
        qFatal("radovaru: no PrinterServices installed");
    return *g_printers;
}

void setPrinterServices(PrinterServices* p) { g_printers = p; }

} // namespace radovaru
