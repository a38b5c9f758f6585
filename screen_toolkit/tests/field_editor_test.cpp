/*
 * Exercises the field editor through EditorRun, which pairs one program's editor settings with a
 * field definition {row, column before the field, length, character class, completion rule} and a
 * starting value, then plays a scripted keyboard against a recorded screen and speaker. Each test
 * queues keys and then() checkpoints on e.keyboard before calling e.run(), so a checkpoint sees
 * the screen and editor state exactly between two keys. After run() the test reads exitCode,
 * fieldNo and the final value. Parameterised suites cover character classes, completion rules and
 * leaving keys under both settings, and the at-rest tests check what the field looks like once the
 * editor returns.
 */
#include <gtest/gtest.h>

#include "screen_toolkit/tests/toolkit_fixtures.h"

namespace osv::testing {
namespace {

using Sounds = std::vector<RecordingSpeaker::Sound>;

// SELARCHI's own field: row 5, columns 23-26, digits, exactly four of them.
const FieldDefinition yearField{5, 22, 4, 1, 1};
// A free text field (class 3: any character in SELARCHI), rule 3: always complete.
const FieldDefinition freeField{5, 22, 4, 3, 3};

// Checks position, visibility and scan lines together; the stop line is expected to be 7 in every
// mode, so a start line of 7 is the thin overtype cursor and a start line of 1 the block cursor of
// insert mode.
void expectCursor(const Screen& screen, int row, int column, int startScan) {
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.cursorColumn(), column);
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorStartScan(), startScan);
    EXPECT_EQ(screen.cursorStopScan(), 7);
}

// Before any key, the four field cells are expected in colours 0/7, with the cell just past the
// field (column 27) left at 15/1, and the cursor just after the old value (column 25 for "AB").
// The first typed key wipes the whole old value and is stored upper-cased. Every key read clicks
// once, so typing x and then Esc gives two clicks. Esc returns exitCode 1 and raises fieldNo from
// its default of 1 to 2.
TEST(FieldEditorEntry, OvertypeReplacesTheOldValueWithTheFirstCharacterTyped) {
    EditorRun e(selectorProgramEditorSettings(), freeField, "AB");
    e.keyboard
        .then([&] {
            EXPECT_EQ(e.shown(5), "AB   ");
            EXPECT_TRUE(runHasColour(e.screen, 5, 23, 4, 0, 7));
            EXPECT_TRUE(runHasColour(e.screen, 5, 27, 1, 15, 1));
            expectCursor(e.screen, 5, 25, 7);
        })
        .type("x")
        .then([&] {
            EXPECT_EQ(e.value(), "X");
            EXPECT_EQ(e.shown(4), "X   ");
            expectCursor(e.screen, 5, 24, 7);
        })
        .key("\x1b");
    e.run();
    EXPECT_EQ(e.exitCode, 1);
    EXPECT_EQ(e.fieldNo, 2);
    EXPECT_EQ(e.value(), "X");
    EXPECT_EQ(e.speaker.sounds, (Sounds{click, click}));
}

// An eight-long rule-5 field at column 33 gets ten cells painted 0/7, the width of an eight-digit
// date with its two slashes. The x's from column 43 on are expected to stay.
TEST(FieldEditorEntry, ReportProgramBlanksTheWidthOfADateOnEntryToARule5Field) {
    EditorRun e(reportProgramEditorSettings(), {7, 32, 8, 4, 5}, "0102");
    e.screen.locate(7, 33);
    e.screen.print("xxxxxxxxxxxx");
    e.keyboard
        .then([&] {
            EXPECT_EQ(e.screen.text(7, 33, 12), "0102      xx");
            EXPECT_TRUE(runHasColour(e.screen, 7, 33, 10, 0, 7));
        })
        .key("\x1b");
    e.run();
}

