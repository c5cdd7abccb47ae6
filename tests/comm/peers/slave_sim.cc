// A slave computer on a pseudo terminal for the master's tests and walks:
// it takes the master's command frames (answers the synchronisation byte
// 245, echoes the frame's seven bytes) and answers the control program's
// and the slave program's commands from a small state: program loaded,
// project active, project number and version, autostart mode, program
// name, the password. Each command it takes is one line of the log file.
// It is a slave of the older kind: every other code, the probe for the
// block check among them, is refused with 14 (unknown command).
// Usage: slave_sim [--loaded 0|1] [--active 0|1] [--project N]
//   [--version N] [--name TEXT] [--password TEXT] [--log FILE]
// prints the terminal's path on one line, then serves until terminated.
#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "comm/peers/raw_pty.h"

namespace {

int fd = -1;
FILE* logFile = nullptr;

int Read(int ms = 5000) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return -1;
    unsigned char c;
    return read(fd, &c, 1) == 1 ? c : -1;
}
void Write(unsigned char b) { (void)!write(fd, &b, 1); }
void Reply(unsigned char r) { Write(r), Write(r); }
void Long(long v) {
    for (int i = 0; i < 4; ++i) Write((unsigned char)(v >> (8 * i)));
}
void Word(int v) { Write((unsigned char)v), Write((unsigned char)(v >> 8)); }
std::string ReadString() {
    const int n = Read();
    std::string s;
    for (int i = 0; i < n; ++i) {
        const int c = Read();
        if (c < 0) break;
        s += char(c);
    }
    return s;
}
void SendString(const std::string& s) {
    Write((unsigned char)s.size());
    for (char c : s) Write((unsigned char)c);
}
void Real(double v) {  // the 6-byte real: exponent + 129, 39-bit mantissa, sign on top
    unsigned char b[6] = {0, 0, 0, 0, 0, 0};
    if (v != 0) {
        const bool negative = v < 0;
        if (negative) v = -v;
        int e = 0;
        double m = std::frexp(v, &e);  // m in [0.5, 1)
        b[0] = (unsigned char)(e + 128);
        unsigned long long bits = (unsigned long long)((m * 2 - 1) * double(1ULL << 39));
        for (int i = 1; i < 6; ++i) b[i] = (unsigned char)(bits >> (8 * (i - 1)));
        if (negative) b[5] |= 0x80;
    }
    for (unsigned char c : b) Write(c);
}
void Log(const std::string& line) {
    if (!logFile) return;
    std::fprintf(logFile, "%s\n", line.c_str());
    std::fflush(logFile);
}

}  // namespace


int main(int argc, char** argv) {
    int loaded = 1, active = 0, project = 1, version = 1, autostart = 0;
    std::string name = "C:\\OSTREL\\PROJEKT.EXE", password;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--loaded") loaded = std::atoi(value.c_str());
        else if (key == "--active") active = std::atoi(value.c_str());
        else if (key == "--project") project = std::atoi(value.c_str());
        else if (key == "--version") version = std::atoi(value.c_str());
        else if (key == "--name") name = value;
        else if (key == "--password") password = value;
        else if (key == "--log") logFile = std::fopen(value.c_str(), "w");
    }
    int controller, terminal;
    char path[128];
    if (!OpenRawPty(controller, terminal, path)) return 1;
    fd = controller;
    std::printf("%s\n", path);
    std::fflush(stdout);
    for (;;) {
        const int sync = Read(-1);
        if (sync < 0) {
            usleep(20000);  // the master closed its end; it may open it again
            continue;
        }
        if (sync != 245) continue;
        Write(245);
        int f[7];
        bool ok = true;
        for (int& x : f) {
            x = Read();
            if (x < 0) {
                ok = false;
                break;
            }
            Write((unsigned char)x);
        }
        if (!ok || f[0] != f[1]) continue;
        const int command = f[0], p1 = f[2] | (f[3] << 8);
        Log(std::to_string(command) + " " + std::to_string(p1));
        switch (command) {
            case 22:
                Reply(0);
                Write((unsigned char)loaded), Write((unsigned char)(loaded == 1 ? active : 0));
                Write((unsigned char)(loaded == 1 ? project : autostart)), Write((unsigned char)version), Write(5);
                break;
            case 61: Reply(0), SendString(name); break;
            case 58: name = ReadString(), Log("name " + name), Reply(0); break;
            case 32: {
                Reply(0);
                const std::string given = ReadString();
                Reply(given == password ? 0 : 15);
                break;
            }
            case 51:
                if (loaded != 1) Reply(16);
                else active = 1, Reply(0);
                break;
            case 52:
            case 53: active = 0, Reply(0); break;
            case 54:  // as the control program: no program named, nothing to start
                if (name.empty()) Reply(12);
                else loaded = 1, Reply(0);
                break;
            case 49: loaded = 0, active = 0, Reply(0); break;
            case 47: Reply(0); break;
            case 57: autostart = p1, Reply(0); break;
            case 66: Reply(0), Log("phone " + ReadString()); break;
            case 67: Reply(0); break;
            case 68: Reply(0), Long(1271219), Long(45296); break;
            case 69: {
                Reply(0);
                for (int i = 0; i < 16; ++i) Read();
                break;
            }
            case 45: Reply(0), Log("delete " + ReadString()), Reply(0); break;
            case 71: Reply(0), Log("delete " + ReadString()); break;
            case 73: Reply(0); break;
            case 20:
                Reply(0), Word(p1), Word(p1);
                for (int i = 0; i <= p1; ++i) Real(i * 1.5);
                break;
            case 23:
                Reply(0), Word(p1), Word(p1);
                for (int i = 1; i <= p1; ++i) Real(i);
                break;
            default: Reply(14); break;
        }
    }
}
