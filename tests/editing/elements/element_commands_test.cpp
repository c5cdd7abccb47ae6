// The list commands by view type: capacities with their messages, new
// elements with their defaults while the dialogs are missing, copies,
// changes through a dialog with the rename of the old name in the code.
#include <gtest/gtest.h>

#include "editing/elements/element_commands.h"
#include "editing/support/check_project.h"
#include "editing/usage/element_use.h"
#include "project/names/project_text_helpers.h"
#include "foundation/text/cp1252.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_record.h"

#include <cstring>
#include <functional>

namespace valdoran {
namespace {

class ElementCommandsTest : public testing_editing::ElementEditTest {
  protected:
    ElementCommands Commands() { return ElementCommands(p.m, sets, dialogs); }

    TElementDialogs dialogs;
};

TEST_F(ElementCommandsTest, ANewElementGetsItsDefaultsAndTheMissingDialogIsNamed) {
    int current = 0;
    ASSERT_TRUE(Commands().NewElement(evVariablen, nmAppend, current));
    EXPECT_EQ(current, 1);
    EXPECT_EQ(p.m.variablen[1].name.str(), "Variable1");
    EXPECT_EQ(LastBox(),
              "Der  Variablendialog  ist noch nicht verfügbar: das Element behält seine Vorgaben"_cp);
    ASSERT_TRUE(Commands().NewElement(evVariablen, nmBefore, current));
    EXPECT_EQ(current, 2) << "before appends";
    EXPECT_EQ(p.m.variablen[2].name.str(), "Variable2");
    EXPECT_EQ(p.m.changeFlags[cfVariablen], kChangedByEditor);
    EXPECT_TRUE(Check()) << "the default names are unique";
}

TEST_F(ElementCommandsTest, TheElementAfterTheLastIsRefusedAndNothingChanges) {
    struct Case {
        int view;
        std::string message;  // empty: refused without a message
        std::function<void()> fill;
        std::function<std::size_t()> count;
    } cases[] = {
        {evAnweisungen, "Keine weitere Anweisung möglich"_cp,
         [&] { p.m.anweisungen->count = 200; }, [&] { return std::size_t(p.m.anweisungen->count); }},
        {evBedingungen, "Keine weitere Bedingung möglich"_cp,
         [&] { p.m.bedingungen->count = 99; }, [&] { return std::size_t(p.m.bedingungen->count); }},
        {evVariablen, "", [&] { p.m.variablen.SetCount(400); }, [&] { return p.m.variablen.Count(); }},
        {evIOVariablen, "", [&] { p.m.iovars.SetCount(200); }, [&] { return p.m.iovars.Count(); }},
        {evTextVariablen, "", [&] { p.m.textvars.SetCount(400); }, [&] { return p.m.textvars.Count(); }},
        {evProzeduren, "", [&] { p.m.uprocs->count = 120; }, [&] { return std::size_t(p.m.uprocs->count); }},
        {evFunktionen, "", [&] { p.m.ufuncs->count = 120; }, [&] { return std::size_t(p.m.ufuncs->count); }},
    };
    for (Case& c : cases) {
        c.fill();
        const std::size_t before = c.count();
        HeadlessBoxes().Clear();
        int current = 5;
        EXPECT_FALSE(Commands().NewElement(c.view, nmAppend, current)) << c.view;
        EXPECT_EQ(c.count(), before) << c.view;
        EXPECT_EQ(current, 5) << c.view;
        EXPECT_EQ(LastBox(), c.message) << c.view;
        EXPECT_EQ(p.m.changeFlags[cfAnweisungen] + p.m.changeFlags[cfVariablen], 0) << c.view;
    }
}

TEST_F(ElementCommandsTest, TextVariablesInsertBehindAndRaiseLaterReferences) {
    int current = 0;
    for (int i = 0; i < 3; ++i) Commands().NewElement(evTextVariablen, nmAppend, current);
    p.Var("x");
    p.m.param.visuDatensaetze = 1;
    p.m.visu.counts[0] = 1;
    std::uint8_t* e = (*p.m.visu.sets)[0].data() + kVisibobjektSize;
    TVisuPropRec link;
    link.linkActive = 1;
    link.linkClass = 63;
    link.linkNumber = 3;
    std::memcpy(e + kVisuPropsAt + kVisuPropSize, &link, sizeof link);  // entry 1
    current = 1;
    ASSERT_TRUE(Commands().NewElement(evTextVariablen, nmBehind, current));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(p.m.textvars.Count(), 4u);
    EXPECT_EQ(p.m.textvars[4].name.str(), "Text3");
    std::memcpy(&link, e + kVisuPropsAt + kVisuPropSize, sizeof link);
    EXPECT_EQ(link.linkNumber, 4);
}

TEST_F(ElementCommandsTest, ACopyIsANewElementWithAFreeName) {
    p.Var("zaehler");
    int current = 1;
    ASSERT_TRUE(Commands().NewElementCopy(evVariablen, current));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(p.m.variablen[2].name.str(), "zaehler_1");
    p.Statement("zaehler = 1;");
    current = 1;
    ASSERT_TRUE(Commands().NewElementCopy(evAnweisungen, current));
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[2].text), "zaehler = 1;");
}

TEST_F(ElementCommandsTest, ARenameThroughTheDialogReplacesTheOldNameWhenAsked) {
    p.Var("alt");
    p.Statement("alt = alt + 1;");
    p.Condition("alt > 2");
    dialogs.variable = [](AVAR& v) {
        v.name = "neu";
        return true;
    };
    HeadlessBoxes().answers = {true};
    ASSERT_TRUE(Commands().ChangeElement(evVariablen, 1));
    EXPECT_EQ(RoutineText(p.m.anweisungen->items[1].text), "neu = neu + 1;");
    EXPECT_EQ(p.m.bedingungen->items[2].text.str(), "neu > 2;");
    EXPECT_EQ(LastBox(), "3 Ersetzungen durchgeführt"_cp);
    EXPECT_TRUE(Check());
}

TEST_F(ElementCommandsTest, ChangingWithoutItsDialogChangesNothing) {
    p.Var("x");
    EXPECT_FALSE(Commands().ChangeElement(evVariablen, 1));
    EXPECT_EQ(LastBox(), "Der  Variablendialog  ist noch nicht verfügbar"_cp);
    EXPECT_FALSE(Commands().ChangeElement(evAnweisungen, 0));
    EXPECT_EQ(LastBox(), "Diese Anweisung kann nicht geändert werden"_cp);
    EXPECT_FALSE(Commands().ChangeElement(evVariablen, 7));
    EXPECT_EQ(LastBox(), "Falsche Variablennr      7/     1");
}

TEST_F(ElementCommandsTest, ANewStorageProcessIsNamedAfterTheProject) {
    ElementCommands c = Commands();
    c.projektName = "Kesselanlage";
    int current = 0;
    p.m.speicherprozesse.SetCount(0);
    ASSERT_TRUE(c.NewElement(evSpeicherprozesse, nmAppend, current));
    EXPECT_EQ(p.m.speicherprozesse[1].name.str(), "Kessela1");
    c.projektName = "Ofen";
    ASSERT_TRUE(c.NewElement(evSpeicherprozesse, nmAppend, current));
    EXPECT_EQ(p.m.speicherprozesse[2].name.str(), "Ofen2");
}

}  // namespace
}  // namespace valdoran
