#pragma once
// The rules for every file the suite or one of its tools writes, in one place: never over one
// of the suite's data files (by name in any case, by a second link to it, through a link),
// never through a link, a tool's output named with its expected extension, and whole files
// written beside their target and renamed into place. The names to protect are handed in by
// whoever wires the program: this layer knows nothing of them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace osv {

// What stands under a name, the last step of it not followed. Supplied by the platform side.
struct OutputTargetFacts {
    bool exists = false;
    bool isLink = false;     // a symbolic link, or a reparse point on Windows
    bool isRegular = false;
    unsigned long links = 0;  // the file's number of names (hard links)
};
OutputTargetFacts outputTargetFacts(const std::filesystem::path& path);

// Whether one of the steps of `relative` below `base` that exist is a link (the last step
// included). Supplied by the platform side.
bool linkOnTheWay(const std::filesystem::path& base, const std::filesystem::path& relative);

// Writes the bytes into a new file beside `target` and renames it over the target, so the
// target is either as it was or whole. A failure raises an OsError (61 for a full disk, 57
// otherwise) whose detail says why in Italian, and leaves nothing behind. Supplied by the
// platform side.
void writeBesideAndRename(const std::filesystem::path& target, std::string_view bytes);

// The same for a file written piece by piece (a table of any length in constant memory): a
// new file beside `target`, renamed over it by commit(); dropped, leaving nothing behind, when
// commit() is never reached. Failures as writeBesideAndRename. Supplied by the platform side.
class BesideOutput {
public:
    explicit BesideOutput(const std::filesystem::path& target);
    ~BesideOutput();
    BesideOutput(const BesideOutput&) = delete;
    BesideOutput& operator=(const BesideOutput&) = delete;

    // The new file's name, for a library that can only write a file by its name (it must
    // write into the file as it is, not put another in its place).
    const std::filesystem::path& partialPath() const { return partial_; }
    void write(std::string_view bytes);
    // On the disk, then renamed over the target.
    void commit();

private:
    [[noreturn]] void giveUp(unsigned long systemError);

    std::filesystem::path target_, partial_;
    std::intptr_t handle_ = -1;  // the side's own file handle
    bool open_ = false;
    int slot_ = -1;  // where the side notes the new file for an ending signal; -1 when it does not
};

// For a tool's process (the full-screen programs have their own signal watch): writing past
// the file-size limit fails as a full disk does rather than killing the process (SIGXFSZ
// ignored), and a signal that ends the process (Ctrl+C, TERM, HUP, ...) first removes the new
// files of the BesideOutputs being written, so none is left behind. Signals ignored when the
// process started stay ignored. Supplied by the platform side.
void setUpToolSignals();

enum class OutputRefusal { none, dataFile, link, hardLink, wrongExtension };

class OutputPolicy {
public:
    OutputPolicy() = default;
    // The file names (plain names, no folder) that nothing may be written over, and what one of
    // them is in a refusal that names it (UTF-8: "un file dei dati" and whose data they are).
    explicit OutputPolicy(const std::vector<std::string>& protectedNames,
                          std::string protectedKind = "un file dei dati");

    // Whether the file's name is one of the protected names, in any case.
    bool protects(const std::filesystem::path& file) const;
    // Why writing `target` is refused: a protected name, a link standing as it, a file with
    // another name (hard link). none when it may be written.
    OutputRefusal check(const std::filesystem::path& target) const;
    // The same for a tool's output, which must also end with `extension` (".csv"), in any case.
    OutputRefusal checkToolOutput(const std::filesystem::path& target, std::string_view extension) const;

    // Writes a tool's output whole, after checkToolOutput. A refusal is error 75 with its reason.
    void writeToolOutput(const std::filesystem::path& target, std::string_view extension, std::string_view bytes) const;
    // The same, written piece by piece: checked as above, then a BesideOutput for the target.
    void checkBeforeWriting(const std::filesystem::path& target, std::string_view extension) const;
    // Writes one of the suite's own files whole (a demo home), never through a link or over a
    // file with another name.
    void writeSuiteFile(const std::filesystem::path& target, std::string_view bytes) const;

    // What one of the protected files is, as a refusal names it (UTF-8).
    const std::string& protectedKind() const { return protectedKind_; }

    // The refusal in the user's words (UTF-8), naming the file as given.
    static std::string refusalText(OutputRefusal refusal, const std::string& name, std::string_view extension = {});

private:
    std::vector<std::string> protectedNames_;  // in lower case
    std::string protectedKind_ = "un file dei dati";
};

}  // namespace osv
