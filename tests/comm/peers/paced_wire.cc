// A serial cable between two pseudo terminals that passes each byte after
// the 10 bit times it takes at the chosen baud rate, and follows a script
// of faults per direction ("ab": from the first terminal to the second,
// "ba" back), each keyed by the byte's number in its direction (from 1):
//   flip DIR N MASK   the byte is XORed with MASK
//   drop DIR N        the byte is lost
//   delay DIR N MS    the byte leaves MS milliseconds late
//   dead DIR N        from byte N on nothing passes in that direction
//   after DIR TEXT N MASK  once the characters TEXT have passed in that
//                     direction, the N-th byte after them is XORed with
//                     MASK (once: a fault at a place the data fix, not
//                     the count of the bytes before)
// Usage: paced_wire BAUD "SCRIPT; SCRIPT; ..."; prints the two terminals'
// paths on one line, then runs until it is terminated.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "comm/peers/raw_pty.h"

using Clock = std::chrono::steady_clock;

struct Rule {
    std::string kind;
    long value = 0;
};

// A flip keyed by the text before it.
struct After {
    std::string mark;
    long n = 0;
    unsigned char mask = 0;
    std::size_t matched = 0;
    long left = -1;  // bytes still to pass once the mark was seen
};

struct Direction {
    int from = -1, to = -1;
    long count = 0;
    bool dead = false;
    std::multimap<long, Rule> rules;
    std::vector<After> afters;
    std::deque<std::pair<Clock::time_point, unsigned char>> queue;
    Clock::time_point lineFree = Clock::now();
};

int main(int argc, char** argv) {
    const long baud = argc > 1 ? std::atol(argv[1]) : 9600;
    const std::string script = argc > 2 ? argv[2] : "";
    int am, as, bm, bs;
    char an[128], bn[128];
    if (!OpenRawPty(am, as, an) || !OpenRawPty(bm, bs, bn)) return 1;
    Direction d[2];
    d[0].from = am, d[0].to = bm;
    d[1].from = bm, d[1].to = am;
    std::stringstream all(script);
    std::string item;
    while (std::getline(all, item, ';')) {
        std::istringstream in(item);
        std::string kind, dir;
        long n = 0, v = 0;
        if (!(in >> kind >> dir)) continue;
        if (kind == "after") {
            After a;
            if (in >> a.mark >> n >> std::hex >> v && n > 0) {
                a.n = n, a.mask = (unsigned char)v;
                d[dir == "ba" ? 1 : 0].afters.push_back(a);
            }
            continue;
        }
        if (!(in >> n)) continue;
        in >> std::hex >> v;
        if (kind == "delay") {
            std::istringstream again(item);
            again >> kind >> dir >> n >> std::dec >> v;
        }
        d[dir == "ba" ? 1 : 0].rules.insert({n, Rule{kind, v}});
    }
    std::printf("%s %s\n", an, bn);
    std::fflush(stdout);
    const auto byteTime = std::chrono::microseconds(10'000'000 / (baud > 0 ? baud : 9600));
    for (;;) {
        pollfd p[2] = {{am, POLLIN, 0}, {bm, POLLIN, 0}};
        int wait = 50;
        const auto now = Clock::now();
        for (auto& dir : d)
            if (!dir.queue.empty()) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    dir.queue.front().first - now)
                                    .count();
                wait = std::min<int>(wait, ms < 0 ? 0 : int(ms));
            }
        poll(p, 2, wait);
        for (int k = 0; k < 2; ++k) {
            if (!(p[k].revents & POLLIN)) continue;
            unsigned char buf[256];
            const ssize_t n = read(p[k].fd, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) {
                Direction& dir = d[k];
                const long number = ++dir.count;
                unsigned char byte = buf[i];
                bool drop = dir.dead;
                long extra = 0;
                auto [a, b] = dir.rules.equal_range(number);
                for (auto it = a; it != b; ++it) {
                    if (it->second.kind == "flip") byte ^= (unsigned char)it->second.value;
                    if (it->second.kind == "drop") drop = true;
                    if (it->second.kind == "delay") extra = it->second.value;
                    if (it->second.kind == "dead") dir.dead = drop = true;
                }
                for (After& f : dir.afters) {
                    if (f.left == 0) continue;  // done
                    if (f.left > 0) {
                        if (--f.left == 0) byte ^= f.mask;
                        continue;
                    }
                    const unsigned char c = buf[i];
                    if (c == (unsigned char)f.mark[f.matched])
                        ++f.matched;
                    else
                        f.matched = c == (unsigned char)f.mark[0] ? 1 : 0;
                    if (f.matched == f.mark.size()) f.left = f.n;
                }
                if (drop) continue;
                const auto t0 = Clock::now();
                auto at = std::max(t0, dir.lineFree) + byteTime + std::chrono::milliseconds(extra);
                dir.lineFree = at;
                dir.queue.push_back({at, byte});
            }
        }
        const auto t = Clock::now();
        for (auto& dir : d)
            while (!dir.queue.empty() && dir.queue.front().first <= t) {
                unsigned char byte = dir.queue.front().second;
                if (write(dir.to, &byte, 1) != 1) break;
                dir.queue.pop_front();
            }
    }
}
