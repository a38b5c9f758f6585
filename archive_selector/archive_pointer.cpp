// The work-archive directory and the archive pointer file selarchi.dat.

#include "archive_selector/archive_selector.h"
#include "archive_selector/selector_texts.h"

namespace osv {

namespace {
constexpr int pointerRecordLength = recordLength::archivePointer;
}

void ArchiveSelector::writeArchivePointer() {
    Directory& directory = platform_.directory;
    const std::string archiveDirName = archiveName() + std::string(selectorText::archiveSuffix);

    // An existing archive refuses creation with error 75, which the handler skips: this is
    // how an archive is re-used, its contents untouched.
    resumeNext([&] { directory.makeDirectory(archiveDirName); });
    resumeNext([&] {
        pointerFile_ = RecordFile(directory, std::string(selectorText::pointerFileName), pointerRecordLength);
    });
    resumeNext([&] {
        std::string field = archiveDirName.substr(0, pointerRecordLength);
        field.resize(pointerRecordLength, ' ');
        pointerFile_.write(1, field);
    });
    resumeNext([&] {
        pointerFile_.close();
        platform_.launcher.startProgram(std::string(selectorText::menuProgram), directory);
    });
}

void ArchiveSelector::clearPointer() {
    // The outcome is not examined: a missing file only gets the interpreter's own message.
    resumeNext([&] { interpreter_.run("del " + std::string(selectorText::pointerFileName)); });
}

}  // namespace osv
