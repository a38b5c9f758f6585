// PRNQUOTE: the output choice after each report build, and the scrolling window over the
// 190-column report lines.

#include <optional>
#include <string>

#include "suite_data/archive_records.h"
#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "screen_toolkit/scroll_window.h"
#include "platform/keyboard.h"
#include "report_program/report_columns.h"
#include "report_program/report_output_texts.h"
#include "report_program/report_program.h"

namespace osv {

namespace {
// Shows the report after each build, either as the printed letter or in a scrolling window.
// chooseReportOutput draws a choice box, waits for V or S, then calls printReportLetter or
// viewReport. viewReport paints the first rows and the header, then reads keys until Esc: up and
// down move a ScrollWindow selection, left and right shift the shown columns by half a window, and
// each key either repaints the whole window or only the old and new highlight rows.
constexpr std::int16_t choiceBoxColourBase = 11;  // white on green
constexpr std::int16_t viewBoxColourBase = 8;     // white on magenta
constexpr int initialsBackground = 13;            // shows as magenta
}  // namespace

void ReportProgram::chooseReportOutput() {
    Routine guard(*this, "chooseReportOutput");
    Screen& screen = platform_.screen;

    // Set before the Box is built, because the Box takes its colours from this shared field.
    boxColourBase = choiceBoxColourBase;
    const Box choiceBox{15, 32, 14, 1, boxColourBase};
    selector_.selectFromList(choiceBox, 0, ListUse::drawOnly);

    screen.setColour(colour::white, choiceBox.background());
    screen.locate(16, 33);
    screen.print(reportText::outputQuestion);
    screen.setBackground(initialsBackground);
    // The initials go into the gaps of outputQuestion: the blank at column 33 becomes V, and the
    // blank at column 41, before "tampa", becomes S.
    screen.locate(16, 33);
    screen.print(reportText::viewInitial);
    screen.locate(16, 41);
    screen.print(reportText::printInitial);

    std::string keyPressed;
    // Other keys are ignored; lower-case v or s counts, since the key is upper-cased.
    do {
        keyPressed = key::upperCase(platform_.keyboard.readKey());
    } while (keyPressed != reportText::viewInitial && keyPressed != reportText::printInitial);

    if (keyPressed == reportText::printInitial) {
        printReportLetter();
        return;
    }
    boxColourBase = viewBoxColourBase;
    viewReport(true, Box{10, 5, 68, 5, boxColourBase}, keyPressed);
}

void ReportProgram::viewReport(bool showLines, const Box& window, std::string& keyPressed) {
    Routine guard(*this, "viewReport");
    Screen& screen = platform_.screen;
    const int top = window.top, left = window.left, w = window.innerWidth, h = window.innerHeight;
    const int windowBackground = window.background();
    const int n = reportLineCount;

    // What scrolls sideways, and what the last repaint and highlight put on the screen.
    int firstShown = 0, lastShown = 0, startColumn = 0, halfWidth = 0, lastHighlightRow = 0;
    std::string lastHighlightText;

    auto windowRow = [&](int line) {
        readReportLine(line);
        // textColumns pads to w characters, so each row covers the whole inner width and leaves
        // nothing from the previous shift.
        return textColumns(reportRecord, startColumn, w);
    };
    auto writeHeaderRow = [&]() {
        screen.locate(top - 1, left);
        // Starts one column left of the rows and is w + 2 wide; since the header is one character
        // longer, its column startColumn + 1 lands over record column startColumn.
        screen.print(textColumns(reportHeader, startColumn, w + 2));
    };

    drawFramedBox(screen, window);
    if (showLines) {
        screen.locate(22, 1);
        screen.setColour(colour::white, colour::red);
        screen.print(reportText::viewStatus);
        screen.setBackground(colour::blue);
        screen.print(blanks(reportText::viewStatusBlanks));
    }
    screen.setColour(colour::white, windowBackground);
    for (int r = 1; showLines && r <= h && r <= n; ++r) {
        readReportLine(r);
        screen.locate(top + r, left + 1);
        screen.print(textColumns(reportRecord, 1, w));
    }
    // These mark the lines taken as on screen, h of them even when n is smaller.
    firstShown = 1;
    lastShown = h;
    if (showLines) {
        startColumn = 1;
        writeHeaderRow();
        // With w = 68 the step is 34: right moves startColumn 1, 35, 69, 103, 137, 171, then stops
        // (171 is not below 156), and left walks back to 1.
        halfWidth = w / 2;
    }

    ScrollWindow lines(n, h);
    for (;;) {
        keyPressed = platform_.keyboard.readKey();
        if (keyPressed == std::string(1, key::escape)) return;

        const std::optional<ScrollWindow::Move> move = ScrollWindow::moveFor(keyPressed);
        // Keys that are not a scroll move, such as left and right, give no move and leave the
        // selection where it was.
        if (move) lines.apply(*move);
        if (showLines) {
            if (key::isExtended(keyPressed, key::right) && startColumn < recordLength::reportLine - w + halfWidth)
                startColumn += w - halfWidth;
            if (key::isExtended(keyPressed, key::left) && startColumn > w - halfWidth) startColumn -= w - halfWidth;
        }

        const bool upOrDown = move == ScrollWindow::Move::up || move == ScrollWindow::Move::down;
        const int selected = lines.selected();
        // A move that stays inside the lines on screen needs no repaint; any other key repaints
        // every row.
        if (upOrDown && firstShown <= selected && selected <= lastShown) {
            // Only the old and the new highlight row change.
            if (lastHighlightRow != 0) {
                screen.setColour(colour::white, windowBackground);
                screen.locate(lastHighlightRow, left + 1, false);
                screen.print(lastHighlightText);
            }
        } else {
            screen.setColour(colour::white, windowBackground);
            for (int r = 1; showLines && r <= h && r <= n; ++r) {
                const int line = lines.topOffset() + r;
                // Skipped here because the highlighted paint below draws it.
                if (line == selected) continue;
                const std::string text = windowRow(line);
                screen.locate(top + r, left + 1, false);
                screen.print(text);
            }
            firstShown = lines.topOffset() + 1;
            lastShown = lines.topOffset() + h;
            if (showLines) writeHeaderRow();
        }
        if (selected != 0 && showLines) {
            const std::string text = windowRow(selected);
            const int row = top + lines.selectedRow();
            screen.setColour(colour::white, colour::blue);
            screen.locate(row, left + 1);
            screen.print(text);
            screen.showCursor(true);
            // Remembered so the next move inside the window can repaint this row in the window
            // colours.
            lastHighlightRow = row;
            lastHighlightText = text;
        }
        screen.setColour(colour::white, windowBackground);
    }
}

}  // namespace osv
