// Valdoran: the desktop program. Until its main window exists it brings up
// the application object and ends cleanly.
#include "foundation/cp1252.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    valdoran::TApplication app(argc, argv);
    app.SetTitle(valdoran::Cp1252("Valdoran"));
    app.Terminate(0);
    return app.Run();
}
