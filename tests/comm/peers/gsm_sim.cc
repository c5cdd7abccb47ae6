// A GSM phone on a pseudo terminal in SMS text mode: command echo (E),
// the SIM's PIN state (+CPIN? / +CPIN=, three wrong PINs lock it behind
// the PUK), registration and signal (+CREG?, +CSQ), +CMGF, +CSMS, +CSMP?,
// +CSCA, and the messages: +CMGS with the ">" prompt and Ctrl-Z, +CMGL,
// +CMGR, +CMGD, and +CMTI for a new one. A message sent to the number
// given with --loop comes back as received from that number.
// With --stuck-echo the phone refuses to switch its echo off (E0 gives
// ERROR) and returns every command it gets, the PIN's too.
// Usage: gsm_sim [--pin PIN] [--state ready|pin|puk] [--fail-cpin-query]
//        [--stuck-echo] [--sms NUMBER:TEXT]... [--loop NUMBER] [--log FILE]
// A "\n" in a TEXT starts a new line of the message.
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "comm/peers/raw_pty.h"

namespace {

int fd = -1;
bool echo = true;
FILE* logFile = nullptr;

void Out(const std::string& s) { (void)!write(fd, s.data(), s.size()); }
void Line(const std::string& s) { Out("\r\n" + s + "\r\n"); }
// A message's text as the phone gives it: each of its lines ends with CR LF.
void TextLines(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Out(out + "\r\n");
}

struct Sms {
    std::string status, number, text;
};

}  // namespace

int main(int argc, char** argv) {
    std::string pin = "1234", state = "pin", loop;
    bool failQuery = false, stuckEcho = false;
    std::map<int, Sms> store;
    int nextIndex = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--pin") pin = v, ++i;
        else if (a == "--state") state = v, ++i;
        else if (a == "--loop") loop = v, ++i;
        else if (a == "--log") logFile = std::fopen(v.c_str(), "w"), ++i;
        else if (a == "--fail-cpin-query") failQuery = true;
        else if (a == "--stuck-echo") stuckEcho = true;
        else if (a == "--sms") {
            const auto colon = v.find(':');
            store[nextIndex++] = Sms{"REC UNREAD", v.substr(0, colon), v.substr(colon + 1)};
            ++i;
        }
    }
    int wrong = 0;
    int slave;
    char name[128];
    if (!OpenRawPty(fd, slave, name)) return 1;
    std::printf("%s\n", name);
    std::fflush(stdout);
    std::string line, number;
    bool composing = false;
    std::string text;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        unsigned char buf[256];
        const ssize_t n = read(fd, buf, sizeof buf);
        for (ssize_t i = 0; i < n; ++i) {
            const char c = char(buf[i]);
            if (composing) {
                if (c == 27) {
                    composing = false;
                    Line("OK");
                } else if (c == 26) {
                    composing = false;
                    if (logFile) std::fprintf(logFile, "TEXT %s\n", text.c_str()), std::fflush(logFile);
                    Line("+CMGS: 7");
                    Line("OK");
                    if (!loop.empty() && number == loop) {
                        const int idx = nextIndex++;
                        store[idx] = Sms{"REC UNREAD", number, text};
                        Line("+CMTI: \"SM\"," + std::to_string(idx));
                    }
                } else {
                    text += c;
                }
                continue;
            }
            if (echo) (void)!write(fd, &c, 1);
            if (c == '\n') continue;
            if (c != '\r') {
                line += c;
                continue;
            }
            const std::string cmd = line;
            line.clear();
            if (logFile) std::fprintf(logFile, "%s\n", cmd.c_str()), std::fflush(logFile);
            if (cmd.rfind("AT", 0) != 0) continue;
            const std::string a = cmd.substr(2);
            if (a == "E0" && stuckEcho) Line("ERROR");
            else if (a == "E0") { echo = false; Line("OK"); }
            else if (a == "E1") { echo = true; Line("OK"); }
            else if (a == "" ) Line("OK");
            else if (a == "+CPIN?") {
                if (failQuery) { Line("ERROR"); continue; }
                Line(std::string("+CPIN: ") + (state == "ready" ? "READY" : state == "puk" ? "SIM PUK" : "SIM PIN"));
                Line("OK");
            } else if (a.rfind("+CPIN=", 0) == 0) {
                if (state == "puk") { Line("+CME ERROR: 16"); continue; }
                if (state == "ready") { Line("ERROR"); continue; }
                if (a.substr(6) == pin || a.substr(6) == "\"" + pin + "\"") {
                    state = "ready";
                    wrong = 0;
                    Line("OK");
                } else {
                    if (++wrong >= 3) state = "puk";
                    Line("+CME ERROR: 16");
                }
            } else if (state != "ready" && a.rfind("+CMG", 0) == 0) {
                Line("+CMS ERROR: 311");
            } else if (a.rfind("+CMGF=", 0) == 0) Line("OK");
            else if (a.rfind("+CSMS=", 0) == 0) { Line("+CSMS: 1,1,1"); Line("OK"); }
            else if (a == "+CSMP?") { Line("+CSMP: 17,167,0,0"); Line("OK"); }
            else if (a.rfind("+CSCA=", 0) == 0) Line("OK");
            else if (a == "+CREG?") { Line("+CREG: 0,1"); Line("OK"); }
            else if (a == "+CSQ") { Line("+CSQ: 20,0"); Line("OK"); }
            else if (a.rfind("+CMGS=", 0) == 0) {
                number = a.substr(6);
                if (number.size() >= 2 && number.front() == '"') number = number.substr(1, number.size() - 2);
                text.clear();
                composing = true;
                Out("\r\n> ");
            } else if (a.rfind("+CMGL=", 0) == 0) {
                for (auto& [idx, s] : store)
                    if (s.status == "REC UNREAD") {
                        Line("+CMGL: " + std::to_string(idx) + ",\"" + s.status + "\",\"" + s.number +
                             "\",,\"26/12/19,10:11:12+04\"");
                        TextLines(s.text);
                    }
                Line("OK");
            } else if (a.rfind("+CMGR=", 0) == 0) {
                const int idx = std::atoi(a.substr(6).c_str());
                auto it = store.find(idx);
                if (it == store.end()) { Line("+CMS ERROR: 321"); continue; }
                Line("+CMGR: \"" + it->second.status + "\",\"" + it->second.number +
                     "\",,\"26/12/19,10:11:12+04\"");
                TextLines(it->second.text);
                Line("OK");
                it->second.status = "REC READ";
            } else if (a.rfind("+CMGD=", 0) == 0) {
                store.erase(std::atoi(a.substr(6).c_str()));
                Line("OK");
            } else {
                Line("ERROR");
            }
        }
    }
}
