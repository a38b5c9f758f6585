#include "report_program/tests/letter_sample.h"

#include <gtest/gtest.h>

#include <sstream>

#include "code_page/code_page_437.h"
#include "report_program/report_program.h"

namespace osv::testing {

// Four members of a section, as a treasurer would have them.
std::vector<PaymentFields> fourPayments() {
    const char* names[] = {"ROSSI MARIO", "BIANCHI ANNA", "VERDI GIUSEPPE", "ESPOSITO LUCIA"};
    const char* streets[] = {"VIA ROMA 3", "CORSO VITTORIO EMANUELE 112", "PIAZZA GARIBALDI 7", "VIA DEL MARE 45"};
    std::vector<PaymentFields> payments;
    for (int n = 0; n < 4; ++n) {
        PaymentFields p = samplePayment(n + 1, "01", n == 2 ? "R" : "O",
                                        {"31.5", "15", "16.5", n == 3 ? "5" : "", "", ""});
        p.memberName = names[n];
        p.address = streets[n];
        p.town = "PESCARA";
        p.province = "PE";
        p.postcode = "65121";
        p.description = "QUOTA SOCIALE 2024";
        payments.push_back(p);
    }
    return payments;
}

// PRNQUOTE run whole: all payments selected, printed in the layout answered, into `printer`.
Letter printLetter(const ReportFixture& fixture, const std::string& layoutAnswer, Printer* printer) {
    TestPlatform tp;
    tp.clock.date = {5, 3, 2024};
    fixture.write(tp);
    Platform platform = tp.platform();
    Platform withPrinter{platform.screen,    platform.keyboard,           platform.speaker, platform.clock,
                         platform.directory, printer ? *printer : tp.printer, platform.launcher, platform.printerFactory};
    ReportProgram program(withPrinter);
    Letter letter;
    tp.keyboard.type("\r\r").type("S").type(layoutAnswer).then([&] {
        letter.bytes = tp.printer.bytes;
        letter.reportLines = reportFileLines(tp);
        letter.reportLines.resize(static_cast<std::size_t>(program.data().reportLineCount));
    });
    tp.keyboard.key("\x1b");
    EXPECT_EQ(program.run(), 0);
    return letter;
}

// Blanks collapsed, as a reader compares text.
std::string words(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

// The texts a reader must find in the letter's PDF, in order: heading, subject, each payment
// row (and in the 80-column layout its address row), the totals, the greeting and signature.
std::vector<std::string> expectedInOrder(const Letter& letter, bool eightyColumns) {
    std::vector<std::string> texts = {"O. S. V.", "ORDINE SOCI VOLONTEROSI", "SEZIONE DI PESCARA - CODICE PE01",
                                      "Pescara, 05/03/2024", "SEGRETERIA GENERALE O.S.V.",
                                      "OGGETTO: Versamento quote sociali anno 2024 - Soci OSV Ordinari, Familiari, "
                                      "Juniores, OSV RADIO CLUB e nuove adesioni."};
    const std::size_t payments = letter.reportLines.size() - 5;
    for (std::size_t k = 0; k < payments; ++k) {
        const std::string line = cp437::toUtf8(letter.reportLines[k]);
        if (!eightyColumns) {
            texts.push_back(words(line));
            continue;
        }
        texts.push_back(words(line.substr(0, 48) + line.substr(107, 83)));
        texts.push_back(words(line.substr(48, 58)));
    }
    for (std::size_t k : {1, 3, 4})  // Totali.., then the amount for the head office and the section's
        texts.push_back(words(cp437::toUtf8(letter.reportLines[payments + k])));
    texts.push_back("Distinti saluti.");
    texts.push_back("IL PRESIDENTE");
    texts.push_back("PE01 MARIO ROSSI");
    return texts;
}

// Finds each text in order in the PDF's text; returns the first one missing, or "".
std::string firstMissing(const std::string& pdfText, const std::vector<std::string>& texts) {
    const std::string all = words(pdfText);
    std::size_t from = 0;
    for (const std::string& text : texts) {
        const std::size_t at = all.find(text, from);
        if (at == std::string::npos) return text;
        from = at + text.size();
    }
    return "";
}

int paymentRowsIn(const std::string& pageText, const Letter& letter) {
    const std::string page = words(pageText);
    int rows = 0;
    for (std::size_t k = 0; k + 5 < letter.reportLines.size(); ++k)  // the last five close the report
        if (page.find(words(cp437::toUtf8(letter.reportLines[k]).substr(0, 40))) != std::string::npos) ++rows;
    return rows;
}

}  // namespace osv::testing

namespace osv::testing {

std::string pageFaults(const std::vector<std::string>& pageTexts) {
    const std::size_t count = pageTexts.size();
    for (std::size_t p = 0; p < count; ++p) {
        const std::string text = words(pageTexts[p]);
        const std::string where = "page " + std::to_string(p + 1) + " of " + std::to_string(count) + ": ";
        const std::string number = "pag. " + std::to_string(p + 1) + " di " + std::to_string(count);
        const std::size_t numbers = [&] {
            std::size_t n = 0;
            for (std::size_t at = text.find("pag. "); at != std::string::npos; at = text.find("pag. ", at + 1)) ++n;
            return n;
        }();
        if (count == 1 && numbers != 0) return where + "a page number on a letter of one page";
        if (count > 1 && (numbers != 1 || !text.ends_with(number))) return where + "not ending with \"" + number + "\"";
        // A payment's address line: the frame's side, then the sample's street.
        if (p > 0 && text.starts_with("\u2502 VIA ROMA ")) return where + "starts with an address: " + text.substr(0, 40);
    }
    return "";
}

}  // namespace osv::testing
