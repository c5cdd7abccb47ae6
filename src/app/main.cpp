// Valdoran: the desktop program. Until its main window exists it only
// brings up the application object and ends cleanly.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Valdoran");
    return 0;
}
