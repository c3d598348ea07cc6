#pragma once
// Printer services over CUPS: Qt's printer list, libcups for the per-user
// default printer (what `lpoptions -d` sets).

#include "core/platform/PrinterServices.h"

namespace radovaru {

class QtPrinterServices : public PrinterServices {
public:
    std::vector<std::string> printerNames() override;
    std::string printerDescription(const std::string& name) override;
    std::string defaultPrinter() override;
    bool setDefaultPrinter(const std::string& name) override;
    double physicalLeftOffsetMm(const std::string& name) override;
};

} // namespace radovaru
