#pragma once
// A pseudo-terminal pair for the line's peers, its terminal side in raw mode
// (no echo, no line editing): the peer keeps the controller, the program under
// test opens the terminal by its name.

#include <pty.h>
#include <termios.h>

inline bool OpenRawPty(int& controller, int& terminal, char (&name)[128]) {
    if (openpty(&controller, &terminal, name, nullptr, nullptr) != 0) return false;
    termios t{};
    tcgetattr(terminal, &t);
    cfmakeraw(&t);
    tcsetattr(terminal, TCSANOW, &t);
    return true;
}
