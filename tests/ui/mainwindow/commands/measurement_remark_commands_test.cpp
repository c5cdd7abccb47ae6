// The remark of a measurement file: read from its header, edited in the
// multi-line text dialog and written back; nothing is written on a cancel.
#include "ui/mainwindow/commands/measurement_remark_commands.h"

#include <gtest/gtest.h>

#include "measure/files/measurement_file.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_driver.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

// Checks editing a measurement file's remark from end to end: a file is created with a known
// remark, a scripted dialog changes it, and the header is read back from the file. The scripted
// step must be queued before the edit call, because the dialog is answered while that call runs.
class MeasurementRemarkTest : public testing_support::CoreWindowProgramTest {
  protected:
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::string Remark() {
        TMessdateiHeaderRec header{};
        std::int32_t rows = 0;
        EXPECT_TRUE(ReadMessdateiHeader(kFile, header, rows));
        return header.bemerkung.str();
    }
    const std::string kFile = "Ofen.SDT";
    testing_support::TScriptedDialogs windows;
};

TEST_F(MeasurementRemarkTest, TheRemarkIsEditedInTheHeaderOfTheFile) {
    TAW& main = StartProgram(true);
    TMessdateiHeaderRec header{};
    header.bemerkung = "alt";
    ASSERT_TRUE(CreateMessdatei(kFile, header));

    std::string shown;
    windows.Then([&](TDialogDriver& d) {
        shown = d.Text(300);
        d.SetText(300, "neu\r\nzweite Zeile");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(EditMessdateiRemark(main, kFile));
    EXPECT_EQ(shown, "alt");
    // The dialog's CR LF line break comes back from the header as a single LF.
    EXPECT_EQ(Remark(), "neu\nzweite Zeile");

    windows.Then([](TDialogDriver& d) {
        d.SetText(300, "verworfen");
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(EditMessdateiRemark(main, kFile));
    EXPECT_EQ(Remark(), "neu\nzweite Zeile") << "a cancel writes nothing";

    EXPECT_FALSE(EditMessdateiRemark(main, "fehlt.SDT")) << "no file, no dialog";
}

}  // namespace
}  // namespace valdoran