// Home then Right puts the cursor on "C" at column 24. In insert mode "b" goes in before it and
// the cursor moves on to 25. "D" fills the fourth and last position, so "E" has no room and is
// refused with a bell, but insert mode stays on. The Left key then restores the thin cursor (mode
// 7) at column 25.
TEST(FieldEditorInsert, InsertsBeforeTheCursorWithABlockCursorUntilAMovementKey) {
    EditorRun e(selectorProgramEditorSettings(), freeField, "AC");
    e.keyboard.press(key::home)
        .press(key::right)
        .press(key::insert)
        .then([&] {
            EXPECT_EQ(e.cursorMode, 1);
            expectCursor(e.screen, 5, 24, 1);
        })
        .type("b")
        .then([&] {
            EXPECT_EQ(e.value(), "ABC");
            EXPECT_EQ(e.shown(4), "ABC ");
            expectCursor(e.screen, 5, 25, 1);
        })
        .type("D")
        .then([&] { EXPECT_EQ(e.value(), "ABDC"); })
        .type("E")  // full: refused
        .then([&] {
            EXPECT_EQ(e.value(), "ABDC");
            EXPECT_EQ(e.speaker.sounds.back(), bell);
            EXPECT_EQ(e.cursorMode, 1);
        })
        .press(key::left)
        .then([&] {
            EXPECT_EQ(e.cursorMode, 7);
            expectCursor(e.screen, 5, 25, 7);
        })
        .key("\x1b");
    e.run();
    EXPECT_EQ(e.value(), "ABDC");
    EXPECT_EQ(e.speaker.bellCount(), 1);
}

// The expected values show that the first Ins leaves replaceOnType at 1 from entry, and the second
// Ins clears it as well as leaving insert mode. The X typed afterwards is therefore appended at
// the cursor.
TEST(FieldEditorInsert, SecondInsKeyGoesBackToOvertype) {
    EditorRun e(selectorProgramEditorSettings(), freeField, "AB");
    e.keyboard.press(key::insert)
        .then([&] { EXPECT_EQ(e.replaceOnType, 1); })
        .press(key::insert)
        .then([&] {
            EXPECT_EQ(e.cursorMode, 7);
            EXPECT_EQ(e.replaceOnType, 0);
        })
        .type("X")
        .key("\x1b");
    e.run();
    EXPECT_EQ(e.value(), "ABX");  // nothing erased once replaceOnType is cleared
}

// Insert with the cursor beyond the end of the value: the gap is filled with blanks, so the
// character stays where the screen shows it; at the last column + 1 there is no room.
TEST(FieldEditorInsert, BeyondTheEndFillsTheGapWithBlanks) {
    // The field is five long this time. "A" puts the cursor at 24, and two Rights bring it to 26,
    // which is index 3 of the value (26 - 23). Inserting there pads indices 1 and 2 with blanks,
    // giving "A  Z". The cursor can go no further than column 28, one past the last field column
    // 27, and a key typed there has no room.
    EditorRun e(selectorProgramEditorSettings(), {5, 22, 5, 3, 3}, "A");
    e.keyboard.press(key::right)
        .press(key::right)
        .press(key::insert)
        .type("Z")
        .then([&] {
            EXPECT_EQ(e.value(), "A  Z");
            EXPECT_EQ(e.shown(5), "A  Z ");
        })
        .press(key::right)  // to column + 6, past the field
        .press(key::right)
        .press(key::insert)
        .type("Y")
        .then([&] {
            EXPECT_EQ(e.value(), "A  Z");
            EXPECT_EQ(e.speaker.sounds.back(), bell);
        })
        .key("\x1b");
    e.run();
    EXPECT_EQ(e.shown(5), "A  Z ");
}

// Backspace on "AB", with the cursor at 25, removes "B" and steps back to 24. It also clears
// replaceOnType, so the X typed next is added to the value and doesn't wipe it, giving "AX". In
// the expected sounds, the four clicks are \b, X, Home and the second \b; the refused key clicks
// before its bell, and Esc clicks last.
TEST(FieldEditorDeleting, BackspaceRemovesLeftOfTheCursorAndKeepsTheRestOfTheValue) {
    EditorRun e(selectorProgramEditorSettings(), freeField, "AB");
    e.keyboard.key("\b")
        .then([&] {
            EXPECT_EQ(e.value(), "A");
            EXPECT_EQ(e.shown(3), "A  ");
            EXPECT_EQ(e.replaceOnType, 0);
            expectCursor(e.screen, 5, 24, 7);
        })
        .type("X")
        .then([&] { EXPECT_EQ(e.value(), "AX"); })
        .press(key::home)
        .key("\b")  // at the first position: refused
        .then([&] {
            EXPECT_EQ(e.value(), "AX");
            EXPECT_EQ(e.speaker.sounds.back(), bell);
        })
        .key("\x1b");
    e.run();
    EXPECT_EQ(e.speaker.sounds, (Sounds{click, click, click, click, bell, click}));
}

