/*
 * Sets up a control panel whose elements a test adds one by one, links to variables and then opens
 * as real controls. Add writes an element into the current data set of group 2, Link and
 * SetFontPixels change its record, and Open creates the display from that set. ControlAs then
 * finds the control of an element, while Var, SetVar and VarValue work on the variables behind it.
 */
#pragma once
// The window program with its program object, a control panel data set of
// the test's elements in group 2 and the control-panel window (child 12)
// that their controls go on.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "engine/support/statement_test_support.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_element.h"
#include "project/visu/visu_element_helpers.h"
#include "project/visu/visu_new_element.h"
#include "project/visu/visu_props.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/run/visu_data_sets.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "ui/mainwindow/visucontrols/visu_controls.h"
#include "ui/mainwindow/visucontrols/visu_value_entry.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran::testing_support {

// The link class that Link uses unless a test names another.
inline constexpr int kUserVarClass = 1;

class VisuControlsTest : public CoreWindowProgramTest {
  protected:
    void SetUp() override {
        CoreWindowProgramTest::SetUp();
        main = &StartProgram();
        ProjectModel& m = core->Model();
        VisuProjekt = &m;
        m.param.bedienfeldDatensaetze = 1;
        // The table of data sets is created only when the model has none, and it must exist before
        // a set is selected in it.
        if (!m.bedfeld.sets) m.bedfeld.sets = std::make_unique<std::array<VisuDatensatzSlot, kVisuDatensaetze>>();
        core->VisuSets().SelectDatensatz(2, 1);
        // The set starts empty, so the first element added gets number 1.
        core->VisuSets().SetElementCount(2, 0);
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        // The display is closed while the program and its elements still exist; then the global
        // pointer to the model is cleared, before the base class takes the program down.
        CloseVisuDisplay(2);
        VisuProjekt = nullptr;
        CoreWindowProgramTest::TearDown();
    }

    TACW& Panel() { return *WindowTable[cwBedienfeld]; }
    VisuDatensatzSlot& Set() { return *core->VisuSets().Current(2); }

    // A new element of the kind at (x, y) pixels, w x h pixels, visible
    // and active.
    VisuRecordSpan Add(int kind, const std::string& name, int x, int y, int w, int h) {
        const int n = core->VisuSets().ElementCount(2) + 1;
        // The count is raised before the record is fetched, so that the new number lies within the
        // set.
        core->VisuSets().SetElementCount(2, std::uint16_t(n));
        VisuRecordSpan e = VisuRecord(Set(), std::size_t(n));
        // The kind goes into the first byte before the reset, which gets nothing but the record to
        // work from. Name, position and size follow afterwards so that they stay.
        e[0] = std::uint8_t(kind);
        ResetVisuObject(e);
        visibobjekt* rec = reinterpret_cast<visibobjekt*>(e.data());
        rec->name = name;
        SetPropValue(e, kPropX, PixelToPercentProjekt(x).ToExtended());
        SetPropValue(e, kPropY, PixelToPercentProjekt(y).ToExtended());
        SetPropValue(e, kPropInputWidth, PixelToPercentProjekt(w).ToExtended());
        SetPropValue(e, kPropInputHeight, PixelToPercentProjekt(h).ToExtended());
        return e;
    }
    static void Link(VisuRecordSpan e, int entry, int number, int cls = kUserVarClass) {
        visibobjekt* rec = reinterpret_cast<visibobjekt*>(e.data());
        rec->props[entry].linkActive = 1;
        rec->props[entry].linkClass = std::int16_t(cls);
        rec->props[entry].linkNumber = std::uint16_t(number);
    }
    static void SetFontPixels(VisuRecordSpan e, int pixels) {
        TFontDesc d;
        d.name = "Arial";
        d.weight = 1;
        // Converts pixels to points at 96 pixels per inch: 16 pixels give 12. The division drops
        // the remainder, so 15 pixels give 11.
        d.size = std::int16_t(pixels * 72 / 96);
        SetVisuObjectFont(e, d);
    }
    int Var(const std::string& name, Extended value = 0) {
        return AddVariable(core->Model(), name, value);
    }
    Extended VarValue(int n) { return core->Model().variablen[std::size_t(n)].wert.ToExtended(); }
    void SetVar(int n, Extended v) { core->Model().variablen[std::size_t(n)].wert = TReal6::From(v); }

    int Open() { return OpenVisuDisplay(Panel(), 2); }
    template <class T>
    T* ControlAs(VisuRecordSpan e) {
        // The result is null when the element's control is not a T, so a test can also check the
        // control's type with it.
        return dynamic_cast<T*>(ControlOfElement(e));
    }

    TAW* main = nullptr;
};

}  // namespace valdoran::testing_support
