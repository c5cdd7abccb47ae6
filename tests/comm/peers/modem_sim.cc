// A data modem on a pseudo terminal, speaking the AT command set: echo
// (E), verbal or numeric results (V), quiet (Q), S registers (Sn=, Sn?),
// dialling (D) with CONNECT or BUSY, data mode that returns every byte,
// the escape "+++" with its guard time before and after, hang-up (H),
// RING with the caller's number and answering after S0 rings.
// Usage: modem_sim [--guard MS] [--busy NUMBER] [--silent NUMBER]
//        [--ring-after MS --caller NR] [--far 1] [--log FILE]; prints the
//        terminal's path, then runs until stopped. Dialling the silent number
//        gives no result at all (nobody answers, no carrier). With --far the
//        data of a connection goes to a second terminal (its path printed
//        after the first), where the far side's program answers; without it
//        the far side returns every byte. A "+" after the guard time of
//        silence is held back as the start of an escape; one that no second
//        "+" follows within the guard time is data after all.
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "comm/peers/raw_pty.h"

using Clock = std::chrono::steady_clock;

namespace {

int fd = -1, farFd = -1;
bool echo = true, verbal = true, quiet = false, online = false;
std::map<int, int> sreg = {{0, 0}, {1, 0}, {2, 43}, {3, 13}, {4, 10}, {5, 8}, {6, 2},
                           {7, 50}, {8, 2}, {9, 6}, {10, 14}, {11, 95}, {12, 50}};
FILE* logFile = nullptr;

void Out(const std::string& s) { (void)!write(fd, s.data(), s.size()); }

void Result(int code, const char* text) {
    if (quiet) return;
    if (verbal)
        Out(std::string("\r\n") + text + "\r\n");
    else
        Out(std::to_string(code) + "\r");
}

long Ms(Clock::time_point a, Clock::time_point b) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
}

}  // namespace

