/*
 * Funnels log calls into one append that masks and shortens the text on the caller's thread, then
 * leaves the table to the loop's thread. The Write functions obey the log switch, while the ComLog
 * ones put a flag of their own in front of it and can ask for a repaint. The loop hook and the
 * loop's thread id are plain shared variables, so they belong in place before a worker starts to
 * log.
 */
#include "comm/log/com_log.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "foundation/drawing/text_screen.h"
#include "foundation/files/file_io.h"
#include "foundation/files/path_map.h"
#include "foundation/text/secret_mask.h"
#include "foundation/time/date_text.h"
#include "foundation/time/ticks.h"

namespace valdoran {

namespace {

TTextLineTable* table = nullptr;
std::function<void(std::function<void()>)> loopPost;
// Starts as the thread that runs the static initialisation; MarkComLoopThread replaces it.
std::thread::id loopThread = std::this_thread::get_id();
std::mutex appendMutex;
bool appendGuard = false;
// A depth instead of a flag, so that an inner scope's end leaves the outer one active.
thread_local int secretDepth = 0;
std::uint32_t lastTick = 0;

constexpr std::size_t kLineWidth = 120;

std::string Stamp(bool withMs) { return (withMs ? GetTimeNowMsStr() : GetTimeNowStr()).substr(0, 80); }

}  // namespace

TComLogSettings& ComLogSettings() {
    static TComLogSettings settings;
    return settings;
}

void SetComLogTable(TTextLineTable* t) { table = t; }

TTextLineTable& ComLogTable() { return table ? *table : TextLineTable(); }

void SetComLoopPost(std::function<void(std::function<void()>)> post) { loopPost = std::move(post); }

void MarkComLoopThread() { loopThread = std::this_thread::get_id(); }

void ComLoopPost(std::function<void()> work) {
    // Posted work may run after the caller has returned, so it must own what it captures; on the
    // loop's own thread it is done before the return.
    if (loopPost && std::this_thread::get_id() != loopThread)
        loopPost(std::move(work));
    else
        work();
}

void AppendComLogLine(std::string_view text) {
    // Masked before the cut: half a secret at the line's end might no longer be recognised.
    std::string line = MaskSecrets(text);
    if (line.size() > kLineWidth) line = line.substr(0, kLineWidth - 2) + "..";
    ComLoopPost([line = std::move(line)] {
        std::lock_guard<std::mutex> lock(appendMutex);
        if (appendGuard) return;  // a line from within the append's own repaint
        appendGuard = true;
        TTextLineTable& t = ComLogTable();
        const bool scrolling = t.scrolling;
        // Scrolling is switched on for this one Add and then put back as it was found.
        t.scrolling = true;
        t.Add(line);
        t.scrolling = scrolling;
        appendGuard = false;
    });
}

void WriteComLog(std::string_view text) {
    if (ComLogSettings().logOn) AppendComLogLine(text);
}

void WriteComLogStamped(std::string_view text) {
    if (ComLogSettings().logOn)
        AppendComLogLine(Stamp(ComLogSettings().stampWithMs) + ":" + std::string(text));
}

void WriteComLogLevel(int level, std::string_view text) {
    if (!ComLogSettings().logOn) return;
    // Level 1 is written bare; any other level gets a millisecond stamp, whatever stampWithMs
    // says.
    if (level == 1)
        AppendComLogLine(text);
    else
        AppendComLogLine(Stamp(true) + ":" + std::string(text));
}

void AppendComLog(std::string_view text) { AppendComLogLine(text); }

void ComLogIf(int flag, std::string_view text) {
    if (flag == 0) return;
    WriteComLog(text);
    if (ComLogSettings().repaintRequest && ComLogSettings().repaint)
        ComLoopPost([] {
            // Tested again because the hook may have been cleared between posting and running.
            if (ComLogSettings().repaint) ComLogSettings().repaint();
        });
}

void ComLogTime(int flag, std::string_view text) {
    ComLogIf(flag, GetTimeNowMsStr() + " " + std::string(text));
}

void ComLogTick(int flag, std::uint32_t tick, std::string_view text) {
    // The tick is remembered even with flag 0: after calls at 1000 (flag 0) and 1250 (flag 1) the
    // difference counts from 1000, not from the last written line.
    const std::int32_t since = TickDiff(tick, lastTick);
    lastTick = tick;
    if (flag == 0) return;
    // The remainder keeps the time within one day of 86400000 ms, which also fits the signed type.
    ComLogIf(flag, MsToTimeStr(std::int32_t(tick % 86400000u)) + " " + std::to_string(since) + " " +
                       std::string(text));
}

void ComLogNow(int flag, std::string_view text) { ComLogTick(flag, GetTicks(), text); }

std::string FormatComLogLine(bool raw, std::string_view line) {
    if (raw) return std::string(line);
    const auto zero = line.find('\0');
    if (zero == std::string_view::npos) return std::string(line);
    std::string out(line.substr(0, zero));
    for (std::size_t i = zero + 1; i < line.size(); ++i) {
        char cell[8];
        // The cast keeps bytes above 127 from turning negative. "AB", 0, 5, 255 becomes "AB   5
        // 255"; the 0 itself is dropped.
        std::snprintf(cell, sizeof cell, "%4u", unsigned(static_cast<unsigned char>(line[i])));
        out += cell;
    }
    return out;
}

void ShowComLogLines(bool raw, int column, int row, const TTextLineTable& lines, int marked,
                     int last, int first) {
    if (first < 1) first = 1;
    for (int n = first; n <= last; ++n, ++row) {
        const std::string text = FormatComLogLine(raw, lines.Line(n));
        const auto& highlight = ComLogSettings().highlight;
        if (n == marked && highlight) highlight(true);
        WriteTextAtRaw(column, row, text);
        if (n == marked && highlight) highlight(false);
    }
}

bool SaveComLogLines(std::string_view fileName, int count, const TTextLineTable& lines) {
    std::string text;
    for (int n = 1; n <= count && n <= lines.Count(); ++n) text.append(lines.Line(n)).append("\r\n");
    return ReplaceFileContent(MapPath(fileName), text);
}

TComSecretScope::TComSecretScope(std::string_view secret) {
    // The registration is not taken back by the destructor, which just lowers the depth.
    RegisterSecret(secret);
    ++secretDepth;
}
TComSecretScope::~TComSecretScope() { --secretDepth; }
bool TComSecretScope::Active() { return secretDepth > 0; }

}  // namespace valdoran
