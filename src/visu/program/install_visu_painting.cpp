/*
 * Points the painting code's global project, settings and protocol hook at one program, and clears
 * them again together with the frame and drawing hooks.
 */
#include "visu/program/install_visu_painting.h"

#include "engine/program/program_startup.h"
#include "visu/camera/kamera_access.h"
#include "visu/frame/visu_drawer.h"
#include "visu/frame/visu_frame.h"
#include "visu/geometry/visu_geometry.h"

namespace valdoran {

void InstallVisuPainting(ValdoranProgram& program) {
    ProjectModel* model = &program.Model();
    VisuProjekt = model;
    VisuProgramParam = &program.Data().param;
    // The lambda keeps a raw pointer, so ResetVisuPainting must run before the model goes away.
    ProtokollTextProc = [model](int, std::string& text) { model->protokoll.AddProtokollLine(text); };
}

void ResetVisuPainting() {
    VisuProjekt = nullptr;
    VisuProgramParam = nullptr;
    ResetProtokollTextProc();
    ResetVisuFrameHooks();
    ResetVisuDrawHooks();
}

}  // namespace valdoran
