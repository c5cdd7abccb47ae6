// Valdoran: the desktop program. It starts the core (program settings and
// data files, routine tables, the last project), and until its main window
// exists it brings up the application object and ends cleanly, writing the
// program data files that changed.
#include "engine/program_startup.h"
#include "foundation/cp1252.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    valdoran::TApplication app(argc, argv);
    app.SetTitle(valdoran::Cp1252("Valdoran"));
    auto program = valdoran::StartValdoran(valdoran::ProgramFileLinuxPath(argv[0]),
                                           valdoran::CommandLineProjektBase(argc > 1 ? argv[1] : ""));
    app.Terminate(0);
    const int rc = app.Run();
    program->Exit();
    return rc;
}
