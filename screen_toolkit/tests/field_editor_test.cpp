#include <gtest/gtest.h>

#include "toolkit_fixtures.h"

namespace osv::testing {
namespace {

using Sounds = std::vector<RecordingSpeaker::Sound>;

// SELARCHI's own field: row 5, columns 23-26, digits, exactly four of them.
const FieldDefinition yearField{5, 22, 4, 1, 1};

TEST(FieldEditorEntry, OvertypeReplacesTheOldValueWithTheFirstCharacterTyped) {
    EditorRun e(selectorProgramEditorSettings(), {5, 22, 4, 3, 2}, "AB");
    e.keyboard
        .then([&] {
            EXPECT_EQ(e.shown(5), "AB   ");
            EXPECT_TRUE(runHasColour(e.screen, 5, 23, 4, 0, 7));
            EXPECT_TRUE(runHasColour(e.screen, 5, 27, 1, 15, 1));
            EXPECT_EQ(e.screen.cursorColumn(), 25);
            EXPECT_EQ(e.screen.cursorRow(), 5);
            EXPECT_TRUE(e.screen.cursorVisible());
            EXPECT_EQ(e.screen.cursorStartScan(), 7);
            EXPECT_EQ(e.screen.cursorStopScan(), 7);
        })
        .type("x")
        .then([&] {
            EXPECT_EQ(e.value(), "X");
            EXPECT_EQ(e.shown(4), "X   ");
            EXPECT_EQ(e.screen.cursorColumn(), 24);
        })
        .key("\x1b");
    e.run();
    EXPECT_EQ(e.exitCode, 1);
    EXPECT_EQ(e.fieldNo, 2);
    EXPECT_EQ(e.value(), "X");
    EXPECT_EQ(e.speaker.sounds, (Sounds{click, click}));
}

}  // namespace
}  // namespace osv::testing
