// The controls of control-panel input elements: the split between caption
// and control, the numbering that skips hidden elements, the value texts,
// the slider positions, the list refill requests and the shown state; the
// shown state has one place in the record, forgetting controls frees them,
// and the walk through components ends in circles of definitions.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include "foundation/numbers/real_text.h"
#include "project/model/project_hooks.h"
#include "project/records/small_records.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/visucontrols/visu_controls_fixture.h"

namespace valdoran {
namespace {

using testing_support::VisuControlsTest;

TEST_F(VisuControlsTest, AValueFieldSplitsItsWidthByTheFontHeight) {
    struct Case {
        int kind;
        int width;
        int fontPixels;
        int expectedEdit;
    } cases[] = {
        {kVisuEdit, 200, 16, 128},  // 8 x 16
        {kVisuEdit, 200, 24, 100},  // 8 x 24 = 192 is not below 190: half
        {kVisuMemo, 100, 12, 10},   // 100 - 96 is below 10
    };
    int x = 0;
    for (const Case& c : cases) {
        VisuRecordSpan e = Add(c.kind, "Feld", x, 10, c.width, 24);
        SetFontPixels(e, c.fontPixels);
        x += 300;
    }
    Open();
    x = 0;
    for (int n = 1; n <= 3; ++n) {
        VisuRecordSpan e = VisuRecord(Set(), std::size_t(n));
        const Case& c = cases[n - 1];
        TVisuControl* control = ControlOfElement(e);
        ASSERT_NE(control, nullptr) << n;
        const TRect r = control->Bounds();
        EXPECT_EQ(r.right - r.left, c.expectedEdit) << n;
        EXPECT_EQ(r.right, x + c.width) << n;  // at the element's right edge
        EXPECT_EQ(LoadAt<std::int16_t>(e.data(), kVisuEditWidthAt), c.expectedEdit) << n;
        x += 300;
    }
}

TEST_F(VisuControlsTest, ACaptionWidthGivesTheRestToTheControl) {
    VisuRecordSpan e = Add(kVisuEdit, "Feld", 0, 0, 200, 24);
    SetPropValue(e, kPropInputCaption, PixelToPercentProjekt(50).ToExtended());
    Open();
    const TRect r = ControlOfElement(e)->Bounds();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right - r.left, 150);
}

TEST_F(VisuControlsTest, NumberingSkipsHiddenElementsAndReturnsTheLastNumber) {
    const int v = Var("schalter");
    VisuRecordSpan a = Add(kVisuEdit, "a", 0, 0, 100, 20);
    VisuRecordSpan hidden = Add(kVisuCheck, "b", 0, 30, 100, 20);
    SetPropValue(hidden, kPropVisible, 0);
    VisuRecordSpan linked = Add(kVisuCheck, "c", 0, 60, 100, 20);
    SetPropValue(linked, kPropVisible, 0);
    Link(linked, kPropVisible, v);  // linked visibility counts as shown
    VisuRecordSpan d = Add(kVisuButton, "d", 0, 90, 100, 20);
    const int first = VisuFirstControlNr[2];
    EXPECT_EQ(Open(), first + 2);
    EXPECT_EQ(VisuControlNr(a), first);
    EXPECT_EQ(VisuControlNr(hidden), 0);
    EXPECT_EQ(ControlOfElement(hidden), nullptr);
    EXPECT_EQ(VisuControlNr(linked), first + 1);
    EXPECT_EQ(VisuControlNr(d), first + 2);
    EXPECT_EQ(VisuGroupOfControlNr(first + 2), 2);
    EXPECT_EQ(VisuGroupOfControlNr(VisuFirstControlNr[1]), 1);
}

TEST_F(VisuControlsTest, DecimalsOfAValueFieldFollowItsParameter) {
    const int v = Var("messwert", 3.14159265358979L);
    VisuRecordSpan e = Add(kVisuEdit, "Wert", 0, 0, 200, 20);
    Link(e, kPropInputValue, v);
    SetPropValue(e, kPropInputParam, 15);  // fixed point, at most 10 decimals
    EXPECT_EQ(FormatVisuEditValue(e), " 3.1415926536");
    SetPropValue(e, kPropInputParam, -1);  // fixed point, no decimals
    EXPECT_EQ(FormatVisuEditValue(e), " 3");
    SetPropValue(e, kPropInputParam, 0);  // the default format
    const TNumberFormat& f = DefaultNumberFormat;
    std::string expected =
        ValueToStrByKind(f.compact, f.fixedPoint, f.width, f.decimals, 0, 3.14159265358979L);
    expected = " " + expected.substr(expected.find_first_not_of(' '));
    EXPECT_EQ(FormatVisuEditValue(e), expected);
    // Not linked: no text.
    VisuRecordSpan free = Add(kVisuEdit, "frei", 0, 40, 200, 20);
    EXPECT_EQ(FormatVisuEditValue(free), "");
}

TEST_F(VisuControlsTest, SliderPositionsFollowTheValueBetweenItsEnds) {
    VisuRecordSpan h = Add(kVisuHSlider, "h", 0, 0, 200, 20);
    VisuRecordSpan v = Add(kVisuVSlider, "v", 0, 40, 20, 200);
    struct Case {
        Extended minimum, maximum, value;
        int horizontal, vertical;
    } cases[] = {
        {10, 20, 12.5L, 250, 750},
        {10, 20, 25, 1000, 0},
        {10, 20, 5, 0, 1000},
        {0, 0, 1, 1000, 0},   // min = max: no division by zero
        {0, 0, 0, 0, 1000},
        {0, 0, -1, 0, 1000},
    };
    for (const auto& c : cases) {
        for (VisuRecordSpan e : {h, v}) {
            SetPropValue(e, kPropInputCaption, c.minimum);
            SetPropValue(e, kPropInputExtra, c.maximum);
            SetPropValue(e, kPropInputValue, c.value);
        }
        EXPECT_EQ(GetVisuScrollPos(h), c.horizontal) << double(c.value);
        EXPECT_EQ(GetVisuScrollPos(v), c.vertical) << double(c.value);
    }
    // The controls start at 0 and take the position of their value.
    for (VisuRecordSpan e : {h, v}) {
        SetPropValue(e, kPropInputCaption, 10);
        SetPropValue(e, kPropInputExtra, 20);
        SetPropValue(e, kPropInputValue, 12.5L);
    }
    Open();
    EXPECT_EQ(ControlAs<tvxpscrollbar>(h)->Position(), 250);
    EXPECT_EQ(ControlAs<tvxpscrollbar>(v)->Position(), 750);
    EXPECT_EQ(ControlAs<tvxpscrollbar>(h)->Maximum(), 1000);
    // A slider that does not follow its variable stays where the user
    // moved it when nothing changed.
    ControlAs<tvxpscrollbar>(h)->SetPositionQuiet(600);
    UpdateVisuControl(0, h, 0);
    EXPECT_EQ(ControlAs<tvxpscrollbar>(h)->Position(), 600);
    SetPropChanged(h, kPropInputValue, 1);
    UpdateVisuControl(0, h, 0);
    EXPECT_EQ(ControlAs<tvxpscrollbar>(h)->Position(), 250);
}

TEST_F(VisuControlsTest, CheckBoxesStartByTheirRoundedValue) {
    struct Case {
        Extended value;
        bool checked;
    } cases[] = {{-3, false}, {0, false}, {0.6L, true}, {1, true}};
    int y = 0;
    for (const Case& c : cases) {
        VisuRecordSpan e = Add(kVisuCheck, "k", 0, y, 100, 20);
        SetPropValue(e, kPropInputValue, c.value);
        y += 30;
    }
    Open();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(ControlAs<tvxcheckbox>(VisuRecord(Set(), std::size_t(n)))->Checked(),
                  cases[n - 1].checked)
            << n;
}

TEST_F(VisuControlsTest, ARefillRequestOfTwoRefillsAHiddenListOneOnlyAShownOne) {
    ProjectModel& m = core->Model();
    m.textvars.SetCount(2);
    m.textvars[1].text = "Aus";
    m.textvars[2].text = "Ein";
    const int visible = Var("listesichtbar", 1);
    VisuRecordSpan e = Add(kVisuSelection, "Wahl", 0, 0, 150, 24);
    Link(e, kPropVisible, visible);
    SetPropValue(e, kPropInputCaption, 1);
    SetPropValue(e, kPropInputExtra, 1);
    Open();
    tvxcombobox* combo = ControlAs<tvxcombobox>(e);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Count(), 1);
    SetPropValue(e, kPropInputExtra, 2);  // one more text variable
    struct Case {
        Extended visible;
        std::int16_t request;
        int entries;
    } cases[] = {{0, 1, 1}, {0, 2, 2}, {1, 1, 2}};
    for (const Case& c : cases) {
        SetVar(visible, c.visible);
        SetPropChanged(e, kPropInputRefill, c.request);
        UpdateVisuControl(1, e, 0);
        EXPECT_EQ(combo->Count(), c.entries) << c.request;
        EXPECT_EQ(GetPropChanged(e, kPropInputRefill), 0);
    }
    EXPECT_EQ(combo->Item(1), "Ein");
    // The linked value 0 or below selects the first entry, 3 the third.
    const int choice = Var("wahl", 2);
    Link(e, kPropInputValue, choice);
    SelectVisuListItem(e);
    EXPECT_EQ(combo->ItemIndex(), 1);
    SetVar(choice, -4);
    SelectVisuListItem(e);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(VisuControlsTest, TogglingTwiceRestoresTheShownState) {
    VisuRecordSpan a = Add(kVisuEdit, "a", 0, 0, 100, 20);
    VisuRecordSpan b = Add(kVisuButton, "b", 0, 30, 100, 20);
    Open();
    Panel().Show();
    SetVisuControlShown(b, 0);
    for (int round = 1; round <= 2; ++round) SetVisuControlsVisible(1, 2, 2);
    EXPECT_EQ(GetVisuControlShown(a), 1);
    EXPECT_TRUE(ControlOfElement(a)->Visible());
    EXPECT_EQ(GetVisuControlShown(b), 0);
    EXPECT_FALSE(ControlOfElement(b)->Visible());
    SetVisuControlsVisible(1, 2, 2);
    EXPECT_EQ(GetVisuControlShown(a), 0);
    EXPECT_EQ(GetVisuControlShown(b), 1);
    EXPECT_TRUE(ControlOfElement(b)->Visible());
    // A first element above the count changes nothing.
    SetVisuControlsVisible(3, 2, 2);
    EXPECT_EQ(GetVisuControlShown(b), 1);
}

// A linked visibility is read and normalised by its condition (code 0:
// above 0 shows) before it is applied, so a variable holding 2 shows the
// control, it does not toggle it; 0 hides it.
TEST_F(VisuControlsTest, ALinkedVisibilityFollowsItsVariableByItsCondition) {
    const int v = Var("sicht", 2);
    VisuRecordSpan e = Add(kVisuEdit, "a", 0, 0, 100, 20);
    Link(e, kPropVisible, v);
    Open();
    Panel().Show();
    for (Extended value : {2.0L, 2.0L, 0.0L, 1.0L}) {
        SetVar(v, value);
        UpdateVisuControlsVisibility(1, 2);
        EXPECT_EQ(GetVisuControlShown(e), value > 0 ? 1 : 0) << double(value);
        EXPECT_EQ(ControlOfElement(e)->Visible(), value > 0) << double(value);
    }
}

// The shown state lives at 588, the compare-value slot of the value entry;
// the visibility condition (compare value and code of the visibility
// entry) is never touched by it.
TEST_F(VisuControlsTest, TheShownStateHasItsOwnPlaceBesideTheVisibilityCondition) {
    VisuRecordSpan e = Add(kVisuEdit, "a", 0, 0, 100, 20);
    visibobjekt* rec = reinterpret_cast<visibobjekt*>(e.data());
    rec->props[kPropVisible].compareValue = 7;
    rec->props[kPropVisible].compareCode = 4;
    Open();
    SetVisuControlShown(e, 0);
    EXPECT_EQ(LoadAt<std::int16_t>(e.data(), 588), 0);
    SetVisuControlShown(e, 1);
    EXPECT_EQ(rec->props[kPropInputValue].compareValue, 1);
    EXPECT_EQ(rec->props[kPropVisible].compareValue, 7);
    EXPECT_EQ(rec->props[kPropVisible].compareCode, 4);
}

TEST_F(VisuControlsTest, CreatingTheControlsAgainFreesTheOldOnes) {
    Add(kVisuEdit, "a", 0, 0, 100, 20);
    Add(kVisuHSlider, "b", 0, 30, 100, 20);
    const std::int32_t before = VisuControlCount;
    Open();
    EXPECT_EQ(VisuControlCount, before + 2);
    const auto widgets = Panel().ClientWidget()->findChildren<QWidget*>().size();
    Open();  // the old controls are not left on the window
    EXPECT_EQ(VisuControlCount, before + 2);
    EXPECT_EQ(Panel().ClientWidget()->findChildren<QWidget*>().size(), widgets);
    ClearVisuControlRefs(2);
    EXPECT_EQ(VisuControlCount, before);
    EXPECT_EQ(ControlOfElement(VisuRecord(Set(), 1)), nullptr);
    // A record whose handle came from elsewhere reaches no control.
    Open();
    VisibobjektBytes copy{};
    std::copy(VisuRecord(Set(), 1).begin(), VisuRecord(Set(), 1).end(), copy.begin());
    EXPECT_EQ(ControlOfElement(ConstVisuRecordSpan(copy)), nullptr);
    FreeVisuControls(2);
    EXPECT_EQ(VisuControlCount, before);
}

TEST_F(VisuControlsTest, ComponentControlsFollowReferencesAndEndInCircles) {
    // 1 definition A holding an edit (2) and a reference (3) to definition
    // 4; definition 4 holds an edit (5) and a reference (6) back to A.
    // Element 7 is an edit outside both.
    Add(0, "A", 0, 0, 10, 10);
    VisuRecordSpan inA = Add(kVisuEdit, "inA", 0, 0, 100, 20);
    VisuRecordSpan refB = Add(24, "refB", 0, 0, 10, 10);
    Add(0, "B", 0, 0, 10, 10);
    VisuRecordSpan inB = Add(kVisuEdit, "inB", 0, 40, 100, 20);
    VisuRecordSpan refA = Add(24, "refA", 0, 0, 10, 10);
    VisuRecordSpan outside = Add(kVisuEdit, "aussen", 0, 80, 100, 20);
    StoreAt(inA.data(), kVisuParentAt, std::int16_t(1));
    StoreAt(refB.data(), kVisuParentAt, std::int16_t(1));
    refB[1] = 4;
    StoreAt(inB.data(), kVisuParentAt, std::int16_t(4));
    StoreAt(refA.data(), kVisuParentAt, std::int16_t(4));
    refA[1] = 1;
    std::vector<int> all{0, 2, 5, 7};
    CreateVisuControls(Panel(), 3, all, VisuFirstControlNr[2], 0, 2);
    ShowVisuComponentControls(2, 1);
    EXPECT_EQ(GetVisuControlShown(inA), 1);
    EXPECT_EQ(GetVisuControlShown(inB), 1);
    EXPECT_EQ(GetVisuControlShown(outside), 0);
    ShowVisuComponentControls(2, 4);
    EXPECT_EQ(GetVisuControlShown(inA), 1);
    EXPECT_EQ(GetVisuControlShown(outside), 0);
}

TEST_F(VisuControlsTest, HidingAroundACoveringViewAndShowingByTheVariables) {
    const int v = Var("sicht", 0);
    VisuRecordSpan a = Add(kVisuEdit, "a", 0, 0, 100, 20);
    VisuRecordSpan b = Add(kVisuEdit, "b", 0, 30, 100, 20);
    Link(b, kPropVisible, v);
    Open();
    Panel().Show();
    HideVisuControls(Panel(), 2);
    EXPECT_FALSE(ControlOfElement(a)->Visible());
    EXPECT_TRUE(VisuControlGroup(2).hidden);
    SetVar(v, 1);
    ShowVisuControls(Panel(), 2);
    EXPECT_TRUE(ControlOfElement(a)->Visible());
    EXPECT_TRUE(ControlOfElement(b)->Visible());  // by its variable
    EXPECT_FALSE(VisuControlGroup(2).hidden);
    // Showing what is not hidden changes nothing.
    SetVisuControlShown(a, 0);
    ShowVisuControls(Panel(), 2);
    EXPECT_FALSE(ControlOfElement(a)->Visible());
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A list box of field kind 3 shows its storage process's table: a file
// without a record gives the header line alone; a profile number that no
// profile has adds nothing.
TEST_F(VisuControlsTest, ListBoxesShowStorageAndProfileTables) {
    const int a = Var("temperatur");
    ProjectModel& m = core->Model();
    TSpeicherprozRec rec;
    rec.name = "messung";
    rec.spaltenzahl = 1;
    rec.spalten[0].operandClass = testing_support::kUserVarClass;
    rec.spalten[0].number = std::uint16_t(a);
    m.speicherprozesse.Append(rec);
    VisuRecordSpan storage = Add(kVisuSelection, "Speicher", 0, 0, 300, 100);
    SetPropValue(storage, kPropInputParam, 3);
    SetPropValue(storage, kPropInputFollow, 1);
    VisuRecordSpan profile = Add(kVisuSelection, "Profil", 0, 120, 300, 100);
    SetPropValue(profile, kPropInputParam, 2);
    SetPropValue(profile, kPropInputFollow, 5);
    Open();
    tvxlistbox* box = ControlAs<tvxlistbox>(storage);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Count(), 1);
    EXPECT_EQ(box->Item(0), std::string("Zeit") + std::string(16, ' ') + "temperatur");
    EXPECT_EQ(ControlAs<tvxlistbox>(profile)->Count(), 0);
}

double ShownNumber(tvxedit2* edit) {
    return edit ? edit->Edit()->text().trimmed().replace(',', '.').toDouble() : -1;
}

TEST_F(VisuControlsTest, RefreshingAWindowShowsTheLinkedVariablesInItsFieldsAndSliders) {
    const int value = Var("wert", 12.5L);
    VisuRecordSpan edit = Add(kVisuEdit, "Feld", 0, 0, 200, 24);
    VisuRecordSpan slider = Add(kVisuHSlider, "Regler", 0, 40, 200, 20);
    SetPropValue(slider, kPropInputCaption, 10);
    SetPropValue(slider, kPropInputExtra, 20);
    for (VisuRecordSpan e : {edit, slider}) Link(e, kPropInputValue, value);
    Open();
    SetVar(value, 17.5L);
    // Another window's number or a window without controls changes nothing.
    RefreshFirstVisuWindow();
    RefreshVisuWindow(3);
    EXPECT_NE(ShownNumber(ControlAs<tvxedit2>(edit)), 17.5);
    EXPECT_NE(ControlAs<tvxpscrollbar>(slider)->Position(), 750);
    RefreshVisuWindow(2);
    EXPECT_EQ(ShownNumber(ControlAs<tvxedit2>(edit)), 17.5);
    EXPECT_EQ(ControlAs<tvxpscrollbar>(slider)->Position(), 750);
    // A field the user is typing into keeps the text.
    ControlAs<tvxedit2>(edit)->Edit()->setText("3");
    ControlAs<tvxedit2>(edit)->Edit()->setModified(true);
    SetVar(value, 11);
    RefreshVisuWindow(2);
    EXPECT_EQ(ControlAs<tvxedit2>(edit)->Edit()->text(), "3");
    EXPECT_EQ(ControlAs<tvxpscrollbar>(slider)->Position(), 100);
}

TEST_F(VisuControlsTest, RecomputingADataSetStepsTheSceneAndItsControls) {
    const int value = Var("wert", 1);
    const int left = Var("links", 0);
    VisuRecordSpan edit = Add(kVisuEdit, "Feld", 0, 0, 200, 24);
    Link(edit, kPropInputValue, value);
    Link(edit, kPropX, left);
    Open();
    const int before = ControlOfElement(edit)->Bounds().right;
    SetVar(value, 4);
    SetVar(left, PixelToPercentProjekt(100).ToExtended());
    RecomputeVisuDataSet(2);
    EXPECT_EQ(ShownNumber(ControlAs<tvxedit2>(edit)), 4);
    EXPECT_EQ(ControlOfElement(edit)->Bounds().right, before + 100);
    // A data set number outside 1..2 does nothing.
    SetVar(value, 9);
    RecomputeVisuDataSet(0);
    RecomputeVisuDataSet(3);
    EXPECT_EQ(ShownNumber(ControlAs<tvxedit2>(edit)), 4);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

using VisuDisplaySwitchTest = testing_support::VisuControlsTest;

// Switching the control panel's data set closes the display of the old set
// and opens the new one in the same window.
TEST_F(VisuDisplaySwitchTest, AnotherPanelSetGetsItsOwnControlsInThePanel) {
    core->Model().param.bedienfeldDatensaetze = 2;
    VisuDatasets& sets = core->VisuSets();
    sets.SelectDatensatz(2, 2);
    sets.SetElementCount(2, 0);
    Add(kVisuEdit, "b1", 0, 0, 100, 20);
    Add(kVisuHSlider, "b2", 0, 30, 100, 20);
    sets.SelectDatensatz(2, 1);
    sets.SetElementCount(2, 0);
    Add(kVisuEdit, "a1", 0, 0, 100, 20);
    const std::int32_t before = VisuControlCount;
    Open();
    EXPECT_EQ(VisuControlCount, before + 1);
    ASSERT_NE(ControlOfElement(VisuRecord(Set(), 1)), nullptr);

    SwitchVisuDataSet(*core, 2, 2);
    EXPECT_EQ(sets.CurrentNr(2), 2);
    EXPECT_TRUE(VisuControlGroup(2).built);
    EXPECT_EQ(VisuControlGroup(2).window, &Panel());
    EXPECT_EQ(VisuControlCount, before + 2);
    EXPECT_NE(ControlOfElement(VisuRecord(Set(), 1)), nullptr);
    EXPECT_NE(ControlOfElement(VisuRecord(Set(), 2)), nullptr);

    // Without a shown display nothing is opened.
    CloseVisuDisplay(2);
    SwitchVisuDataSet(*core, 2, 1);
    EXPECT_EQ(sets.CurrentNr(2), 1);
    EXPECT_FALSE(VisuControlGroup(2).built);
    EXPECT_EQ(VisuControlCount, before);
}

}  // namespace
}  // namespace valdoran

