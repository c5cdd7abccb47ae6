// The IO list by card and the run trace list as list views.
#include <gtest/gtest.h>

#include "lists/install_element_lists.h"
#include "lists/support/list_model.h"
#include "lists/windows/element_list_window.h"
#include "platform/window.h"
#include "project/names/element_names.h"

namespace valdoran {
namespace {

class IOListByCardTest : public testing_support::ListModelTest {
  protected:
    TWindow window;
};

// A card with 8 binary inputs and only channel 3 bound shows 7 empty-channel
// rows and the variable's row, in channel order; the empty rows carry the
// channel code and a click on them chooses that code.
TEST_F(IOListByCardTest, EveryChannelOfTheCardGetsARowBoundOrEmpty) {
    model->ioKarten.SetCount(1);
    model->IOKarteRun(1).binIn = 8;
    model->iovars.SetCount(2);
    model->iovars[1].name = "Schalter";
    model->iovars[1].karte = 1;
    model->iovars[1].ioType = 0;
    model->iovars[1].kanal = 3;
    model->iovars[2].name = "Fremd";
    model->iovars[2].karte = 2;
    model->iovars[2].kanal = 3;
    const std::vector<int> codes = IOChannelRowCodes(*model, 1);
    ASSERT_EQ(codes.size(), 8u);
    EXPECT_EQ(codes[0], 0 * 1000 + 1 + 1000);
    EXPECT_EQ(codes[2], 1);
    EXPECT_EQ(codes[7], 8 + 1000);

    TElementListWindow list(window, *model, IOChannelListKind(*model, 1));
    int chosen = 0;
    list.selected = [&](int n) { chosen = n; };
    list.Fill();
    ASSERT_EQ(list.List()->control.RowCount(), 8);
    EXPECT_EQ(GetListViewCaption(list.List(), 2), "  1");
    EXPECT_EQ(GetListViewSubItem(list.List(), 2, 2), " Schalter");
    EXPECT_EQ(GetListViewCaption(list.List(), 0), "");
    EXPECT_EQ(GetListViewSubItem(list.List(), 0, 0), GetIOVarTypeName(0));
    EXPECT_EQ(GetListViewSubItem(list.List(), 0, 1), "1");
    SetListViewIndex(list.List(), 2);
    list.List()->control.onClick();
    EXPECT_EQ(chosen, 2 + 1000);
    EXPECT_TRUE(IOChannelRowCodes(*model, 2).empty());  // not a card of the project
}

TEST_F(IOListByCardTest, TheRunTraceListHasItsTwoColumns) {
    TListViewPtr list;
    tvxlistview& made = CreateRunTraceList(window, list);
    EXPECT_EQ(made.control.ColumnCount(), 2);
    EXPECT_EQ(made.control.ColumnCaption(1), "A/B/Zeit");
    EXPECT_EQ(made.control.ColumnCaption(2), "Bemerkung");
    AddRunTraceLine(made, "A1", "Schritt 2");
    ASSERT_EQ(made.control.RowCount(), 1);
    EXPECT_EQ(GetListViewSubItem(&made, 0, 0), "Schritt 2");
}

}  // namespace
}  // namespace valdoran