int main(int argc, char** argv) {
    long guard = 1000, ringAfter = -1;
    std::string busy = "-", caller = "", silent = "-", farPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--guard") guard = std::atol(argv[i + 1]);
        if (a == "--busy") busy = argv[i + 1];
        if (a == "--silent") silent = argv[i + 1];
        if (a == "--ring-after") ringAfter = std::atol(argv[i + 1]);
        if (a == "--caller") caller = argv[i + 1];
        if (a == "--log") logFile = std::fopen(argv[i + 1], "w");
        if (a == "--far") {
            int farTerminal;
            char farName[128];
            if (!OpenRawPty(farFd, farTerminal, farName)) return 1;
            farPath = farName;
        }
    }
    int slave;
    char name[128];
    if (!OpenRawPty(fd, slave, name)) return 1;
    std::printf("%s%s\n", name, farPath.empty() ? "" : (" " + farPath).c_str());
    std::fflush(stdout);
    // The far side's data (or, without --far, the returned data).
    const auto toFar = [](char c) { (void)!write(farFd >= 0 ? farFd : fd, &c, 1); };
    std::string line;
    auto lastData = Clock::now();
    int plusCount = 0;
    Clock::time_point plusEnd{}, plusLast{};
    const auto start = Clock::now();
    bool ringing = false;
    auto nextRing = Clock::now();
    int rings = 0;
    for (;;) {
        pollfd polls[2] = {{fd, POLLIN, 0}, {farFd, POLLIN, 0}};
        poll(polls, farFd >= 0 ? 2 : 1, 10);
        pollfd& p = polls[0];
        const auto now = Clock::now();
        if (online && plusCount == 3 && Ms(plusEnd, now) >= guard) {
            online = false;  // the escape after its guard time
            plusCount = 0;
            Result(0, "OK");
        }
        if (online && plusCount > 0 && plusCount < 3 && Ms(plusLast, now) >= guard) {
            for (int k = 0; k < plusCount; ++k) toFar('+');  // no escape: data
            plusCount = 0;
            lastData = now;
        }
        if (farFd >= 0 && (polls[1].revents & POLLIN)) {
            unsigned char far[256];
            const ssize_t n = read(farFd, far, sizeof far);
            // the far side's data reaches the terminal only while connected
            if (n > 0 && online) (void)!write(fd, far, std::size_t(n));
        }
        if (!online && ringAfter >= 0 && !ringing && Ms(start, now) >= ringAfter) {
            ringing = true;
            nextRing = now;
        }
        if (ringing && !online && now >= nextRing) {
            ++rings;
            Result(2, "RING");
            if (!caller.empty() && !quiet) Out("\r\nNMBR = " + caller + "\r\n");
            nextRing = now + std::chrono::milliseconds(200);
            if (sreg[0] > 0 && rings >= sreg[0]) {
                ringing = false;
                online = true;
                Result(12, "CONNECT 9600");
            }
        }
        if (!(p.revents & POLLIN)) continue;
        unsigned char buf[256];
        const ssize_t n = read(fd, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            const char c = char(buf[i]);
            if (online) {
                const auto at = Clock::now();
                if (c == '+' && plusCount < 3 && (plusCount > 0 || Ms(lastData, at) >= guard)) {
                    plusLast = at;
                    if (++plusCount == 3) plusEnd = at;
                    continue;
                }
                for (int k = 0; k < plusCount; ++k) toFar('+');
                plusCount = 0;
                lastData = at;
                toFar(c);
                continue;
            }
            if (echo) (void)!write(fd, &c, 1);
            if (c == '\n') continue;
            if (c != '\r') {
                line += c;
                continue;
            }
            std::string cmd = line;
            line.clear();
            if (logFile) {
                std::fprintf(logFile, "%s\n", cmd.c_str());
                std::fflush(logFile);
            }
            for (auto& ch : cmd) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            if (cmd.rfind("AT", 0) != 0) {
                if (!cmd.empty()) Result(4, "ERROR");
                continue;
            }
            std::string rest = cmd.substr(2);
            bool ok = true, dialled = false;
            while (!rest.empty() && ok) {
                const char k = rest[0];
                rest.erase(0, 1);
                auto number = [&] {
                    std::size_t j = 0;
                    while (j < rest.size() && std::isdigit(static_cast<unsigned char>(rest[j]))) ++j;
                    const int v = j ? std::atoi(rest.substr(0, j).c_str()) : 0;
                    rest.erase(0, j);
                    return v;
                };
                switch (k) {
                    case 'E': echo = number() != 0; break;
                    case 'V': verbal = number() != 0; break;
                    case 'Q': quiet = number() != 0; break;
                    case 'H': number(); online = false; break;
                    case 'M': case 'L': case 'X': case 'F': case 'Y': case 'W': case 'Z':
                        number();
                        break;
                    case '&':
                        if (!rest.empty()) rest.erase(0, 1);
                        number();
                        break;
                    case 'S': {
                        const int r = number();
                        if (!rest.empty() && rest[0] == '=') {
                            rest.erase(0, 1);
                            sreg[r] = number();
                        } else if (!rest.empty() && rest[0] == '?') {
                            rest.erase(0, 1);
                            char v[16];
                            std::snprintf(v, sizeof v, "%03d", sreg[r]);
                            Out(std::string(verbal ? "\r\n" : "") + v + "\r\n");
                        } else {
                            ok = false;
                        }
                        break;
                    }
                    case 'A':
                        ringing = false;
                        online = true;
                        Result(12, "CONNECT 9600");
                        dialled = true;
                        rest.clear();
                        break;
                    case 'D': {
                        std::string nr = rest;
                        rest.clear();
                        while (!nr.empty() && (nr[0] == 'T' || nr[0] == 'P' || nr[0] == 'W' ||
                                               nr[0] == 'I'))
                            nr.erase(0, 1);
                        dialled = true;
                        if (nr == busy) {
                            Result(7, "BUSY");
                        } else if (nr == silent) {
                            // rings on and on
                        } else {
                            usleep(100000);
                            online = true;
                            lastData = Clock::now();
                            Result(12, "CONNECT 9600");
                        }
                        break;
                    }
                    default: ok = false; break;
                }
            }
            if (!dialled) {
                if (ok)
                    Result(0, "OK");
                else
                    Result(4, "ERROR");
            }
        }
    }
}