// An empty value gives Backspace nothing to remove, so it is refused with a bell, but it still
// leaves replaceOnType at 0.
TEST(FieldEditorDeleting, RefusedBackspaceStillClearsReplaceOnType) {
    EditorRun e(selectorProgramEditorSettings(), freeField, "");
    e.keyboard.key("\b").then([&] { EXPECT_EQ(e.replaceOnType, 0); }).key("\x1b");
    e.run();
    EXPECT_EQ(e.speaker.bellCount(), 1);
}

// Del removes the character under the cursor and leaves the cursor where it is. With End the
// cursor stands just after "ACD", where Del finds nothing to remove and stays silent. Three Dels
// from Home then empty the value, and only the Del on the empty value rings.
TEST(FieldEditorDeleting, DelRemovesUnderTheCursorAndIsRefusedOnAnEmptyValue) {
    EditorRun e(selectorProgramEditorSettings(), freeField, "ABCD");
    e.keyboard.press(key::home)
        .press(key::right)
        .press(key::del)
        .then([&] {
            EXPECT_EQ(e.value(), "ACD");
            EXPECT_EQ(e.shown(4), "ACD ");
            expectCursor(e.screen, 5, 24, 7);
        })
        .press(key::end)
        .press(key::del)  // past the end of the value: nothing to remove, no beep
        .then([&] {
            EXPECT_EQ(e.value(), "ACD");
            EXPECT_EQ(e.speaker.bellCount(), 0);
        })
        .press(key::home)
        .press(key::del)
        .press(key::del)
        .press(key::del)
        .then([&] { EXPECT_EQ(e.value(), ""); })
        .press(key::del)
        .then([&] { EXPECT_EQ(e.speaker.bellCount(), 1); })
        .key("\x1b");
    e.run();
}

// Expected columns for "AB": Left stops at the first column, 23. End goes to just after the value,
// 25. Right stops at 27, one past the last column 26. Down, PgDn and scan code 59 leave both the
// column and fieldNo unchanged.
TEST(FieldEditorMoving, ArrowHomeAndEndKeysMoveInsideTheFieldAndOneBeyond) {
    struct Step {
        std::uint8_t scanCode;
        int column;
    };
    // Value "AB" in a four-character field from column 23: the cursor starts at 25.
    const std::vector<Step> steps{{key::left, 24},  {key::left, 23},  {key::left, 23},  {key::right, 24},
                                  {key::end, 25},   {key::right, 26}, {key::right, 27}, {key::right, 27},
                                  {key::home, 23},  {key::down, 23},  {key::pageDown, 23}, {59, 23}};
    EditorRun e(selectorProgramEditorSettings(), freeField, "AB");
    for (const Step& step : steps)
        e.keyboard.press(step.scanCode).then([&e, step] {
            EXPECT_EQ(e.screen.cursorColumn(), step.column) << "after scan code " << int(step.scanCode);
            EXPECT_EQ(e.fieldNo, 1);
        });
    e.keyboard.key("\x1b");
    e.run();
    EXPECT_EQ(e.fieldNo, 2);  // only Esc left: Down and the rest never leave the field
    EXPECT_EQ(e.value(), "AB");
    EXPECT_EQ(e.speaker.bellCount(), 0);
}