namespace valdoran {
namespace {

// A control panel laid out over the whole picture of a 1280 x 1024 screen,
// shown during a run in a window as large as the main window leaves it and
// then resized smaller: its picture shrinks to the window, every control
// stays inside the client area, and a resize places the controls again.
TEST_F(VisuControlsTest, RunPanelControlsStayInsideTheWindowAtEverySize) {
    // The screen, the picture width and the display globals go back for the
    // tests after this one.
    struct TRestore {
        std::function<ScreenSize()> hook;
        ProjectModel& model;
        std::int16_t width;
        ~TRestore() {
            ScreenSizeHook = hook;
            model.param.anzeigeBreite = width;
            ResetVisuDisplay();  // the panel's last paint set the shown picture width
        }
    } restore{ScreenSizeHook, core->Model(), core->Model().param.anzeigeBreite};
    ScreenSizeHook = [] { return ScreenSize{1280, 1024}; };
    core->Model().param.anzeigeBreite = 1280;
    struct Element {
        int kind;
        Extended x, y, w, h;  // percent of the picture width
    } elements[] = {
        {kVisuHSlider, 50, 20, 30, 5},
        {kVisuEdit, 70, 65, 30, 5},  // to the picture's right edge
        {kVisuVSlider, 2, 40, 4, 38},  // down to the picture's bottom
    };
    for (const Element& el : elements) {
        VisuRecordSpan e = Add(el.kind, "Feld", 0, 0, 10, 10);
        SetPropValue(e, kPropX, el.x);
        SetPropValue(e, kPropY, el.y);
        SetPropValue(e, kPropInputWidth, el.w);
        SetPropValue(e, kPropInputHeight, el.h);
    }
    TACW& panel = Panel();
    panel.visuGroup = 2;
    panel.viewType = kViewBedienfeldDisplay;
    panel.Show();
    struct Size {
        int width, height;
    } sizes[] = {{1238, 936}, {1280, 1005}, {500, 400}, {900, 300}};
    bool opened = false;
    for (const Size& size : sizes) {
        panel.SetBounds(20, 60, size.width, size.height);
        QApplication::processEvents();
        if (!opened) Open();
        opened = true;
        const TPoint client = panel.ClientSize();
        // The picture (1280 wide, 1024 high) at the width that fits.
        const Extended shown = std::min<Extended>({1280.0L, Extended(client.x), client.y * 1.25L});
        for (int n = 1; n <= 3; ++n) {
            const Element& el = elements[n - 1];
            TVisuControl* control = ControlOfElement(VisuRecord(Set(), std::size_t(n)));
            ASSERT_NE(control, nullptr) << n;
            const TRect r = control->Bounds();
            EXPECT_GE(r.left, 0) << size.width << " " << n;
            EXPECT_GE(r.top, 0) << size.width << " " << n;
            EXPECT_LE(r.right, client.x) << size.width << " " << n;
            EXPECT_LE(r.bottom, client.y) << size.width << " " << n;
            // The element's right and bottom edge, where the painter draws them.
            EXPECT_NEAR(r.right, (el.x + el.w) * shown / 100, 2) << size.width << " " << n;
            EXPECT_NEAR(r.bottom, (el.y + el.h) * shown / 100, 2) << size.width << " " << n;
        }
    }
}

}  // namespace
}  // namespace valdoran
