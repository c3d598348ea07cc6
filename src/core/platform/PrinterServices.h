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
    // What the printer's owner called it ("Brother HL-L2350DW 居間"); empty
    // when it has no description of its own.
    virtual std::string printerDescription(const std::string& name) { return {}; }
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


} // namespace radovaru
