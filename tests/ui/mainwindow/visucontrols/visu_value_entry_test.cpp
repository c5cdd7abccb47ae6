// Value entry through control-panel controls with synthetic keys and mouse:
// typing and leaving a field drops the typing, Enter reports once; during
// a run on a hand-ticked run timer a typed value, a click on a button or a
// check box and a released slider reach their variables, an invalid or
// out-of-range text leaves the variable and brings the old text back, and
// changed variables reach the controls at the next refresh, except the one
// the user is typing into.
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <functional>
#include <QPushButton>
#include <QScrollBar>

#include "engine/support/counting_project.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_timers.h"
#include "ui/mainwindow/support/hand_deadlines.h"
#include "ui/mainwindow/visucontrols/visu_controls_fixture.h"
#include "visu/update/visu_update.h"

namespace valdoran {
namespace {

using testing_support::HandDeadlines;
using testing_support::VisuControlsTest;

void LeaveField(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

class VisuValueEntryTest : public VisuControlsTest {
  protected:
    void SetUp() override {
        VisuControlsTest::SetUp();
        auto hand = std::make_unique<HandDeadlines>();
        deadlines = hand.get();
        main->timers.Find(kTimerRunCycle)->SetTickSource(std::move(hand));
        counting = testing_support::MakeCountingProject(core->Model(), 10);
    }
    void StartRun() {
        Choose(*main, 210);
        Choose(*main, 240);
        ASSERT_TRUE(core->Running());
    }
    void Cycle() { deadlines->Pass(1); }
    // Cycles up to and with the next refresh of the run's displays.
    void CyclesToRefresh() {
        const int period = std::max(1, core->Model().timing.visuTakte);
        for (int k = 0; k < period; ++k) Cycle();
    }
    QLineEdit* EditOf(VisuRecordSpan e) { return ControlAs<tvxedit2>(e)->Edit(); }
    // A horizontal slider 200 x 20 pixels at (0, y) from 0 to maximum,
    // linked to the variable.
    VisuRecordSpan LinkedSlider(const std::string& name, int y, int variable, Extended maximum) {
        VisuRecordSpan e = Add(kVisuHSlider, name, 0, y, 200, 20);
        Link(e, kPropInputValue, variable);
        SetPropValue(e, kPropInputCaption, 0);
        SetPropValue(e, kPropInputExtra, maximum);
        return e;
    }

    HandDeadlines* deadlines = nullptr;
    testing_support::TCountingProjectVars counting;
};

TEST_F(VisuValueEntryTest, TypingThenLeavingRestoresTheTextAndEnterReportsOnce) {
    const int v = Var("sollwert", 5);
    VisuRecordSpan e = Add(kVisuEdit, "Soll", 0, 0, 200, 24);
    Link(e, kPropInputValue, v);
    Open();
    Panel().Show();
    QLineEdit* edit = EditOf(e);
    const QString shown = edit->text();
    EXPECT_EQ(shown.trimmed(), "5");
    int reports = 0;
    const auto installed = VisuClickProc;
    VisuClickProc = [&](TVisuControl& c) {
        ++reports;
        EXPECT_EQ(c.Tag(), VisuControlNr(e));
    };
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(edit->text(), shown + "abc");
    EXPECT_EQ(ControlOfElement(e)->Params().modified, 1);
    EXPECT_EQ(StatusLineText, "Wert ge\xe4ndert");
    LeaveField(edit);
    EXPECT_EQ(edit->text(), shown);  // the typing is dropped
    EXPECT_EQ(reports, 0);
    QTest::keyClicks(edit, "1");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(ControlOfElement(e)->Params().modified, 0);
    LeaveField(edit);  // confirmed: the text stays
    EXPECT_EQ(edit->text(), shown + "1");
    EXPECT_EQ(reports, 1);
    VisuClickProc = installed;
}

TEST_F(VisuValueEntryTest, APasswordFieldShowsStarsAndStillReports) {
    const int v = Var("code", 1234);
    VisuRecordSpan e = Add(kVisuEdit, "Code", 0, 0, 200, 24);
    Link(e, kPropInputValue, v);
    SetPropValue(e, kPropInputExtra, 1);
    Open();
    EXPECT_EQ(EditOf(e)->echoMode(), QLineEdit::Password);
    StartRun();
    EditOf(e)->setFocus();
    EditOf(e)->clear();
    QTest::keyClicks(EditOf(e), "77");
    QTest::keyClick(EditOf(e), Qt::Key_Return);
    EXPECT_EQ(VarValue(v), 77);
}

TEST_F(VisuValueEntryTest, ADuringTheRunTypedValueReachesTheVariableAndTheProject) {
    const int v = Var("sollwert", 5);
    ProjectModel& m = core->Model();
    m.variablen[std::size_t(v)].betriebsbereich.monitored = 1;
    m.variablen[std::size_t(v)].betriebsbereich.lower = TReal6::From(0);
    m.variablen[std::size_t(v)].betriebsbereich.upper = TReal6::From(100);
    VisuRecordSpan soll = Add(kVisuEdit, "Soll", 0, 0, 200, 24);
    Link(soll, kPropInputValue, v);
    VisuRecordSpan ist = Add(kVisuEdit, "Zaehler", 0, 40, 200, 24);
    Link(ist, kPropInputValue, counting.counter);
    StartRun();
    // The run start made the control panel's controls.
    ASSERT_TRUE(VisuControlGroup(2).built);
    ASSERT_NE(ControlOfElement(soll), nullptr);
    EXPECT_TRUE(Panel().Visible());
    QLineEdit* edit = EditOf(soll);
    struct Case {
        const char* text;
        Extended variable;  // after Enter
        const char* status;  // the start of the status message
    } cases[] = {
        {"100", 100, "Wert wurde \xfc" "bergeben"},
        {"100.5", 100, "Wert au\xdf" "erhalb des zul\xe4ssigen Bereichs: 0 100"},
        {"abc", 100, "Kein g\xfcltiger Wert"},
        {"42", 42, "Wert wurde \xfc" "bergeben"},
    };
    for (const Case& c : cases) {
        edit->clear();
        ControlOfElement(soll)->Params().modified = 0;
        QTest::keyClicks(edit, c.text);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(VarValue(v), c.variable) << c.text;
        EXPECT_EQ(edit->text().trimmed().toStdString(),
                  c.variable == 42 ? "42" : "100") << c.text;
        EXPECT_NE(VisuInputStat().lastStatus.find(std::to_string(VisuControlNr(soll)) + " " + c.status),
                  std::string::npos)
            << c.text << ": " << VisuInputStat().lastStatus;
    }
    EXPECT_EQ(GetVisuChangeWord(soll), 1);
    EXPECT_EQ(VisuInputStat().inputHappened, 1);
    // The counter's field follows the counter at the next refresh...
    CyclesToRefresh();
    const Extended counted = VarValue(counting.counter);
    EXPECT_EQ(EditOf(ist)->text().trimmed().toStdString(), std::to_string(int(counted)));
    // ...but not while the user types into it.
    QTest::keyClicks(EditOf(ist), "9");
    const QString typing = EditOf(ist)->text();
    CyclesToRefresh();
    EXPECT_GT(VarValue(counting.counter), counted);
    EXPECT_EQ(EditOf(ist)->text(), typing);
    // A changed variable reaches the other field; the typed one is kept.
    SetVar(v, 7);
    CyclesToRefresh();
    EXPECT_EQ(edit->text().trimmed(), "7");
    Choose(*main, 241);
    EXPECT_FALSE(VisuControlGroup(2).built);
    EXPECT_EQ(ControlOfElement(soll), nullptr);
}

// The display step of the run reads the value entry of an input element
// from its variable only while the run runs and its controls take input:
// not before the run, not while a modal step holds the controls, not while
// the run is held. Each step is taken as the control panel's display step
// leaves the run's flags, on an element without a control of its own (a
// control reads its value itself).
TEST_F(VisuValueEntryTest, TheDisplayStepReadsTheValueEntryWhileTheRunTakesInput) {
    const int v = Var("istwert", 5);
    VisuDatensatzSlot alone{};
    VisuRecordSpan e = VisuRecord(alone, 1);
    e[0] = std::uint8_t(kVisuEdit);
    ResetVisuObject(e);
    Link(e, kPropInputValue, v);
    const auto entryAfterStep = [&] {
        RecomputeVisuDataSet(2);
        int changed = 0, geometry = 0;
        UpdateVisuScene(1, alone, changed, geometry);
        return GetPropValue(e, kPropInputValue);
    };
    EXPECT_NE(entryAfterStep(), 5) << "no run";
    StartRun();
    SetVar(v, 7);
    EXPECT_EQ(entryAfterStep(), 7);
    SetVar(v, 8);
    VisuInputSuppressed = true;
    EXPECT_EQ(entryAfterStep(), 7) << "a modal step holds the controls";
    VisuInputSuppressed = false;
    ProjectRun()->PausePerformance(*main);
    ASSERT_TRUE(ProjectRun()->Paused());
    EXPECT_EQ(entryAfterStep(), 7) << "the run is held";
    ProjectRun()->ContinuePerformance(*main);
    EXPECT_EQ(entryAfterStep(), 8);
    Choose(*main, 241);
    SetVar(v, 9);
    EXPECT_EQ(entryAfterStep(), 8) << "the run is over";
}

TEST_F(VisuValueEntryTest, AnEnteredValueReachesTheOtherElementsOfTheVariableAtOnce) {
    const int v = Var("sollwert", 5);
    VisuRecordSpan soll = Add(kVisuEdit, "Soll", 0, 0, 200, 24);
    VisuRecordSpan anzeige = Add(kVisuEdit, "Anzeige", 0, 40, 200, 24);
    VisuRecordSpan regler = LinkedSlider("Regler", 80, v, 100);
    for (VisuRecordSpan e : {soll, anzeige}) Link(e, kPropInputValue, v);
    StartRun();
    ASSERT_NE(ControlOfElement(anzeige), nullptr);
    QTest::keyClicks(EditOf(soll), "42");
    QTest::keyClick(EditOf(soll), Qt::Key_Return);
    ASSERT_EQ(VarValue(v), 42);
    // No cycle has run: the entry itself refreshed the window.
    EXPECT_EQ(EditOf(anzeige)->text().trimmed(), "42");
    EXPECT_EQ(ControlAs<tvxpscrollbar>(regler)->Position(), 420);
    Choose(*main, 241);
}

TEST_F(VisuValueEntryTest, ButtonCheckBoxAndSliderPassTheirValues) {
    const int pumpe = Var("pumpe", 0);
    const int ventil = Var("ventil", 0);
    const int drehzahl = Var("drehzahl", 0);
    VisuRecordSpan button = Add(kVisuButton, "Start", 0, 0, 100, 30);
    Link(button, kPropInputValue, pumpe);
    SetPropValue(button, kPropInputValue, 3);  // the value a click sets
    VisuRecordSpan check = Add(kVisuCheck, "Ventil", 0, 40, 100, 24);
    Link(check, kPropInputValue, ventil);
    VisuRecordSpan slider = LinkedSlider("Drehzahl", 80, drehzahl, 3000);
    StartRun();
    Panel().Show();
    QTest::mouseClick(ControlAs<tvxparbutton>(button)->Button(), Qt::LeftButton);
    EXPECT_EQ(VarValue(pumpe), 3);
    QTest::mouseClick(ControlAs<tvxcheckbox>(check)->Box(), Qt::LeftButton);
    EXPECT_EQ(VarValue(ventil), 1);
    QScrollBar* bar = static_cast<QScrollBar*>(ControlAs<tvxpscrollbar>(slider)->Widget());
    // Dragging the thumb passes nothing until it is released.
    bar->setSliderDown(true);
    bar->setSliderPosition(250);
    EXPECT_EQ(VarValue(drehzahl), 0);
    bar->setSliderDown(false);
    EXPECT_EQ(VarValue(drehzahl), 750);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // + 100 of 1000
    EXPECT_EQ(VarValue(drehzahl), 1050);
    // A changed variable moves a slider that follows it.
    SetPropValue(slider, kPropInputFollow, 1);
    SetVar(drehzahl, 1500);
    CyclesToRefresh();
    EXPECT_EQ(bar->value(), 500);
    Choose(*main, 241);
}

// The paint requests of a widget: each region it was asked to paint.
class TPaintRegions : public QObject {
  public:
    explicit TPaintRegions(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    ~TPaintRegions() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;

  private:
    QPointer<QWidget> widget_;
};

// What the picture draws beside a control (the slider's scale and value
// line) shows the value the control has just passed: the window repaints
// at once, not at some later period.
TEST_F(VisuValueEntryTest, ThePictureBesideAControlRepaintsWhenItPassesAValue) {
    const int drehzahl = Var("drehzahl", 0);
    VisuRecordSpan slider = LinkedSlider("Drehzahl", 0, drehzahl, 100);
    StartRun();
    Panel().Show();
    QWidget* client = Panel().ClientWidget();
    ASSERT_NE(client, nullptr);
    QApplication::processEvents();
    TPaintRegions paints(client);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    QScrollBar* bar = static_cast<QScrollBar*>(ControlAs<tvxpscrollbar>(slider)->Widget());
    const Case cases[] = {
        {"slider page step", [bar] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }},
        {"slider line step", [bar] { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paints.painted = QRegion();
        c.act();
        QApplication::processEvents();
        // The value line under the slider's control lies in the picture.
        const QRect bounds = ControlAs<tvxpscrollbar>(slider)->Widget()->geometry();
        const QRect valueLine(bounds.left(), bounds.bottom() + 1, bounds.width(), 3 * bounds.height());
        EXPECT_TRUE(paints.painted.intersects(valueLine));
    }
    EXPECT_EQ(VarValue(drehzahl), 12);
    Choose(*main, 241);
}

// A switch (kind 16) of the control panel changes its state with each
// click during a run and hands it to its linked variable; a click beside it
// and a click without a run change nothing.
TEST_F(VisuValueEntryTest, AClickSwitchesASwitchOfThePanel) {
    const int pumpe = Var("pumpe", 0);
    VisuRecordSpan schalter = Add(16, "Pumpe", 100, 100, 40, 40);
    Link(schalter, kPropInputValue, pumpe);
    StartRun();
    Panel().Show();
    QWidget* client = Panel().ClientWidget();
    ASSERT_NE(client, nullptr);
    Panel().PaintToBitmap();  // the painters store where the switch lies
    const TVisuDrawnBox b = GetVisuDrawnBox(schalter);
    const QPoint centre((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2);
    ASSERT_GT(b.x2, b.x1);
    struct Step {
        QPoint at;
        Extended state;
    };
    const Step steps[] = {
        {centre, 1},
        {centre, 0},
        {QPoint(b.x2 + 30, b.y2 + 30), 0},  // beside it
        {centre, 1},
    };
    for (const Step& s : steps) {
        QTest::mouseClick(client, Qt::LeftButton, {}, s.at);
        EXPECT_EQ(VarValue(pumpe), s.state);
        EXPECT_EQ(GetPropValue(schalter, kPropInputValue), s.state);
    }
    Choose(*main, 241);
    ASSERT_FALSE(core->Running());
    QTest::mouseClick(client, Qt::LeftButton, {}, centre);
    EXPECT_EQ(VarValue(pumpe), 1) << "no run";
}

TEST_F(VisuValueEntryTest, WithoutARunTheInputSelectsTheElement) {
    const int v = Var("sollwert", 5);
    VisuRecordSpan a = Add(kVisuButton, "a", 0, 0, 100, 30);
    Link(a, kPropInputValue, v);
    SetPropValue(a, kPropInputValue, 9);
    Open();
    Panel().Show();
    Panel().visuGroup = 2;
    QTest::mouseClick(ControlAs<tvxparbutton>(a)->Button(), Qt::LeftButton);
    EXPECT_EQ(VarValue(v), 5);  // no run: nothing is written
}

TEST_F(VisuValueEntryTest, UnknownAndDuplicateIdsAreReported) {
    VisuRecordSpan a = Add(kVisuButton, "a", 0, 0, 100, 30);
    VisuRecordSpan b = Add(kVisuButton, "b", 0, 40, 100, 30);
    const int v = Var("x");
    Link(a, kPropInputValue, v);
    Link(b, kPropInputValue, v);
    SetPropValue(a, kPropInputValue, 1);
    SetPropValue(b, kPropInputValue, 2);
    StartRun();
    const int id = VisuControlNr(a);
    StoreAt(b.data(), kVisuControlIndexAt, std::int16_t(id));
    PassControlValue(Panel(), 2, id, 0);
    EXPECT_EQ(VarValue(v), 1);  // only the first is served
    EXPECT_EQ(VisuInputStat().lastReport, "mehrfache ID " + std::to_string(id) + " NR 2 FNR 12");
    PassControlValue(Panel(), 2, 999, 0);
    EXPECT_EQ(VisuInputStat().lastReport, "Unbekannte ID 999 NR 2 Fenster 12");
    // An element that is not active takes nothing.
    StoreAt(b.data(), kVisuControlIndexAt, std::int16_t(id + 1));
    SetPropValue(a, kPropActive, 0);
    SetVar(v, 0);
    PassControlValue(Panel(), 2, id, 0);
    EXPECT_EQ(VarValue(v), 0);
    Choose(*main, 241);
}

}  // namespace
}  // namespace valdoran
