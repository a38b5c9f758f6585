/*
 * Decides whether output may go to a path, and writes it there. check refuses names protected as
 * data files, links, and existing regular files with more than one hard link. checkToolOutput
 * first requires the expected extension. writeToolOutput throws error 75 on any refusal and only
 * then writes through writeBesideAndRename. writeSuiteFile applies only the link rules.
 * refusalText turns a refusal and the name into the user's message.
 */
#include "platform/output_policy.h"

#include <algorithm>
#include <utility>

#include "platform/os_error.h"
#include "platform/shown_name.h"

namespace osv {

namespace {

namespace outputText {
constexpr const char* dataFile = "%s: \xC3\xA8 un file dei dati, non ci si scrive sopra";
constexpr const char* link = "%s: \xC3\xA8 un collegamento, la scrittura non lo segue";
constexpr const char* hardLink = "%s: ha pi\xC3\xB9 di un nome (collegamento fisico), non ci si scrive sopra";
constexpr const char* wrongExtension = "%s: il file da scrivere deve finire con %s";
}  // namespace outputText

// Names are compared the way the suite finds them on disk: ASCII letters in either case.
std::string lowerAscii(std::string_view text) {
    // Only A to Z are lowered; bytes outside ASCII stay as they are, so two spellings that differ
    // there do not match.
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The first "%s" takes the name. The search for the second starts after the inserted name, so a
// "%s" inside the name itself is never taken as the extension's place.
std::string filled(const char* pattern, const std::string& name, std::string_view extension = {}) {
    std::string text = pattern;
    const auto first = text.find("%s");
    text.replace(first, 2, name);
    if (const auto at = text.find("%s", first + name.size()); at != std::string::npos) text.replace(at, 2, extension);
    return text;
}

}  // namespace

OutputPolicy::OutputPolicy(const std::vector<std::string>& protectedNames, std::string protectedKind)
    : protectedKind_(std::move(protectedKind)) {
    // Lowered once here, so protects only has to lower the file name it is asked about.
    for (const auto& name : protectedNames) protectedNames_.push_back(lowerAscii(name));
}

bool OutputPolicy::protects(const std::filesystem::path& file) const {
    // Only the last part of the path is compared, so a protected name is refused in any folder.
    const std::string name = lowerAscii(file.filename().string());
    return std::find(protectedNames_.begin(), protectedNames_.end(), name) != protectedNames_.end();
}

OutputRefusal OutputPolicy::check(const std::filesystem::path& target) const {
    // A protected name is refused before the disk is looked at, whether or not the file exists.
    if (protects(target)) return OutputRefusal::dataFile;
    const OutputTargetFacts facts = outputTargetFacts(target);
    if (facts.isLink) return OutputRefusal::link;
    // The hard-link rule applies only to an existing regular file.
    if (facts.exists && facts.isRegular && facts.links > 1) return OutputRefusal::hardLink;
    return OutputRefusal::none;
}

OutputRefusal OutputPolicy::checkToolOutput(const std::filesystem::path& target, std::string_view extension) const {
    // extension() keeps the dot and is compared in lower case, so ".pdf" matches "A.PDF".
    if (lowerAscii(target.extension().string()) != lowerAscii(extension)) return OutputRefusal::wrongExtension;
    return check(target);
}

void OutputPolicy::writeToolOutput(const std::filesystem::path& target, std::string_view extension,
                                   std::string_view bytes) const {
    checkBeforeWriting(target, extension);
    writeBesideAndRename(target, bytes);
}

void OutputPolicy::checkBeforeWriting(const std::filesystem::path& target, std::string_view extension) const {
    if (const auto refusal = checkToolOutput(target, extension); refusal != OutputRefusal::none)
        throw OsError(errorNumber::pathFileAccessError, refusalText(refusal, target.string(), extension));
}

void OutputPolicy::writeSuiteFile(const std::filesystem::path& target, std::string_view bytes) const {
    const OutputTargetFacts facts = outputTargetFacts(target);
    if (facts.isLink)
        throw OsError(errorNumber::pathFileAccessError, refusalText(OutputRefusal::link, target.string()));
    // The name and extension rules do not apply here, and the hard-link rule applies to any
    // existing entry, not only a regular file.
    if (facts.exists && facts.links > 1)
        throw OsError(errorNumber::pathFileAccessError, refusalText(OutputRefusal::hardLink, target.string()));
    writeBesideAndRename(target, bytes);
}

std::string OutputPolicy::refusalText(OutputRefusal refusal, const std::string& name, std::string_view extension) {
    // The name goes through shownName before it is put into the message.
    const std::string shown = shownName(name);
    switch (refusal) {
        case OutputRefusal::dataFile: return filled(outputText::dataFile, shown);
        case OutputRefusal::link: return filled(outputText::link, shown);
        case OutputRefusal::hardLink: return filled(outputText::hardLink, shown);
        case OutputRefusal::wrongExtension: return filled(outputText::wrongExtension, shown, extension);
        // No refusal gives an empty text.
        case OutputRefusal::none: break;
    }
    return {};
}

}  // namespace osv
