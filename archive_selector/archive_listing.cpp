// The archive list: taken once at start-up through the command interpreter, sorted, and
// offered in a box on the list key.

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "archive_selector/archive_selector.h"
#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "archive_selector/listing_reader.h"
#include "archive_selector/selector_texts.h"

namespace osv {

namespace {

// The old runtime's "bad file number": reading a file that was never opened.
constexpr int badFileNumber = 52;

// The listing file, read whole. Missing: error 53, with why the interpreter could not make it.
ListingReader openListing(const Directory& directory, const std::optional<OsError>& notMade) {
    const auto path = directory.find(std::string(selectorText::listingFileName));
    if (!path) {
        if (!notMade || notMade->detail().empty()) throw OsError(errorNumber::fileNotFound);
        throw OsError(errorNumber::fileNotFound, std::string(selectorText::listingNotCreated) + notMade->detail());
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw OsError(errorNumber::pathFileAccessError);
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) throw OsError(errorNumber::deviceIoError);
    return ListingReader(std::move(content).str());
}

}  // namespace

void ArchiveSelector::listArchives(std::int16_t& count, std::int16_t width, std::int16_t max) {
    // What the interpreter fails at is its own affair (it says so in the listing, or creates
    // none); only the listing file itself can fail here.
    interpreter_.run(std::string(selectorText::listCommand) + std::string(selectorText::listingFileName));
    // A listing begun but not written whole (a full disk) is no listing: an empty list would
    // say there are no archives. The failure ends the run with its number, as a listing that
    // cannot be read does; the file begun is removed.
    if (const auto& failed = interpreter_.redirectionFailure();
        failed && failed->number() != errorNumber::pathFileAccessError && failed->number() != errorNumber::pathNotFound) {
        const OsError notWritten(failed->number(), std::string(selectorText::listingNotWritten) + failed->detail());
        resumeNext([&] { platform_.directory.removeFile(std::string(selectorText::listingFileName)); });
        resumeNext([&] { throw notWritten; });
    }
    readArchiveListing(count, width, max);
    sortArchiveList(count);
}

void ArchiveSelector::readArchiveListing(std::int16_t& count, std::int16_t width, std::int16_t max) {
    Directory& directory = platform_.directory;
    std::optional<ListingReader> listing;
    resumeNext([&] { listing.emplace(openListing(directory, interpreter_.redirectionFailure())); });
    resumeNext([&] {
        if (!listing) throw OsError(badFileNumber);
        while (!listing->atEnd() && count < max) {
            std::string item = listing->readItem();
            if (item.find(selectorText::directoryMark) == std::string::npos) continue;
            ++count;
            item.resize(static_cast<std::size_t>(width), ' ');
            tables.listItem.at(static_cast<std::size_t>(count)) = std::move(item);
        }
    });
    listing.reset();
    resumeNext([&] { directory.removeFile(std::string(selectorText::listingFileName)); });
}

void ArchiveSelector::sortArchiveList(std::int16_t& count) {
    // Shell sort, gaps n/2, n/4, ..., 1, inserting by swaps of neighbours a gap apart.
    auto& item = tables.listItem;
    const int n = count;
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            for (int j = i - gap; j >= 1; j -= gap) {
                auto& lower = item.at(static_cast<std::size_t>(j));
                auto& upper = item.at(static_cast<std::size_t>(j + gap));
                if (lower < upper) break;  // byte order: std::string compares as unsigned char
                std::swap(lower, upper);
            }
        }
    }
}

void ArchiveSelector::showArchiveList() {
    Screen& screen = platform_.screen;
    screen.copyPage(0, 1);
    if (archiveCount != 0) {
        chosenText.clear();
        boxColourBase = 0;
        const std::optional<ListChoice> choice =
            selector_.selectFromList(Box{top, left, archiveItemWidth, innerHeight, boxColourBase}, archiveCount);
        if (choice) chosenText = choice->chosenText;
        if (!chosenText.empty()) tables.fieldValue.at(0) = chosenText.substr(0, 4);
    } else {
        screen.locate(5, 35);
        screen.setColour(colour::white + colour::blink, colour::red);
        screen.print(selectorText::noArchives);
        waitForKey();
    }
    screen.copyPage(1, 0);
}

void ArchiveSelector::waitForKey() {
    Screen& screen = platform_.screen;
    refusalBeep(platform_.speaker);
    screen.locate(6, 35, false);
    screen.print(selectorText::pressAKey);
    platform_.keyboard.readKey();
}

}  // namespace osv
