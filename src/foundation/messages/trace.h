#pragma once
// Trace and debug texts, and the trace file "TRACE.TXT" in the current
// folder.
//
// TraceMode 0 shows trace texts in an information dialog, 1 shows them and
// writes them to the file, 2 and above only writes them. The file is created
// anew (emptied) when it is opened, by OpenTraceFile or by the first
// WriteTraceLine, and stays open until CloseTraceFile. Each line is the text
// and CR LF, flushed at once; there is no time stamp.
//
// A failure to create, write, flush or close the file throws RunTimeIOError;
// the open flag keeps its value from before the failing step, so a failed
// creation is tried again at the next WriteTraceLine.

#include <cstdint>
#include <string_view>

#include "foundation/messages/ui_hooks.h"

namespace valdoran {

inline constexpr const char* kTraceFileName = "TRACE.TXT";

extern std::uint8_t TraceMode;
extern std::uint8_t DebugMessagesOn;  // debug messages are passed on only while on

bool TraceFileOpen();
void OpenTraceFile();
void CloseTraceFile();
void WriteTraceLine(std::string_view text);
void WriteTraceText(TWindowRef owner, std::string_view text);
void DebugMessage(std::string_view text);
void DebugMessageOwner(TWindowRef owner, std::string_view text);
void TraceIf(bool flag, std::string_view text);

}  // namespace valdoran
