#pragma once
// The printer: a byte sink that takes one whole print-out at a time.

#include <filesystem>
#include <string>
#include <string_view>

namespace osv {

class Printer {
public:
    virtual ~Printer() = default;
    // Sends one complete print-out. A failure raises an OsError and nothing is reported printed.
    virtual void print(std::string_view job) = 0;
};

// Where print-outs go, from the setting OSV_PRINTER: a file or device path (appended to),
// or "|command" to pipe each print-out into a spooler command. Without the setting, the file
// lpt1.prn in the suite home directory.
class SpoolPrinter : public Printer {
public:
    static constexpr const char* settingName = "OSV_PRINTER";
    static constexpr const char* defaultFileName = "lpt1.prn";

    SpoolPrinter(std::string setting, std::filesystem::path suiteHome);
    // Reads the setting from the environment.
    static SpoolPrinter fromEnvironment(const std::filesystem::path& suiteHome);

    void print(std::string_view job) override;
    std::string describe() const;

private:
    std::string setting_;
    std::filesystem::path suiteHome_;
};

}  // namespace osv
