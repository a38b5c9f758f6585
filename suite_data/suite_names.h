#pragma once
// The suite's own names and sizes: its data files, their record lengths, its programs and
// the work archives. Every program, tool and test takes them from here.

#include <array>
#include <cstddef>
#include <string_view>

namespace osv {

// Record lengths of the data files, in bytes.
namespace recordLength {
constexpr int archivePointer = 8;
constexpr int section = 96;
constexpr int payment = 167;
constexpr int paymentIndex = 2;
constexpr int reportLine = 190;
}  // namespace recordLength

// The data files, as the programs spell them: the first three in the suite home, the payments
// and their index in the work archive; video2.pro is PRNQUOTE's report work file.
namespace fileName {
constexpr const char* archivePointer = "selarchi.dat";
constexpr const char* section = "sezione.dat";
constexpr const char* payments = "versamen.arc";
constexpr const char* paymentIndex = "verscodi.ind";
constexpr const char* reportWork = "video2.pro";
}  // namespace fileName

// Every data file of the suite: the names no output of a program or tool may take.
constexpr std::array<std::string_view, 5> suiteDataFileNames{
    fileName::archivePointer, fileName::section, fileName::payments, fileName::paymentIndex, fileName::reportWork};

// The programs, by the names they start each other with.
namespace programName {
constexpr const char* selector = "selarchi";
constexpr const char* menu = "menuosv";
constexpr const char* report = "prnquote";
}  // namespace programName

// A work archive is a directory in the suite home named by its year and this suffix
// (2025.osv); the pointer record holds the whole name, the screens show the year.
namespace workArchive {
constexpr std::string_view suffix = ".osv";
constexpr std::size_t yearLength = 4;
}  // namespace workArchive

}  // namespace osv