// Up from field 2 returns exitCode 0 and lowers fieldNo to 1. On field 1 it can't go back, so it
// stays in the field. It still drops insert mode and clears replaceOnType, and the cursor stays
// after "12" at column 35 (32 + 1 + 2). Enter then completes the field, since rule 3 is met by any
// value.
TEST(FieldEditorMoving, UpGoesBackAFieldButNotBeforeTheFirstField) {
    EditorRun up(reportProgramEditorSettings(), {7, 73, 1, 5, 3}, "N", 2, 1);
    up.keyboard.press(key::up);
    up.run();
    EXPECT_EQ(up.fieldNo, 1);
    EXPECT_EQ(up.exitCode, 0);

    EditorRun first(reportProgramEditorSettings(), {7, 32, 2, 4, 3}, "12", 1, 1);
    first.keyboard.press(key::insert)
        .press(key::up)
        .then([&] {
            EXPECT_EQ(first.fieldNo, 1);
            EXPECT_EQ(first.cursorMode, 7);
            EXPECT_EQ(first.replaceOnType, 0);
            expectCursor(first.screen, 7, 35, 7);
        })
        .key("\r");
    first.run();
    EXPECT_EQ(first.fieldNo, 2);
    EXPECT_EQ(first.exitCode, 0);
}

// The whole key is upper-cased, scan code included: 103 ("g") acts as Home (71), 115 ("s",
// Ctrl+Left) as Del (83) and 104 ("h") as Up (72).
TEST(FieldEditorMoving, ScanCodesOfLowerCaseLettersActAsTheUpperCaseOnes) {
    // The field starts as field 2 so that the "h" scan code, acting as Up, can be seen to lower
    // fieldNo to 1.
    EditorRun e(selectorProgramEditorSettings(), freeField, "ABCD", 2, 1);
    e.keyboard.press(103)
        .then([&] { expectCursor(e.screen, 5, 23, 7); })
        .press(115)
        .then([&] {
            EXPECT_EQ(e.value(), "BCD");
            EXPECT_EQ(e.shown(4), "BCD ");
        })
        .press(104);
    e.run();
    EXPECT_EQ(e.fieldNo, 1);
    EXPECT_EQ(e.exitCode, 0);
    EXPECT_EQ(e.speaker.bellCount(), 0);
}

// One leaving key per case: the name becomes the test suffix, reportProgram picks the settings,
// key is the byte string sent, and exitCode is what the editor should return.
struct LeavingKey {
    const char* name;
    bool reportProgram;
    std::string key;
    std::int16_t exitCode;
};

class FieldEditorLeaving : public ::testing::TestWithParam<LeavingKey> {};

// Esc and the list key keep what was typed (without trailing blanks) and raise fieldNo.
TEST_P(FieldEditorLeaving, KeepsTheTypedTextAndRaisesTheFieldNumber) {
    // Typing "1" replaces the old "99" because replaceOnType is set on entry. The Right after it
    // moves past the value without adding anything to be stored.
    const LeavingKey& c = GetParam();
    EditorRun e(c.reportProgram ? reportProgramEditorSettings() : selectorProgramEditorSettings(), {5, 22, 4, 4, 1},
                "99");
    e.keyboard.type("1").press(key::right).key(c.key);
    e.run();
    EXPECT_EQ(e.exitCode, c.exitCode);
    EXPECT_EQ(e.fieldNo, 2);
    EXPECT_EQ(e.value(), "1");
    EXPECT_EQ(e.speaker.bellCount(), 0);
}

