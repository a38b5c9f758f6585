#pragma once
// The letter PRNQUOTE prints for a small section, and what a reader must find in it: shared by
// the tests that look at the letter drawn as pages.

#include <string>
#include <vector>

#include "platform/printer.h"
#include "report_program/tests/report_fixture.h"

namespace osv::testing {

// Four members of a section, as a treasurer would have them.
std::vector<PaymentFields> fourPayments();

struct Letter {
    std::string bytes;
    std::vector<std::string> reportLines;
};

// PRNQUOTE run whole: all payments selected, printed in the layout answered, into `printer`.
Letter printLetter(const ReportFixture& fixture, const std::string& layoutAnswer, Printer* printer = nullptr);

// Blanks collapsed, as a reader compares text.
std::string words(const std::string& text);

// The texts a reader must find in the letter, in order: heading, subject, each payment row (and
// in the 80-column layout its address row), the totals, the greeting and signature.
std::vector<std::string> expectedInOrder(const Letter& letter, bool eightyColumns);

// Finds each text in order in the letter's text; returns the first one missing, or "".
std::string firstMissing(const std::string& text, const std::vector<std::string>& texts);

// How many of the letter's payment rows (number, member code and name) a page's text holds.
int paymentRowsIn(const std::string& pageText, const Letter& letter);

// What is wrong with the pages of a letter of sample payments, given each page's text in the
// order drawn: a letter of more than one page says "pag. N di M" once at the end of each page, a
// letter of one page says nothing of pages, and no page after the first starts with a payment's
// second line (its address). "" when nothing is.
std::string pageFaults(const std::vector<std::string>& pageTexts);

struct Layout {
    const char* answer;
    bool eightyColumns;
    const char* golden;
    double width, height;  // A4 in points
};
inline constexpr Layout layouts[] = {{"S", true, "letter-80-columns.png", 595.3, 841.9},
                                     {"N", false, "letter-wide.png", 841.9, 595.3}};

}  // namespace osv::testing
