// Carrying variable links over to the elements of the same kind with the
// numbers shifted, and changing an element's kind, with the dialogs
// answered by the test.
#include "lists/tools/visu_element_tools.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"

namespace valdoran {
namespace {

class VisuElementToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HeadlessBoxes().Clear();
        dialogs.editProperties = [this](visibobjekt&, int n) {
            edited.push_back(n);
            return !cancelEdit;
        };
        dialogs.chooseKind = [this](int& kind, bool) {
            kind = chosenKind;
            return chosenKind != 0;
        };
    }
    void TearDown() override { HeadlessBoxes().Clear(); }
    static visibobjekt Element(int kind, int linkedNumber) {
        visibobjekt e{};
        e.kind = std::uint8_t(kind);
        e.props[2].linkActive = 1;
        e.props[2].linkClass = 1;
        e.props[2].linkNumber = std::uint16_t(linkedNumber);
        return e;
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown) texts.push_back(b.text);
        return texts;
    }

    TVisuToolDialogs dialogs;
    std::vector<int> edited;
    bool cancelEdit = false;
    int chosenKind = 0;
};

TEST_F(VisuElementToolsTest, LinkedNumbersShiftBy123ForTheElementsOfTheSameKind) {
    std::vector<visibobjekt> set = {Element(7, 1), Element(7, 1), Element(9, 1), Element(7, 1),
                                    Element(7, 1)};
    // The user linked entry 2 of the template (element 1) to variable 10.
    visibobjekt before = set[0];
    set[0].props[2].linkNumber = 10;
    EXPECT_EQ(CompareVisuLinks(before, set[0]), 1);
    EXPECT_EQ(set[0].props[2].changed, 1);
    EXPECT_EQ(set[0].props[3].changed, 0);

    HeadlessBoxes().answers = {true, true, true, true};  // shift, then each element
    UpdateLinksOfSameType(dialogs, 1, set);
    EXPECT_EQ(set[1].props[2].linkNumber, 11);
    EXPECT_EQ(set[3].props[2].linkNumber, 12);
    EXPECT_EQ(set[4].props[2].linkNumber, 13);
    EXPECT_EQ(set[2].props[2].linkNumber, 1);  // another kind
    EXPECT_EQ(edited, (std::vector<int>{2, 4, 5}));
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0], "Verknüpfungen aktualisieren"_cp);

    // No shift: the template's number itself; a cancelled dialog restores.
    set[1].props[2].linkNumber = 1;
    HeadlessBoxes().answers = {false, true, false, false};
    cancelEdit = true;
    UpdateLinksOfSameType(dialogs, 1, set);
    EXPECT_EQ(set[1].props[2].linkNumber, 1);
    cancelEdit = false;
    HeadlessBoxes().answers = {false, true, false, false};
    UpdateLinksOfSameType(dialogs, 1, set);
    EXPECT_EQ(set[1].props[2].linkNumber, 10);
}

TEST_F(VisuElementToolsTest, TheKindOfAnElementAndOfAllOfItsKind) {
    std::vector<visibobjekt> set = {Element(7, 1), Element(0, 0), Element(7, 2), Element(3, 0)};
    // An object definition is refused.
    EXPECT_FALSE(ChangeVisuElementType(dialogs, 31, set, 2));
    EXPECT_EQ(Boxes().back(), " Bei diesem Element nicht möglich"_cp);
    // An input element only in the lists.
    EXPECT_FALSE(ChangeVisuElementType(dialogs, 32, set, 4));
    EXPECT_EQ(Boxes().back(), "Nur in der Liste möglich"_cp);
    // Changed, and all further elements of the kind with it.
    chosenKind = 8;
    HeadlessBoxes().answers = {true, true};
    EXPECT_TRUE(ChangeVisuElementType(dialogs, 31, set, 1));
    EXPECT_EQ(set[0].kind, 8);
    EXPECT_EQ(set[2].kind, 8);
    EXPECT_EQ(edited, (std::vector<int>{1, 3}));
    // A cancelled properties dialog brings the old kind back.
    cancelEdit = true;
    chosenKind = 9;
    HeadlessBoxes().answers = {true};
    EXPECT_FALSE(ChangeVisuElementType(dialogs, 31, set, 1));
    EXPECT_EQ(set[0].kind, 8);
    // Without the dialogs nothing changes and the note says why.
    TVisuToolDialogs none;
    HeadlessBoxes().answers = {true};
    EXPECT_FALSE(ChangeVisuElementType(none, 31, set, 1));
    EXPECT_EQ(set[0].kind, 8);
    EXPECT_EQ(Boxes().back(), Cp1252(kVisuDialogMissing));
}

}  // namespace
}  // namespace valdoran
