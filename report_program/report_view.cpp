// PRNQUOTE: the output choice after each report build, and the scrolling window over the
// 190-column report lines.

#include <string>

#include "suite_data/archive_records.h"
#include "screen_toolkit/colours.h"
#include "screen_toolkit/framed_box.h"
#include "platform/keyboard.h"
#include "report_program/report_columns.h"
#include "report_program/report_output_texts.h"
#include "report_program/report_program.h"

namespace osv {

namespace {
constexpr std::int16_t choiceBoxColourBase = 11;  // white on green
constexpr std::int16_t viewBoxColourBase = 8;     // white on magenta
constexpr int initialsBackground = 13;            // shows as magenta
}  // namespace

void ReportProgram::chooseReportOutput() {
    Routine guard(*this, "chooseReportOutput");
    Screen& screen = platform_.screen;

    boxColourBase = choiceBoxColourBase;
    std::int16_t drawOnly = 1, left = 32, top = 15, innerWidth = 14, innerHeight = 1, itemCount = 0;
    std::string chosenText;
    std::int16_t chosenIndex = 0, chosenRow = 0;
    selector_.selectFromList(drawOnly, boxColourBase, left, top, innerWidth, innerHeight, itemCount, chosenText,
                             chosenIndex, chosenRow);

    screen.setColour(colour::white, 13 - boxColourBase);
    screen.locate(16, 33);
    screen.print(reportText::outputQuestion);
    screen.setBackground(initialsBackground);
    screen.locate(16, 33);
    screen.print(reportText::viewInitial);
    screen.locate(16, 41);
    screen.print(reportText::printInitial);

    std::string keyPressed;
    do {
        keyPressed = key::upperCase(platform_.keyboard.readKey());
    } while (keyPressed != reportText::viewInitial && keyPressed != reportText::printInitial);

    if (keyPressed == reportText::printInitial) {
        printReportLetter();
        return;
    }
    boxColourBase = viewBoxColourBase;
    std::int16_t showLines = 1, viewLeft = 5, viewTop = 10, viewWidth = 68, viewHeight = 5;
    viewReport(showLines, viewLeft, viewTop, viewWidth, viewHeight, keyPressed);
}

void ReportProgram::viewReport(std::int16_t& showLines, std::int16_t& left, std::int16_t& top,
                               std::int16_t& innerWidth, std::int16_t& innerHeight, std::string& keyPressed) {
    Routine guard(*this, "viewReport");
    Screen& screen = platform_.screen;
    const int w = innerWidth;
    const int h = innerHeight;
    const int windowBackground = 13 - boxColourBase;
    const bool showing = showLines == 1;

    int topOffset = 0, cursorRow = 0, shortCursor = 0, firstShown = 0, lastShown = 0;
    int startColumn = 0, halfWidth = 0, lastHighlightRow = 0;
    std::string lastHighlightText;

    auto windowRow = [&](int line) {
        readReportLine(line);
        return textColumns(reportRecord, startColumn, w);
    };
    auto writeHeaderRow = [&]() {
        screen.locate(top - 1, left);
        screen.print(textColumns(reportHeader, startColumn, w + 2));
    };

    drawFramedBox(screen, top, left, innerWidth, innerHeight, boxColourBase);
    if (showing) {
        screen.locate(22, 1);
        screen.setColour(colour::white, colour::red);
        screen.print(reportText::viewStatus);
        screen.setBackground(colour::blue);
        screen.print(blanks(reportText::viewStatusBlanks));
    }
    screen.setColour(colour::white, windowBackground);
    for (int r = 1; showing && r <= h && r <= reportLineCount; ++r) {
        readReportLine(r);
        screen.locate(top + r, left + 1);
        screen.print(textColumns(reportRecord, 1, w));
    }
    firstShown = 1;
    lastShown = h;
    if (showing) {
        startColumn = 1;
        writeHeaderRow();
        halfWidth = w / 2;
    }

    for (;;) {
        keyPressed = platform_.keyboard.readKey();
        if (keyPressed == std::string(1, key::escape)) return;

        const int n = reportLineCount;
        const bool down = key::isExtended(keyPressed, key::down);
        const bool up = key::isExtended(keyPressed, key::up);
        const bool upOrDown = up || down;

        bool moved = false;  // a Down that stays inside the window skips the other rules
        if (down && n - h >= topOffset) {
            ++cursorRow;
            if (cursorRow <= h) {
                moved = true;
            } else if (topOffset != n - h) {
                ++topOffset;
                --cursorRow;
            } else {
                --cursorRow;
            }
        }
        if (!moved) {
            if (down && n - h < topOffset && shortCursor < n) ++shortCursor;
            if (up) {
                if (cursorRow > 1)
                    --cursorRow;
                else if (cursorRow == 1 && topOffset != 0)
                    --topOffset;
            }
            if (up && shortCursor > 1) --shortCursor;
            if (h < n) {
                if (key::isExtended(keyPressed, key::pageDown)) {
                    if (topOffset == 0) {
                        topOffset = 1;
                        cursorRow = h;
                    } else if (h + cursorRow + topOffset < n) {
                        topOffset += cursorRow;
                        cursorRow = h;
                    } else {
                        topOffset = n - h;
                        cursorRow = h;
                    }
                }
                if (key::isExtended(keyPressed, key::pageUp)) {
                    topOffset = topOffset > h ? topOffset - h : 0;
                    cursorRow = 1;
                }
            }
            if (showing) {
                if (key::isExtended(keyPressed, key::right) &&
                    startColumn < recordLength::reportLine - w + halfWidth)
                    startColumn += w - halfWidth;
                if (key::isExtended(keyPressed, key::left) && startColumn > w - halfWidth)
                    startColumn -= w - halfWidth;
            }
        }

        const int selected = cursorRow + topOffset + shortCursor;
        if (upOrDown && firstShown <= selected && selected <= lastShown) {
            // Only the old and the new highlight row change.
            if (lastHighlightRow != 0) {
                screen.setColour(colour::white, windowBackground);
                screen.locate(lastHighlightRow, left + 1, false);
                screen.print(lastHighlightText);
            }
        } else {
            screen.setColour(colour::white, windowBackground);
            for (int r = 1; showing && r <= h && r <= n; ++r) {
                const int line = topOffset + r;
                if (line == selected) continue;
                const std::string text = windowRow(line);
                screen.locate(top + r, left + 1, false);
                screen.print(text);
            }
            firstShown = topOffset + 1;
            lastShown = topOffset + h;
            if (showing) writeHeaderRow();
        }
        if (selected != 0 && showing) {
            const std::string text = windowRow(selected);
            const int row = top + cursorRow + shortCursor;
            screen.setColour(colour::white, colour::blue);
            screen.locate(row, left + 1);
            screen.print(text);
            screen.showCursor(true);
            lastHighlightRow = row;
            lastHighlightText = text;
        }
        screen.setColour(colour::white, windowBackground);
    }
}

}  // namespace osv
