// The camera step commands in the program that main() starts: a step moves
// the chosen camera, marks the visualisations changed and keeps an undo
// state; a refused step says "Kamerafehler".
#include <gtest/gtest.h>

#include "editing/camera/camera_steps.h"
#include "foundation/text/cp1252.h"
#include "project/model/change_flags.h"
#include "project/visu/kamera_param.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/support/core_window_fixture.h"

namespace valdoran {
namespace {

class CameraStepCommandsTest : public testing_support::CoreWindowProgramTest {
  protected:
    void TearDown() override {
        ChosenCameraRecord() = nullptr;
        CameraStepState() = TCameraStepState{};
        CoreWindowProgramTest::TearDown();
    }
};

TEST_F(CameraStepCommandsTest, AStepMovesTheChosenCameraAndARefusedOneSaysSo) {
    TAW& main = StartProgram(true);
    TKameraParamRec camera;
    SetKameraValue(camera, kKamHub, 5);
    SetKameraValue(camera, kKamZoom, 1);
    // Without a chosen object nothing moves.
    ExecChildWindowCommand(main, 303);
    EXPECT_TRUE(BoxShown("Kein geeignetes Objekt gewählt!"_cp));
    EXPECT_EQ(KameraValue(camera, kKamHub), 5);

    ChosenCameraRecord() = [&camera] { return &camera; };
    DispatchHooks().visuObjectChosen = [] { return true; };
    core->Model().changeFlags[cfVisu] = 0;
    HeadlessBoxes().Clear();
    ExecChildWindowCommand(main, 303);
    EXPECT_EQ(KameraValue(camera, kKamHub), 6);
    EXPECT_EQ(core->Model().changeFlags[cfVisu], kChangedByEditor);
    EXPECT_FALSE(BoxShown("Kamerafehler"));

    core->Model().changeFlags[cfVisu] = 0;
    ExecChildWindowCommand(main, 316);  // the zoom cannot fall below 1
    EXPECT_TRUE(BoxShown("Kamerafehler"));
    EXPECT_EQ(KameraValue(camera, kKamZoom), 1);
    EXPECT_EQ(core->Model().changeFlags[cfVisu], 0);
}

}  // namespace
}  // namespace valdoran
