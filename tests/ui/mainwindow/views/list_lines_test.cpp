// The element a clicked text line of a list view names, in the running
// program: sorted lists in user mode, the message list and the statement
// pool scrolled, the lists with three header lines, and lines outside.
#include "ui/mainwindow/views/list_lines.h"

#include <gtest/gtest.h>

#include "project/code/routine_records.h"
#include "project/model/model.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/support/window_program_fixture.h"

namespace valdoran {
namespace {

class ListLineElementTest : public testing_support::ConnectedProgramTest {
  protected:
    void SetUp() override {
        ConnectedProgramTest::SetUp();
        ProjectModel& m = core->Model();
        // Three variables sorted as 3, 1, 2; two IO variables as 2, 1.
        ASSERT_TRUE(m.variablen.SetCount(3));
        m.nameIndexes.variablen.entries[1] = 3;
        m.nameIndexes.variablen.entries[2] = 1;
        m.nameIndexes.variablen.entries[3] = 2;
        ASSERT_TRUE(m.iovars.SetCount(2));
        m.nameIndexes.ioVariablen.entries[1] = 2;
        m.nameIndexes.ioVariablen.entries[2] = 1;
        m.checkResults.Clear();
        for (int n = 1; n <= 6; ++n) m.checkResults.AddPlainResultLine("Zeile " + std::to_string(n));
        m.anweisungen->count = 4;
        ViewPainterHooks().userMode = [this] { return userMode; };
    }
    void TearDown() override {
        ViewPainterHooks().userMode = nullptr;
        ConnectedProgramTest::TearDown();
    }
    // The element of the line, or -1 when none is found.
    int Element(std::uint16_t view, int line, int first) {
        int element = -1;
        bool found = true;
        ListLineElement(core->Model(), *WindowTable[0], view, line, first, element, found);
        return found ? element : -1;
    }
    bool userMode = true;
};

TEST_F(ListLineElementTest, TheLineNamesTheElementItShows) {
    const struct {
        std::uint16_t view;
        int line;
        int first;
        int element;
    } cases[] = {
        {13, 3, 1, 3},  {13, 4, 1, 1},  {13, 4, 2, 2},  {13, 6, 1, -1}, {13, 2, 1, -1},
        {14, 3, 1, 2},  {14, 4, 1, 1},  {14, 5, 1, -1},
        {45, 2, 1, 1},  {45, 4, 3, 5},  {45, 7, 1, 6},  {45, 8, 1, -1}, {45, 1, 1, -1},
        {47, 4, 9, 1},  {47, 3, 1, -1}, {109, 10, 1, 7},
        {70, 3, 1, 1},  {70, 4, 3, 4},  {70, 5, 3, -1}, {70, 2, 1, -1},
        {12, 3, 1, -1}, {1, 6, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Element(c.view, c.line, c.first), c.element)
            << "view " << c.view << " line " << c.line << " first " << c.first;
}

TEST_F(ListLineElementTest, TheVariableListsAreSortedOnlyInUserMode) {
    userMode = false;
    EXPECT_EQ(Element(13, 3, 1), -1);
    EXPECT_EQ(Element(14, 3, 1), -1);
    EXPECT_EQ(Element(45, 2, 1), 1);
}

TEST_F(ListLineElementTest, AnIndexEntryOutsideTheTableIsNotAnElement) {
    core->Model().nameIndexes.variablen.entries[2] = 250;
    EXPECT_EQ(Element(13, 4, 1), -1);
    EXPECT_EQ(Element(13, 5, 1), 2);
}

}  // namespace
}  // namespace valdoran
