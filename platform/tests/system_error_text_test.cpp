// System errors in the user's words: the table, its fallback, and the errors that escape a
// routine as the standard library raised them.

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <system_error>

#include "code_page/code_page_437.h"
#include "platform/os_error.h"
#include "platform/system_error_text.h"
#include "platform/testing/test_platform.h"

namespace fs = std::filesystem;

namespace osv {
namespace {

TEST(SystemErrorText, ConditionsReadInItalianAndUnknownOnesKeepTheirCode) {
    const std::pair<std::errc, const char*> cases[] = {
        {std::errc::no_such_file_or_directory, "file o cartella inesistente"},
        {std::errc::permission_denied, "accesso negato"},
        {std::errc::no_space_on_device, "spazio esaurito sul disco"},
        {std::errc::not_a_directory, "un elemento del percorso non \xC3\xA8 una cartella"},
        {std::errc::is_a_directory, "\xC3\xA8 una cartella"},
        {std::errc::device_or_resource_busy, "in uso da un altro programma"},
        {std::errc::broken_pipe, "il comando ha smesso di leggere"},
    };
    for (const auto& [condition, text] : cases) EXPECT_EQ(systemErrorText(condition, 1), text) << text;
    EXPECT_EQ(systemErrorText(std::errc::protocol_error, 4242), "errore di sistema 4242");
    EXPECT_EQ(otherSystemErrorText(-7), "errore di sistema -7");
    EXPECT_EQ(systemErrorText(std::make_error_code(std::errc::file_exists)), "il file esiste gi\xC3\xA0");
}

TEST(SystemErrorText, EscapingErrorsSpeakItalianAsScreenText) {
    testing::TemporaryDirectory home;
    // A real failure of the system, raised by the standard library in its own words.
    try {
        (void)fs::file_size(home.path() / "mancante.dat");
        FAIL() << "no error for a missing file";
    } catch (const fs::filesystem_error& error) {
        const std::string text = userText(error);
        EXPECT_TRUE(text.ends_with("mancante.dat: file o cartella inesistente")) << text;
    }
    EXPECT_EQ(userText(std::system_error(std::make_error_code(std::errc::is_a_directory))),
              cp437::fromUtf8("\xC3\xA8 una cartella"));
    EXPECT_EQ(userText(std::bad_alloc()), "memoria insufficiente");
    // The suite's own errors are Italian screen text already.
    EXPECT_EQ(userText(OsError(errorNumber::badRecordNumber)), "Numero del record errato");
}

TEST(SystemErrorText, TheShellsOwnFailuresAreWordedStatusesOfTheCommandAreNot) {
    EXPECT_EQ(shellFailureText(127), "comando non trovato (stato 127)");
    EXPECT_EQ(shellFailureText(126), "il comando non si pu\xC3\xB2 eseguire (stato 126)");
    EXPECT_EQ(shellFailureText(1), std::nullopt);
    EXPECT_EQ(shellFailureText(0), std::nullopt);
}

}  // namespace
}  // namespace osv
