// The system's printers as the print system's own library lists them: each queue by name, its
// model as the queue's driver gives it, and the user's default.

#include <cups/cups.h>

#include "platform/system_printers.h"

namespace osv {

namespace {

constexpr const char* noPrintSystem = "il sistema di stampa non risponde";

std::string optionOf(const cups_dest_t& destination, const char* name) {
    const char* value = cupsGetOption(name, destination.num_options, destination.options);
    return value ? value : "";
}

class CupsPrinterList : public SystemPrinterList {
public:
    PrinterListing list() const override {
        PrinterListing listing;
        cups_dest_t* destinations = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
        if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) listing.problem = noPrintSystem;
        // An instance is the same queue with other options of the user's: the queue is listed
        // once, and is the default when one of its instances is.
        std::string defaultQueue;
        for (int i = 0; i < count; ++i)
            if (destinations[i].is_default != 0) defaultQueue = destinations[i].name;
        for (int i = 0; i < count; ++i) {
            const cups_dest_t& destination = destinations[i];
            if (destination.instance != nullptr) continue;
            SystemPrinter printer;
            printer.name = destination.name;
            // A raw queue has no driver: the print system calls its model so.
            const std::string model = optionOf(destination, "printer-make-and-model");
            const std::string info = optionOf(destination, "printer-info");
            printer.description = model.empty() ? info : model;
            printer.takesPrinterBytes = driverTakesPrinterBytes(model);
            printer.isDefault = printer.name == defaultQueue;
            listing.printers.push_back(std::move(printer));
        }
        cupsFreeDests(count, destinations);
        return listing;
    }
};

}  // namespace

std::unique_ptr<SystemPrinterList> makeSystemPrinterList() { return std::make_unique<CupsPrinterList>(); }

}  // namespace osv