// The list key is a different byte in each program's settings, but in both it returns exitCode 2,
// while Esc returns 1.
INSTANTIATE_TEST_SUITE_P(BothPrograms, FieldEditorLeaving,
                         ::testing::Values(LeavingKey{"ReportEsc", true, "\x1b", 1},
                                           LeavingKey{"ReportListKey", true, "\xFF", 2},
                                           LeavingKey{"SelectorEsc", false, "\x1b", 1},
                                           LeavingKey{"SelectorListKey", false, "\x0C", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// F1 is redefined to send the selector's list-key byte, so pressing it leaves with exitCode 2. A
// full "2026" that is never edited is not checked, and fieldNo goes from the given 0 to 1.
TEST(FieldEditorLeaving, SelectorF1RedefinedAsTheListKey) {
    EditorRun e(selectorProgramEditorSettings(), yearField, "2026", 0, 0);
    e.keyboard.redefineKey(key::f1, "\x0c");
    e.keyboard.press(key::f1);
    e.run();
    EXPECT_EQ(e.exitCode, 2);
    EXPECT_EQ(e.fieldNo, 1);
}

// The fourth argument is the starting fieldNo. With a fifth argument of 0, typed keys are added to
// the value instead of replacing it. Typing the fourth digit fills the last position, so rule 1
// runs without any Enter. It passes, and the editor returns exitCode 0 with fieldNo raised from 0
// to 1 after only four clicks.
TEST(FieldEditorCompletion, FillingTheLastPositionRunsTheCheckAtOnce) {
    EditorRun filled(selectorProgramEditorSettings(), yearField, "", 0, 0);
    filled.keyboard.type("2027");
    filled.run();
    EXPECT_EQ(filled.fieldNo, 1);
    EXPECT_EQ(filled.exitCode, 0);
    EXPECT_EQ(filled.value(), "2027");
    EXPECT_EQ(filled.speaker.sounds, (Sounds{click, click, click, click}));

    // Two digits, a blank and a digit: rule 1 refuses, the cursor stays right of the field.
    EditorRun gap(selectorProgramEditorSettings(), yearField, "20", 0, 0);
    // "20" with the cursor at 25: Right moves to 26, and the "7" typed there fills the last
    // position and triggers the check at once. The blank fails rule 1, so there is a bell and the
    // cursor is left at 27. Enter and Tab each repeat the check and ring again. A fifth digit
    // finds no room, and Esc still returns exitCode 1 with "20 7" kept.
    gap.keyboard.press(key::right)
        .type("7")
        .then([&] {
            EXPECT_EQ(gap.value(), "20 7");
            EXPECT_EQ(gap.speaker.sounds, (Sounds{click, click, bell}));
            EXPECT_EQ(gap.screen.cursorColumn(), 27);
        })
        .key("\r")
        .then([&] {
            EXPECT_EQ(gap.speaker.bellCount(), 2);
            EXPECT_EQ(gap.screen.cursorColumn(), 27);
        })
        .key("\t")
        .then([&] { EXPECT_EQ(gap.speaker.bellCount(), 3); })
        .type("5")  // no room left
        .then([&] {
            EXPECT_EQ(gap.value(), "20 7");
            EXPECT_EQ(gap.speaker.bellCount(), 4);
        })
        .key("\x1b");
    gap.run();
    EXPECT_EQ(gap.exitCode, 1);
    EXPECT_EQ(gap.value(), "20 7");

    // Tab also acts as the completion key: a valid full value leaves with exitCode 0.
    EditorRun tab(selectorProgramEditorSettings(), yearField, "2026", 0, 0);
    tab.keyboard.key("\t");
    tab.run();
    EXPECT_EQ(tab.fieldNo, 1);
    EXPECT_EQ(tab.exitCode, 0);
}

TEST(FieldEditorCompletion, InsertModeNeverCompletesByItself) {
    // The "6" inserted after "202" fills the field, yet no check runs until Enter, which then
    // passes without a bell.
    EditorRun e(selectorProgramEditorSettings(), yearField, "202", 0, 0);
    e.keyboard.press(key::insert).type("6").then([&] { EXPECT_EQ(e.value(), "2026"); }).key("\r");
    e.run();
    EXPECT_EQ(e.fieldNo, 1);
    EXPECT_EQ(e.speaker.bellCount(), 0);
}

// One key typed into an empty class field; stored is the expected value afterwards.
struct ClassCase {
    bool reportProgram;
    std::int16_t charClass;
    std::string typed;
    std::string stored;  // "" when the key is refused
};

void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << (c.reportProgram ? "PRNQUOTE" : "SELARCHI") << " class " << c.charClass << " key " << int(
        static_cast<unsigned char>(c.typed[0]));
}

class FieldEditorCharacterClass : public ::testing::TestWithParam<ClassCase> {};

// Each case types one key into an empty rule-3 field and then Esc. An accepted key gives two
// clicks, one for the key and one for Esc. A refused key gives click, bell, click. Lower-case
// letters are expected to be stored upper-cased.
TEST_P(FieldEditorCharacterClass, AcceptsOrRefusesTheUpperCasedKey) {
    const ClassCase& c = GetParam();
    EditorRun e(c.reportProgram ? reportProgramEditorSettings() : selectorProgramEditorSettings(),
                {5, 22, 4, c.charClass, 3}, "");
    e.keyboard.key(c.typed).key("\x1b");
    e.run();
    EXPECT_EQ(e.value(), c.stored);
    EXPECT_EQ(e.speaker.sounds, c.stored.empty() ? (Sounds{click, bell, click}) : (Sounds{click, click}));
}

// Report settings: class 1 takes Z and ! but not [ or byte 1F. Class 2 takes letters, full stop
// and apostrophe, but not digits or the minus sign. Class 3 takes letters but not the full stop.
// Class 4 takes only digits, not even a blank. Class 5 takes O, R and N but not X or F. Classes 9
// and 0 take the listed control and high bytes.
INSTANTIATE_TEST_SUITE_P(
    ReportProgram, FieldEditorCharacterClass,
    ::testing::Values(ClassCase{true, 1, "Z", "Z"}, ClassCase{true, 1, "z", "Z"}, ClassCase{true, 1, "!", "!"},
                      ClassCase{true, 1, "[", ""}, ClassCase{true, 1, "\x1f", ""}, ClassCase{true, 2, "A", "A"},
                      ClassCase{true, 2, ".", "."}, ClassCase{true, 2, "'", "'"}, ClassCase{true, 2, "1", ""},
                      ClassCase{true, 2, "-", ""}, ClassCase{true, 3, "q", "Q"}, ClassCase{true, 3, ".", ""},
                      ClassCase{true, 4, "7", "7"}, ClassCase{true, 4, "A", ""}, ClassCase{true, 4, " ", ""},
                      ClassCase{true, 5, "o", "O"}, ClassCase{true, 5, "R", "R"}, ClassCase{true, 5, "n", "N"},
                      ClassCase{true, 5, "X", ""}, ClassCase{true, 5, "F", ""}, ClassCase{true, 9, "\x01", "\x01"},
                      ClassCase{true, 0, "\x85", "\x85"}));

// Selector settings: class 1 takes only digits. Class 2 adds the slash to digits. Class 3 takes
// the listed control and high bytes and upper-cases letters. Class 4 takes digits. Class 5 takes F
// and R but refuses O, which the report's class 5 accepts. Class 7 takes the tilde.
INSTANTIATE_TEST_SUITE_P(
    SelectorProgram, FieldEditorCharacterClass,
    ::testing::Values(ClassCase{false, 1, "0", "0"}, ClassCase{false, 1, "9", "9"}, ClassCase{false, 1, "a", ""},
                      ClassCase{false, 1, "/", ""}, ClassCase{false, 2, "/", "/"}, ClassCase{false, 2, "5", "5"},
                      ClassCase{false, 2, "-", ""}, ClassCase{false, 3, "\x01", "\x01"},
                      ClassCase{false, 3, "\x82", "\x82"}, ClassCase{false, 3, "b", "B"},
                      ClassCase{false, 4, "3", "3"}, ClassCase{false, 4, "X", ""}, ClassCase{false, 5, "f", "F"},
                      ClassCase{false, 5, "R", "R"}, ClassCase{false, 5, "O", ""}, ClassCase{false, 7, "~", "~"}));

// A blank is accepted where the class allows it, though the at-rest display trims it away.
TEST(FieldEditorCharacterClass, BlankAcceptedWhereTheClassAllowsIt) {
    // Pairs of (report settings?, class): report classes 1 and 2 and selector classes 3 and 4.
    const std::vector<std::pair<bool, std::int16_t>> classes{{true, 1}, {true, 2}, {false, 3}, {false, 4}};
    for (const auto& [reportProgram, charClass] : classes) {
        EditorRun e(reportProgram ? reportProgramEditorSettings() : selectorProgramEditorSettings(),
                    {5, 22, 4, charClass, 3}, "");
        e.keyboard.type(" ").then([&] { EXPECT_EQ(e.value(), " "); }).key("\x1b");
        e.run();
        EXPECT_EQ(e.speaker.bellCount(), 0) << reportProgram << " class " << charClass;
    }
}

// met says whether Enter on the preloaded value should pass the rule.
struct RuleCase {
    bool reportProgram;
    std::int16_t rule;
    std::int16_t length;
    std::string value;
    bool met;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << (c.reportProgram ? "PRNQUOTE" : "SELARCHI") << " rule " << c.rule << " \"" << c.value << "\"";
}

class FieldEditorCompletionRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FieldEditorCompletionRule, EnterIsAcceptedOnlyWhenTheRuleIsMet) {
    const RuleCase& c = GetParam();
    // Class 9 is used so that any preloaded value goes in unchanged. When the rule is met, Enter
    // returns exitCode 0. When it isn't, Enter rings once and the queued Esc leaves with exitCode
    // 1. Either way fieldNo ends at 2.
    EditorRun e(c.reportProgram ? reportProgramEditorSettings() : selectorProgramEditorSettings(),
                {5, 22, c.length, 9, c.rule}, c.value);
    e.keyboard.key("\r").key("\x1b");
    e.run();
    EXPECT_EQ(e.exitCode, c.met ? 0 : 1);
    EXPECT_EQ(e.fieldNo, 2);
    EXPECT_EQ(e.speaker.bellCount(), c.met ? 0 : 1);
}

// Expected outcomes. Rule 1 wants every position filled with a digit. Rule 2 wants a non-blank
// character. Rule 3 is always met. Rule 4 refuses "1234" under the report's settings, but the
// selector's accepts it and the empty value, and refuses "1 3". Rule 6 is met by the positive
// values listed, "1E2" included, but not by "0", "", "-3" or "A1". Rules 0 and 7 are never met
// here.
INSTANTIATE_TEST_SUITE_P(
    BothPrograms, FieldEditorCompletionRule,
    ::testing::Values(
        RuleCase{true, 1, 4, "1234", true}, RuleCase{false, 1, 4, "1234", true}, RuleCase{false, 1, 4, "123", false},
        RuleCase{false, 1, 4, "12 4", false}, RuleCase{true, 1, 4, "", false}, RuleCase{true, 2, 4, " A", true},
        RuleCase{false, 2, 4, "   ", false}, RuleCase{true, 2, 4, "", false}, RuleCase{true, 3, 4, "", true},
        RuleCase{false, 3, 4, " ", true}, RuleCase{true, 4, 4, "1234", false}, RuleCase{false, 4, 4, "1234", true},
        RuleCase{false, 4, 4, "", true}, RuleCase{false, 4, 4, "1 3", false}, RuleCase{true, 6, 4, "5", true},
        RuleCase{false, 6, 4, "  07", true}, RuleCase{true, 6, 4, "1 0", true}, RuleCase{true, 6, 4, "0.5", true},
        RuleCase{true, 6, 4, "0", false}, RuleCase{false, 6, 4, "", false}, RuleCase{true, 6, 4, "-3", false},
        RuleCase{true, 6, 4, "A1", false}, RuleCase{true, 6, 4, "1E2", true}, RuleCase{true, 0, 4, "1234", false},
        RuleCase{false, 7, 4, "1234", false}));

// Report dates are eight digits, day-month-year. 29 February passes in 2024 and 2000 but fails in
// 1900 and 2023. Day 0, day 32, month 0, month 13, 31 April and year 1000 fail, and year 1001
// passes. Six digits, or the slashed form, also fail.
INSTANTIATE_TEST_SUITE_P(
    ReportProgramDates, FieldEditorCompletionRule,
    ::testing::Values(RuleCase{true, 5, 8, "29022024", true}, RuleCase{true, 5, 8, "29022000", true},
                      RuleCase{true, 5, 8, "29021900", false}, RuleCase{true, 5, 8, "29022023", false},
                      RuleCase{true, 5, 8, "28022023", true}, RuleCase{true, 5, 8, "30022024", false},
                      RuleCase{true, 5, 8, "31042024", false}, RuleCase{true, 5, 8, "30112024", true},
                      RuleCase{true, 5, 8, "31122024", true}, RuleCase{true, 5, 8, "32012024", false},
                      RuleCase{true, 5, 8, "00012024", false}, RuleCase{true, 5, 8, "01002024", false},
                      RuleCase{true, 5, 8, "01132024", false}, RuleCase{true, 5, 8, "01011000", false},
                      RuleCase{true, 5, 8, "01011001", true}, RuleCase{true, 5, 8, "010124", false},
                      RuleCase{true, 5, 8, "", false}, RuleCase{true, 5, 10, "01/01/2024", false}));

// Selector dates are dd/mm/yyyy with two-digit day and month, under the same leap-year and range
// expectations. Single-digit parts, doubled slashes, dashes and bare digits fail.
INSTANTIATE_TEST_SUITE_P(
    SelectorProgramDates, FieldEditorCompletionRule,
    ::testing::Values(RuleCase{false, 5, 10, "29/02/2024", true}, RuleCase{false, 5, 10, "29/02/2000", true},
                      RuleCase{false, 5, 10, "29/02/1900", false}, RuleCase{false, 5, 10, "29/02/2023", false},
                      RuleCase{false, 5, 10, "28/02/2023", true}, RuleCase{false, 5, 10, "31/04/2024", false},
                      RuleCase{false, 5, 10, "30/09/2024", true}, RuleCase{false, 5, 10, "31/12/2024", true},
                      RuleCase{false, 5, 10, "00/01/2024", false}, RuleCase{false, 5, 10, "01/13/2024", false},
                      RuleCase{false, 5, 10, "01/00/2024", false}, RuleCase{false, 5, 10, "01/01/1000", false},
                      RuleCase{false, 5, 10, "01/01/1001", true}, RuleCase{false, 5, 10, "1/01/2024", false},
                      RuleCase{false, 5, 10, "01/1/2024", false},
                      RuleCase{false, 5, 10, "1//2//2024", false}, RuleCase{false, 5, 10, "01-01-2024", false},
                      RuleCase{false, 5, 10, "01012024", false}, RuleCase{false, 5, 10, "", false}));

// "5" replaces "12" and Enter completes rule 3. At rest the value cell is 15/1, the unused second
// cell holds the filler byte in 7/6, and column 35, past the field, stays blank. The cursor is
// left at column 1 of the row below, with colours 15/1.
TEST(FieldEditorAtRest, ReportProgramShowsTheValueThenTheShadeFiller) {
    EditorRun e(reportProgramEditorSettings(), {7, 32, 2, 4, 3}, "12");
    e.keyboard.type("5").key("\r");
    e.run();
    EXPECT_EQ(e.value(), "5");
    EXPECT_EQ(e.screen.text(7, 33, 3), "5\xB2 ");
    EXPECT_TRUE(runHasColour(e.screen, 7, 33, 1, 15, 1));
    EXPECT_TRUE(runHasColour(e.screen, 7, 34, 1, 7, 6));
    EXPECT_EQ(e.screen.cursorRow(), 8);
    EXPECT_EQ(e.screen.cursorColumn(), 1);
    EXPECT_TRUE(e.screen.cursorVisible());
    EXPECT_EQ(e.screen.foreground(), 15);
    EXPECT_EQ(e.screen.background(), 1);
}

// At rest the six stored digits show with a slash after each pair, across ten cells in 15/1. The
// stored value keeps no slashes.
TEST(FieldEditorAtRest, ReportProgramShowsADateWithSlashesAndKeepsTheValue) {
    EditorRun e(reportProgramEditorSettings(), {7, 32, 8, 4, 5}, "010224");
    e.keyboard.key("\x1b");
    e.run();
    EXPECT_EQ(e.screen.text(7, 33, 11), "01/02/24   ");
    EXPECT_TRUE(runHasColour(e.screen, 7, 33, 10, 15, 1));
    EXPECT_EQ(e.value(), "010224");
    EXPECT_EQ(e.screen.cursorRow(), 8);
    EXPECT_EQ(e.screen.cursorColumn(), 1);
}

// At rest "1 " is trimmed to "1", and the rest of the field shows blanks in 15/1, not a filler.
TEST(FieldEditorAtRest, SelectorProgramShowsTheTrimmedValueThenBlanks) {
    EditorRun e(selectorProgramEditorSettings(), {5, 22, 4, 4, 3}, "1 ");
    e.keyboard.key("\r");
    e.run();
    EXPECT_EQ(e.value(), "1");
    EXPECT_EQ(e.shown(4), "1   ");
    EXPECT_TRUE(runHasColour(e.screen, 5, 23, 4, 15, 1));
    EXPECT_EQ(e.screen.cursorRow(), 6);
    EXPECT_EQ(e.screen.cursorColumn(), 1);
}

}  // namespace
}  // namespace osv::testing
