#pragma once
// The printers of the system: their names, the user's default printer and
// its printable offset, behind an interface so that tests use a fake.

#include <string>
#include <vector>

namespace radovaru {

class PrinterServices {
public:
    virtual ~PrinterServices() = default;
    // Installed printers (CUPS destinations), in the system's order.
    virtual std::vector<std::string> printerNames() = 0;
    // The user's default printer, empty when there is none.
    virtual std::string defaultPrinter() = 0;
    // Makes name the user's default printer; false when that failed.
    virtual bool setDefaultPrinter(const std::string& name) = 0;
    // Left edge of the printable area from the sheet edge, in mm; 0 when
    // unknown. Empty name: the default printer.
    virtual double physicalLeftOffsetMm(const std::string& name) = 0;
};

// The program-wide printer services; the program installs the Qt/CUPS
// implementation at start, tests a FakePrinterServices.
PrinterServices& printerServices();
void setPrinterServices(PrinterServices* p);

class FakePrinterServices : public PrinterServices {
public:
    std::vector<std::string> printers;
    std::string defaultName;
    double leftOffset = 0;
    bool failSetDefault = false;
    std::vector<std::string> defaultChanges; // every successful change, in order

    std::vector<std::string> printerNames() override { return printers; }
    std::string defaultPrinter() override { return defaultName; }
    bool setDefaultPrinter(const std::string& name) override;
    double physicalLeftOffsetMm(const std::string&) override { return leftOffset; }
};

} // namespace radovaru
