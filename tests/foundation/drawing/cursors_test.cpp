/*
 * Checks how cursor changes reach a control, using fakes that store the cursor and count the
 * changes. One fake is passed to the calls directly; the other is registered as the output control
 * and receives the output and system cursors. The global RememberedCursor holds the cursor before
 * the latest change.
 */
#include "foundation/drawing/cursors.h"

#include <gtest/gtest.h>

#include "foundation/drawing/text_screen.h"

namespace valdoran {
namespace {

class FakeControl : public ICursorControl {
  public:
    TCursor Cursor() const override { return cursor; }
    void SetCursor(TCursor c) override {
        cursor = c;
        ++changes;
    }
    TCursor cursor = crDefault;
    int changes = 0;
};

class CursorsTest : public ::testing::Test {
  protected:
    CursorsTest() { SetOutputControl(&output); }
    // The registered pointer refers to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    ~CursorsTest() override { SetOutputControl(nullptr); }
    FakeControl control;
    FakeControl output;
};

TEST_F(CursorsTest, EachChangeRemembersTheCursorBefore) {
    control.cursor = crCross;
    ShowHourglass(&control);
    EXPECT_EQ(control.cursor, crHourGlass);
    EXPECT_EQ(RememberedCursor, crCross);
    ShowArrowCursor(&control);
    EXPECT_EQ(control.cursor, crArrow);
    EXPECT_EQ(RememberedCursor, crHourGlass);
    SetControlCursor(&control, crHelp);
    EXPECT_EQ(control.cursor, crHelp);

    // Without a control nothing changes, the remembered cursor included.
    SetControlCursor(nullptr, crIBeam);
    ShowHourglass(nullptr);
    EXPECT_EQ(RememberedCursor, crArrow);
}

TEST_F(CursorsTest, TheOutputControlTakesTheOutputAndSystemCursors) {
    SetOutputCursor(crSizeWE);
    EXPECT_EQ(output.cursor, crSizeWE);
    SetSystemCursor(kSystemCursorWait);
    EXPECT_EQ(output.cursor, crHourGlass);
    // An identifier without a known cursor falls back to the arrow.
    SetSystemCursor(0x1234);
    EXPECT_EQ(output.cursor, crArrow);
    EXPECT_EQ(control.changes, 0);

    SetOutputControl(nullptr);
    SetOutputCursor(crHelp);
    SetSystemCursor(kSystemCursorWait);
    EXPECT_EQ(output.cursor, crArrow);
}

TEST_F(CursorsTest, TheHourglassScopePutsTheCursorBackAfterwards) {
    control.cursor = crIBeam;
    {
        const THourglass busy(&control);
        EXPECT_EQ(control.cursor, crHourGlass);
        // This overwrites RememberedCursor with the hourglass, so the scope has to restore crIBeam
        // from its own copy.
        ShowArrowCursor(&control);  // a change inside the work
    }
    EXPECT_EQ(control.cursor, crIBeam);
    const THourglass none(nullptr);
}

}  // namespace
}  // namespace valdoran
