#pragma once
// A file that a command's output is redirected into, written through to the end.

#include <filesystem>
#include <string>
#include <string_view>

namespace osv {

class OutputFile {
public:
    enum class Mode { replace, append };

    // Creates the file anew (or opens it to append), never through a symbolic link. Its folder
    // missing: error 76; refused: error 75.
    OutputFile(const std::filesystem::path& path, Mode mode);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of the text. Full disk or file-size limit: error 61; other failures: error 57.
    void write(std::string_view text);
    // Closes the file. Failure: error 57.
    void close();

private:
    int fd_ = -1;
    std::string name_;  // for messages
};

}  // namespace osv
