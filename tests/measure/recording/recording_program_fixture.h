#pragma once
// The program object started as main() starts it, with the measurement
// files installed as the window program installs them, on a new project in
// a temporary folder and on an injected tick clock.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/program/program_startup.h"
#include "engine/support/statement_test_support.h"
#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"
#include "foundation/support/temp_folder.h"
#include "foundation/time/ticks.h"
#include "measure/install_measurement_files.h"
#include "measure/support/measurement_file_fixture.h"
#include "project/session/project_io.h"

namespace valdoran::testing_support {

class RecordingProgramFixture : public MessdateiFixture {
  protected:
    void SetUp() override {
        ResetMessageService();
        SetTickSource([this] { return ticks; });
        cwd_ = std::make_unique<CurrentDirScope>(dir.path());
        program = std::make_unique<ValdoranProgram>();
        files = &InstallMeasurementFiles(*program);
        program->Start(dir / "Valdoran");
        ASSERT_TRUE(OpenProjekt(program->Session(), false, Win(dir.path()) + "\\anlage"));
        HeadlessBoxes().Clear();
    }
    void TearDown() override {
        program.reset();
        cwd_.reset();
        SetTickSource({});
        HeadlessBoxes().Clear();
    }
    ProjectModel& Model() { return program->Model(); }
    // Runs statements with the program's interpreter; their outcome.
    std::optional<bool> Run(const std::string& source) {
        return CompileAndRun(program->Interp(), Model(), source);
    }

    std::uint64_t ticks = 5000;
    std::unique_ptr<ValdoranProgram> program;
    SpeicherprozessDateien* files = nullptr;

  private:
    std::unique_ptr<CurrentDirScope> cwd_;
};

}  // namespace valdoran::testing_support
