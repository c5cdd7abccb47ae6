#include "visu/program/install_visu_painting.h"

#include "engine/program/program_startup.h"
#include "visu/camera/kamera_access.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {

void InstallVisuPainting(ValdoranProgram& program) {
    ProjectModel* model = &program.Model();
    VisuProjekt = model;
    VisuProgramParam = &program.Data().param;
    ProtokollTextProc = [model](int, std::string& text) { model->protokoll.AddProtokollLine(text); };
}

void ResetVisuPainting() {
    VisuProjekt = nullptr;
    VisuProgramParam = nullptr;
    ResetProtokollTextProc();
}

}  // namespace valdoran
