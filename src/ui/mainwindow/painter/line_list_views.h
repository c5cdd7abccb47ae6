#pragma once
// The views of text lines: the text-line table (communication log 39, the
// search list 109, the history 512, the connection view 43 switched to its
// log, the text output of the monitor views 42 and 522) and the message
// lists of the error list and its kin (45, 88, 524); the commands that
// show the communication log (277) and switch the connection view between
// its data and its log (287, 288).

#include <string>
#include <string_view>

namespace valdoran {

class CheckResultList;
class TACW;
class TCommandRegistry;
class TTextLineTable;
class ValdoranProgram;

// Lines first.. of the table from (col, row) while rows remain; the
// selected line (1-based, 0 none) in the highlight colour; untranslated. A
// first line below 1 starts at line 1.
void DrawTextLineList(int col, int row, int first, int selected, const TTextLineTable& table);
// The title, then the lines of the message list from the first line, the
// current line highlighted.
void DrawMessageList(std::string_view title, const CheckResultList& list, int currentLine,
                     int firstLine);
// View 524: the lines of the message list from row 3; "keine Einträge" at
// column 2, row 2 when it has none.
void DrawMessageLines(const CheckResultList& list, int firstLine);

// The connection view (43) shows the communication log (on) or the
// connection status (off), then repaints the window.
void ShowSlaveParams(TACW& window, bool on);
extern bool ConnectionViewShowsComLog;
// 277: view 39 "Com-Protokoll" (menu 202) with the log's lines + 100 when
// the log has lines; else "Com-Protokoll Nicht möglich".
void ShowComLog(TACW& window);

// The caption a view was entered with: the last part of the caption path.
std::string ViewCaptionOf(const TACW& window);

void RegisterLineListViews(ValdoranProgram& program);
void RegisterLineListCommands(TCommandRegistry& registry);

}  // namespace valdoran
