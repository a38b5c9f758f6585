/*
 * Tests OutputPolicy. check sorts a path into its refusal: a protected data name in any case, a
 * symbolic link (a dangling one too), or a file with a second hard link. checkToolOutput also
 * demands the given extension. writeToolOutput either replaces the file whole or throws, and
 * leaves the folder as it found it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/os_error.h"
#include "platform/output_policy.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the OsError number thrown by writeToolOutput, or 0 when the write goes through; any other
// exception escapes and fails the test.
int errorOfRefusal(const OutputPolicy& policy, const fs::path& target) {
    try {
        policy.writeToolOutput(target, ".csv", "x");
    } catch (const OsError& error) {
        return error.number();
    }
    return 0;
}

TEST(OutputPolicy, RefusesDataNamesInAnyCaseLinksAndSecondNames) {
    testing::TemporaryDirectory home, outside;
    std::ofstream(outside.path() / "precious") << "precious";
    std::ofstream(home.path() / "plain.csv") << "old";
    fs::create_symlink(outside.path() / "precious", home.path() / "link.csv");
    fs::create_symlink(outside.path() / "missing.csv", home.path() / "dangling.csv");
    // The hard link gives the outside file a second name in home, so second.csv is refused though
    // it is an ordinary file.
    fs::create_hard_link(outside.path() / "precious", home.path() / "second.csv");
    const OutputPolicy policy({"sezione.dat", "versamen.arc"});
    const struct {
        const char* name;
        OutputRefusal refusal;
    } cases[] = {
        {"sezione.dat", OutputRefusal::dataFile},   {"SEZIONE.DAT", OutputRefusal::dataFile},
        {"Versamen.Arc", OutputRefusal::dataFile},  {"link.csv", OutputRefusal::link},
        {"dangling.csv", OutputRefusal::link},      {"second.csv", OutputRefusal::hardLink},
        {"plain.csv", OutputRefusal::none},         {"new.csv", OutputRefusal::none},
        {"sezione.dat.csv", OutputRefusal::none},
    };
    // sezione.dat.csv passes: only the whole file name is matched against the data names, not its
    // start.
    for (const auto& c : cases) EXPECT_EQ(policy.check(home.path() / c.name), c.refusal) << c.name;
    // The extension is matched regardless of case, ".CSV" against ".csv".
    EXPECT_EQ(policy.checkToolOutput(home.path() / "new.CSV", ".csv"), OutputRefusal::none);
    EXPECT_EQ(policy.checkToolOutput(home.path() / "new.pdf", ".csv"), OutputRefusal::wrongExtension);
    // A right extension does not lift the hard-link refusal.
    EXPECT_EQ(policy.checkToolOutput(home.path() / "second.csv", ".csv"), OutputRefusal::hardLink);
}

TEST(OutputPolicy, AToolOutputIsReplacedWholeOrLeftAsItWas) {
    testing::TemporaryDirectory home;
    const OutputPolicy policy({"sezione.dat"});
    const fs::path table = home.path() / "tabella.csv";
    std::ofstream(table) << "old";
    policy.writeToolOutput(table, ".csv", "new");
    EXPECT_EQ(contentsOf(table), "new");
    // No folder to write beside in: a failure that leaves nothing behind.
    EXPECT_THROW(policy.writeToolOutput(home.path() / "missing" / "x.csv", ".csv", "x"), OsError);
    // A wrong extension reaches the caller as pathFileAccessError.
    EXPECT_EQ(errorOfRefusal(policy, home.path() / "tabella.pdf"), errorNumber::pathFileAccessError);
    EXPECT_EQ(contentsOf(table), "new");
    // The table must be the only entry, so neither failed write left a partial or temporary file
    // behind.
    for (const auto& entry : fs::directory_iterator(home.path())) EXPECT_EQ(entry.path(), table);
}

}  // namespace
}  // namespace osv
