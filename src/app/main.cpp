// Valdoran: the desktop program.
#include "ui/mainwindow/program_start.h"

int main(int argc, char** argv) {
    return valdoran::RunProgramMain(argc, argv);
}
