/*
 * Enters one row of values after another in the process variable dialog and checks the stored
 * name, the user access flag and, after a refusal, the whole record. The script is queued before
 * EditProcessVariable runs it.
 */
#include "dialogs/variables/process_variable_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/variables/variable_dialog.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

class ProcessVariableDialog : public DialogTest {
  protected:
    ProcessVariableDialog() {
        rec.name = "PVar3";
        rec.einheit = "bar";
    }
    SYSVAR rec{};
};

TEST_F(ProcessVariableDialog, NameUnitStartValueAndTheDefaultName) {
    // Start values from -1E8 to 1E8 are taken, bounds included; 100000001 and text are refused.
    // With the default name checked, the typed "Druck" gives way to "PVar3", built from the number
    // 3 passed in. In refused rows "PVar3" is simply the old name.
    const struct {
        const char* name;
        bool standard;
        const char* start;
        bool accepted;
        const char* stored;
    } cases[] = {
        {"Druck", false, "2.5", true, "Druck"},
        {"Druck", true, "100000000", true, "PVar3"},
        {"Druck", false, "-100000000", true, "Druck"},
        {"Druck", false, "100000001", false, "PVar3"},
        {"Druck", false, "viel", false, "PVar3"},
    };
    for (const auto& c : cases) {
        SYSVAR v = rec;
        const SYSVAR before = v;
        dialogs.Then([&](TDialogDriver& d) {
            d.SetText(pvName, c.name);
            d.SetChecked(pvStandardname, c.standard);
            d.SetText(pvStartwert, c.start);
            d.SetChecked(pvAnwenderzugang, true);
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
        EXPECT_EQ(EditProcessVariable(nullptr, 3, v), c.accepted) << c.start;
        EXPECT_EQ(v.name.str(), c.stored) << c.start;
        if (c.accepted) {
            EXPECT_EQ(int(v.anwenderzugaenglich), 1);
        } else {
            // The typed name and the user access were valid, yet a bad start value keeps them out
            // as well.
            EXPECT_EQ(std::memcmp(&v, &before, sizeof v), 0) << c.start;
        }
    }
    EXPECT_EQ(dialogs.shown[0].caption, "PVar-Parameter eingeben");
}


}  // namespace
}  // namespace valdoran
