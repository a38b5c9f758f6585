// The system's printers as the spooler lists them: the local printers and the connections to
// shared ones, each with its driver, and the user's default printer.

#include <windows.h>
#include <winspool.h>

#include <vector>

#include "platform/system_printers.h"
#include "platform/windows/gdi_page_renderer.h"
#include "platform/windows/wide_text.h"

namespace osv {

namespace {

constexpr const char* noSpooler = "lo spooler di stampa non risponde";
constexpr DWORD whichPrinters = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;

class SpoolerPrinterList : public SystemPrinterList {
public:
    PrinterListing list() const override {
        PrinterListing listing;
        DWORD needed = 0, count = 0;
        // Asked first with no room, the spooler says how much the list needs.
        if (!::EnumPrintersW(whichPrinters, nullptr, 2, nullptr, 0, &needed, &count) &&
            ::GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            listing.problem = noSpooler;
            return listing;
        }
        std::vector<BYTE> buffer(needed);
        if (needed > 0 &&
            !::EnumPrintersW(whichPrinters, nullptr, 2, buffer.data(), needed, &needed, &count)) {
            listing.problem = noSpooler;
            return listing;
        }
        const std::wstring defaultName = windows::defaultPrinterName();
        const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        for (DWORD i = 0; i < count && needed > 0; ++i) {
            const PRINTER_INFO_2W& info = printers[i];
            if (info.pPrinterName == nullptr) continue;
            SystemPrinter printer;
            printer.name = windows::utf8FromWide(info.pPrinterName);
            const std::wstring driver = info.pDriverName ? info.pDriverName : L"";
            printer.description = windows::utf8FromWide(driver);
            printer.takesPrinterBytes = driverTakesPrinterBytes(printer.description);
            printer.isDefault = !defaultName.empty() && defaultName == info.pPrinterName;
            listing.printers.push_back(std::move(printer));
        }
        return listing;
    }
};

}  // namespace

std::unique_ptr<SystemPrinterList> makeSystemPrinterList() { return std::make_unique<SpoolerPrinterList>(); }

}  // namespace osv
