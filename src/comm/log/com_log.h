#pragma once
// The communication log: what happens on the line, in the modem and the
// phone, written into the program's text-line table (the newest 500 lines
// of at most 120 characters, shown by the "Com-Protokoll" view).
//
// Calls may come from the worker that runs an exchange beside the event
// loop: a line written there is handed to the loop (ComLoopPost) and
// appended there; the table is only touched on the loop's thread.
//
// Secrets never reach the log: every line passes MaskSecrets
// (foundation/text/secret_mask.h) before it is kept, and while a
// TComSecretScope is alive on a thread the bytes that thread sends and
// receives (a secret and its echo) are logged as "*".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/link/text_line_table.h"

namespace valdoran {

struct TComLogSettings {
    bool logOn = true;          // the log switch
    int lineLogLevel = 0;       // 0 none, 1 every byte, 2 also doubled values and stamps
    bool stampWithMs = true;    // the time-stamp form
    bool repaintRequest = false;
    std::function<void()> repaint;  // the main window repainted at once
    std::function<void(bool on)> highlight;  // the highlight text colour on or off
};
TComLogSettings& ComLogSettings();

// The table the log writes into (the program's text-line table unless a
// test installs another).
void SetComLogTable(TTextLineTable* table);
TTextLineTable& ComLogTable();

// Hands work to the event loop's thread; without a hook it runs at once.
// The loop marks its own thread with MarkComLoopThread().
void SetComLoopPost(std::function<void(std::function<void()>)> post);
void MarkComLoopThread();
void ComLoopPost(std::function<void()> work);

// The newest line kept, cut to 118 characters and ".." when longer than 120.
void AppendComLogLine(std::string_view text);
void WriteComLog(std::string_view text);
void WriteComLogStamped(std::string_view text);
void WriteComLogLevel(int level, std::string_view text);
// Written whether or not logging is on (line error reports).
void AppendComLog(std::string_view text);
void ComLogIf(int flag, std::string_view text);
void ComLogTime(int flag, std::string_view text);
void ComLogTick(int flag, std::uint32_t tick, std::string_view text);
void ComLogNow(int flag, std::string_view text);

// A line for display: with raw set unchanged; else the characters after a
// character 0 are written as their codes, right-aligned in 4 columns.
std::string FormatComLogLine(bool raw, std::string_view line);
// Lines first..last at consecutive rows of the text screen from `row`; the
// marked line in the highlight colour.
void ShowComLogLines(bool raw, int column, int row, const TTextLineTable& lines, int marked,
                     int last, int first);
// The first `count` lines as a text file; false when it cannot be written.
bool SaveComLogLines(std::string_view fileName, int count, const TTextLineTable& lines);

// Sending a secret: it is registered for masking, and within the scope
// the thread's sent and received bytes show as "*".
class TComSecretScope {
  public:
    explicit TComSecretScope(std::string_view secret);
    ~TComSecretScope();
    TComSecretScope(const TComSecretScope&) = delete;
    TComSecretScope& operator=(const TComSecretScope&) = delete;
    static bool Active();
};

}  // namespace valdoran
