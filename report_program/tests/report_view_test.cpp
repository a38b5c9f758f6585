// The output choice and the report view: whole runs of PRNQUOTE on the test console, checking
// the window rows, the header row, the highlight and their colours after each key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_program/tests/report_fixture.h"
#include "report_program/report_program.h"

namespace osv::testing {
namespace {

const std::string header =
    " N.P. Matri.la Codice   Cognome e Nome           Indirizzo                    CAP   Comune        "
    "Provincia Descrizione                Quota    O.S.V.  Sezione   Imm.ne   O.S.V.  Sezione VE T";

constexpr int windowTop = 10, windowLeft = 5, windowWidth = 68, windowHeight = 5;
constexpr int white = 15, blue = 1, magenta = 5;

// Columns first .. first + count - 1 of text, blank padded.
std::string columnsOf(const std::string& text, int first, int count) {
    std::string out = static_cast<std::size_t>(first - 1) < text.size() ? text.substr(first - 1, count) : "";
    out.resize(static_cast<std::size_t>(count), ' ');
    return out;
}

// What the window must show: lines firstLine .. firstLine + 4 from startColumn, the given
// line (0: none) highlighted, and the header row above it.
::testing::AssertionResult windowShows(const Screen& screen, const std::vector<std::string>& lines, int firstLine,
                                       int highlighted, int startColumn, int skippedRow = 0) {
    for (int r = 1; r <= windowHeight; ++r) {
        if (r == skippedRow) continue;
        const int line = firstLine + r - 1;
        const int row = windowTop + r;
        const std::string expected = columnsOf(lines.at(static_cast<std::size_t>(line - 1)), startColumn, windowWidth);
        const int background = line == highlighted ? blue : magenta;
        if (screen.text(row, windowLeft + 1, windowWidth) != expected ||
            !runHasColour(screen, row, windowLeft + 1, windowWidth, white, background))
            return ::testing::AssertionFailure()
                   << "window row " << r << " should show line " << line << " from column " << startColumn
                   << (line == highlighted ? " highlighted" : "") << "\n"
                   << dumpScreen(screen, 9, 17);
    }
    if (screen.text(windowTop - 1, windowLeft, windowWidth + 2) != columnsOf(header, startColumn, windowWidth + 2) ||
        !runHasColour(screen, windowTop - 1, windowLeft, windowWidth + 2, white, magenta))
        return ::testing::AssertionFailure() << "header row should start at column " << startColumn << "\n"
                                             << dumpScreen(screen, 9, 9);
    return ::testing::AssertionSuccess();
}

struct Step {
    std::string key;  // one key; "" checks the state without pressing anything
    int firstLine;
    int highlighted;
    int startColumn = 1;
    // Up or Down inside the painted lines redraws only the old and the new highlight row: a
    // scribble on another row then stays.
    bool onlyHighlightRowsRedrawn = false;
};

constexpr int scribbleRow = 3;  // window row
constexpr int scribbleColumn = windowLeft + 10;

std::string down() { return key::extended(key::down); }
std::string up() { return key::extended(key::up); }
std::string pageDown() { return key::extended(key::pageDown); }
std::string pageUp() { return key::extended(key::pageUp); }
std::string right() { return key::extended(key::right); }
std::string left() { return key::extended(key::left); }

// Twelve payments, in batch 01 or 02 and of the three member types.
ReportFixture twelvePayments() {
    ReportFixture fixture;
    for (int n = 1; n <= 12; ++n)
        fixture.payments.push_back(samplePayment(n, n <= 8 ? "01" : "02", std::string(1, "ORN"[n % 3])));
    return fixture;
}

// Builds the report of the criteria keys, opens the view, and checks the window after each
// step's key. Before every key but Up and Down (which may redraw only two rows) a cell of the
// window is scribbled on, so a key that should repaint and does not is caught.
void walkView(const std::string& criteriaKeys, std::size_t expectedLines, const std::vector<Step>& steps) {
    TestPlatform tp;
    twelvePayments().write(tp);
    ReportProgram program(tp.platform());
    std::vector<std::string> lines;
    tp.keyboard.type(criteriaKeys).type("v").then([&] {
        lines = reportFileLines(tp);
        lines.resize(static_cast<std::size_t>(program.data().reportLineCount));
        ASSERT_EQ(lines.size(), expectedLines);
    });
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const bool upOrDown = step.key == up() || step.key == down();
        if (!step.key.empty()) {
            if (!upOrDown || step.onlyHighlightRowsRedrawn)
                tp.keyboard.then([&tp] {
                    tp.screen.setColour(0, 7);
                    tp.screen.locate(windowTop + scribbleRow, scribbleColumn);
                    tp.screen.print("#");
                });
            tp.keyboard.key(step.key);
        }
        tp.keyboard.then([&, i] {
            SCOPED_TRACE("step " + std::to_string(i));
            const int skipped = step.onlyHighlightRowsRedrawn ? scribbleRow : 0;
            EXPECT_TRUE(windowShows(tp.screen, lines, step.firstLine, step.highlighted, step.startColumn, skipped));
            if (step.onlyHighlightRowsRedrawn) {
                EXPECT_EQ(tp.screen.charAt(windowTop + scribbleRow, scribbleColumn), '#');
            }
        });
    }
    tp.keyboard.key("\x1b").key("\x1b");
    EXPECT_EQ(program.run(), 0);
}

TEST(ReportView, PagesAndMovesTheHighlightOverALongReport) {
    // Twelve payments and five closing lines.
    walkView("\r\r", 17,
             {{"", 1, 0},
              {down(), 1, 1},
              {down(), 1, 2},
              {pageDown(), 2, 6},  // the first page is special
              {down(), 3, 7},
              {down(), 4, 8},
              {up(), 4, 7},
              {pageDown(), 8, 12},
              {pageDown(), 13, 17},  // last page, last line
              {pageUp(), 8, 8},
              {pageUp(), 3, 3},
              {pageUp(), 1, 1},
              {up(), 1, 1}});
}

TEST(ReportView, DownStopsOnTheLastLineAndUpScrollsBackFromTheTop) {
    std::vector<Step> steps;
    for (int line = 1; line <= 17; ++line) steps.push_back({down(), line <= 5 ? 1 : line - 4, line, 1, line == 5});
    steps.push_back({down(), 13, 17});
    for (int line = 16; line >= 13; --line) steps.push_back({up(), 13, line});
    steps.push_back({up(), 12, 12});
    walkView("\r\r", 17, steps);
}

TEST(ReportView, RightAndLeftShiftTheWindowAndTheHeaderByHalfItsWidth) {
    std::vector<Step> steps{{down(), 1, 1, 1}};
    for (int column : {35, 69, 103, 137, 171, 171}) steps.push_back({right(), 1, 1, column});
    for (int column : {137, 103, 69, 35, 1, 1}) steps.push_back({left(), 1, 1, column});
    walkView("\r\r", 17, steps);
}

TEST(ReportView, KeysBeforeTheFirstDownRepaintWithoutHighlight) {
    walkView("\r\r", 17,
             {{up(), 1, 0},
              {"\r", 1, 0},
              {"x", 1, 0},
              {key::extended(key::home), 1, 0},
              {right(), 1, 0, 35},
              {left(), 1, 0, 1},
              {pageUp(), 1, 1}});  // PgUp highlights the top line
}

TEST(ReportView, ReportAsTallAsTheWindowNeitherScrollsNorPages) {
    // An identifier no payment has: the five closing lines only.
    walkView("99\r", 5,
             {{down(), 1, 1},
              {pageDown(), 1, 1},
              {down(), 1, 2},
              {down(), 1, 3},
              {down(), 1, 4},
              {down(), 1, 5},
              {down(), 1, 5},
              {pageUp(), 1, 5},
              {up(), 1, 4}});
}

TEST(ReportView, OutputChoiceThenWindowOverItWithItsShadow) {
    TestPlatform tp;
    twelvePayments().write(tp);
    ReportProgram program(tp.platform());
    const Screen& s = tp.screen;
    std::size_t soundsAtChoice = 0;
    tp.keyboard.type("01O").then([&] {
        soundsAtChoice = tp.speaker.sounds.size();
        EXPECT_EQ(s.text(15, 32, 16), cp437("┌──────────────┐"))
            << dumpScreen(s, 14, 19);
        EXPECT_EQ(s.text(16, 32, 16), cp437("│Video o Stampa│"));
        EXPECT_EQ(s.text(17, 32, 16), cp437("└──────────────┘"));
        EXPECT_TRUE(runHasColour(s, 16, 34, 7, white, 2));
        EXPECT_TRUE(runHasColour(s, 16, 33, 1, white, magenta));
        EXPECT_TRUE(runHasColour(s, 16, 41, 1, white, magenta));
        EXPECT_TRUE(runHasColour(s, 16, 42, 5, white, 2));
        EXPECT_TRUE(runHasColour(s, 18, 33, 16, 8, 0));
    });
    // Nothing but V or S answers, and no key is refused aloud.
    tp.keyboard.key("\x1b").press(key::down).type("x1\r");
    tp.keyboard.then([&] {
        EXPECT_EQ(tp.speaker.sounds.size(), soundsAtChoice);
        EXPECT_EQ(s.text(22, 1, 45), "ESC=TERMINA  -  RETURN/TAB=ACQUISISCE IL DATO");
    });
    tp.keyboard.type("v").then([&] {
        EXPECT_EQ(tp.speaker.sounds.size(), soundsAtChoice);
        EXPECT_EQ(s.text(22, 1, 45), "ESC=ESCE - FRECCE=SCORRE LE QUOTE            ");
        EXPECT_TRUE(runHasColour(s, 22, 1, 33, white, 4));
        EXPECT_TRUE(runHasColour(s, 22, 34, 12, white, blue));
        // The window box on rows 10 to 16 and its shadow.
        EXPECT_EQ(s.text(10, 5, 70), cp437("┌") + std::string(68, '\xC4') + cp437("┐"));
        EXPECT_EQ(s.text(16, 5, 70), cp437("└") + std::string(68, '\xC4') + cp437("┘"));
        EXPECT_TRUE(runHasColour(s, 11, 75, 1, 8, 0));
        EXPECT_TRUE(runHasColour(s, 17, 6, 70, 8, 0));
        // Where the shadow falls on the choice box, the box's bottom edge stays, dimmed.
        EXPECT_EQ(s.text(17, 32, 16), cp437("└──────────────┘"));
        EXPECT_EQ(s.text(18, 33, 16), std::string(16, '\xB2'));  // the title panel, dimmed
        EXPECT_TRUE(runHasColour(s, 18, 33, 16, 8, 0));
        EXPECT_FALSE(s.cursorVisible());
    });
    tp.keyboard.press(key::down).then([&] { EXPECT_TRUE(s.cursorVisible()); });
    tp.keyboard.key("\x1b").key("\x1b");
    EXPECT_EQ(program.run(), 0);
}

TEST(ReportView, LowerCaseSPrintsAndANewViewStartsAtLineOneColumnOne) {
    TestPlatform tp;
    twelvePayments().write(tp);
    ReportProgram program(tp.platform());
    std::vector<std::string> lines;
    tp.keyboard.type("\r\rv").press(key::right).press(key::down).press(key::down).key("\x1b");
    // Back in the criteria: Enter, Enter builds the same report again; this time print it.
    tp.keyboard.type("\r\rs").then([&] { EXPECT_EQ(tp.screen.text(16, 33, 14), "Mod.80 c.<S/N>"); });
    tp.keyboard.type("s").then([&] { EXPECT_EQ(tp.printer.jobs, 1); });
    tp.keyboard.type("\r\rv").then([&] {
        lines = reportFileLines(tp);
        lines.resize(17);
        EXPECT_TRUE(windowShows(tp.screen, lines, 1, 0, 1));
    });
    tp.keyboard.key("\x1b").key("\x1b");
    EXPECT_EQ(program.run(), 0);
}

// A window taller than the report: the highlight moves with its own counter over lines 1 to
// n, stops on both ends, and paging does nothing.
TEST(ReportView, WindowTallerThanTheReportMovesTheHighlightOverItsLines) {
    TestPlatform tp;
    twelvePayments().write(tp);
    ReportProgram program(tp.platform());
    program.readStartupData();
    program.drawTitleScreen();
    program.openPaymentFiles();
    program.openReportFile();
    program.setCriteria("99", "");  // no payment: the five closing lines
    program.buildReport();
    std::vector<std::string> lines = reportFileLines(tp);
    ASSERT_EQ(program.data().reportLineCount, 5);
    lines.resize(5);

    constexpr int top = 5, height = 8;
    const Screen& s = tp.screen;
    const auto shows = [&](int highlighted, int startColumn) {
        for (int r = 1; r <= height; ++r) {
            const std::string expected = r <= 5 ? columnsOf(lines[static_cast<std::size_t>(r - 1)], startColumn, windowWidth)
                                                : std::string(windowWidth, ' ');
            const int background = r == highlighted ? blue : magenta;
            if (s.text(top + r, windowLeft + 1, windowWidth) != expected ||
                !runHasColour(s, top + r, windowLeft + 1, windowWidth, white, background))
                return ::testing::AssertionFailure() << "window row " << r << " with line " << highlighted
                                                     << " highlighted from column " << startColumn << "\n"
                                                     << dumpScreen(s, top, top + height + 1);
        }
        if (s.text(top - 1, windowLeft, windowWidth + 2) != columnsOf(header, startColumn, windowWidth + 2))
            return ::testing::AssertionFailure() << "header row from column " << startColumn;
        return ::testing::AssertionSuccess();
    };
    const std::pair<std::string, int> steps[] = {
        {down(), 1}, {down(), 2}, {down(), 3}, {down(), 4}, {down(), 5}, {down(), 5}, {up(), 4},
        {up(), 3},   {up(), 2},   {up(), 1},   {up(), 1},   {pageDown(), 1}, {pageUp(), 1},
    };
    tp.keyboard.then([&] { EXPECT_TRUE(shows(0, 1)); });
    for (const auto& [key, highlighted] : steps) {
        tp.keyboard.key(key).then([&, highlighted = highlighted] {
            EXPECT_TRUE(shows(highlighted, 1));
            EXPECT_TRUE(s.cursorVisible());
            EXPECT_EQ(s.cursorRow(), top + highlighted);
        });
    }
    tp.keyboard.press(key::right).then([&] { EXPECT_TRUE(shows(1, 35)); });
    tp.keyboard.key("\x1b");

    std::string keyPressed;
    program.viewReport(true, Box{top, windowLeft, windowWidth, height, 8}, keyPressed);
    EXPECT_EQ(keyPressed, "\x1b");
    EXPECT_EQ(tp.keyboard.keysLeft(), 0u);
}

}  // namespace
}  // namespace osv::testing
