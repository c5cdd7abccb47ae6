/*
 * Sends masked, shortened texts to a dialog, a trace file or both, as TraceMode selects. The debug
 * calls and TraceIf lead to WriteTraceText, and WriteTraceLine opens the file on first use. The
 * file handle is shared without a lock, and file failures are thrown as RunTimeIOError.
 */
#include "foundation/messages/trace.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "foundation/files/io_error.h"
#include "foundation/messages/messages.h"
#include "foundation/text/secret_mask.h"
#include "foundation/text/short_string.h"

namespace valdoran {

std::uint8_t TraceMode = 0;
std::uint8_t DebugMessagesOn = 0;

namespace {

std::FILE* traceFile = nullptr;

[[noreturn]] void Fail(const char* step) {
    // Read first, because building the message string may change errno.
    const int code = errno;
    throw RunTimeIOError(code, std::string(kTraceFileName) + ": " + step);
}

}  // namespace

bool TraceFileOpen() {
    return traceFile != nullptr;
}

void OpenTraceFile() {
    // Opened before the old handle is closed, so a failed open leaves the running trace usable.
    std::FILE* f = std::fopen(kTraceFileName, "wb");
    if (!f) Fail("cannot be created");
    if (traceFile) std::fclose(traceFile);  // a second open starts the file again
    traceFile = f;
}

void CloseTraceFile() {
    if (!traceFile) return;
    std::FILE* f = traceFile;
    // Cleared before closing: the stream is gone even when fclose fails and must not be used
    // again.
    traceFile = nullptr;
    if (std::fclose(f) != 0) Fail("cannot be closed");
}

void WriteTraceLine(std::string_view text) {
    if (!traceFile) OpenTraceFile();
    // Masking comes before the cut, which could otherwise split a secret.
    const std::string line = ClipText(MaskSecrets(text), kMaxShortStr) + "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), traceFile) != line.size()) Fail("write failed");
    // Flushed line by line, so earlier lines survive a crash of the program.
    if (std::fflush(traceFile) != 0) Fail("flush failed");
}

void WriteTraceText(TWindowRef /*owner*/, std::string_view text) {
    const std::string t = ClipText(MaskSecrets(text), kMaxShortStr);
    // The dialog whatever the silent and style flags say.
    if (TraceMode < 2) MessageBoxes().MessageDialog(TMessageDlgKind::Information, t);
    // Mode 0 gives the dialog only, 1 both, 2 and above the file only.
    if (TraceMode > 0) WriteTraceLine(t);
}

void DebugMessage(std::string_view text) {
    DebugMessageOwner(nullptr, text);
}

void DebugMessageOwner(TWindowRef owner, std::string_view text) {
    if (DebugMessagesOn) WriteTraceText(owner, text);
}

void TraceIf(bool flag, std::string_view text) {
    if (flag) WriteTraceText(nullptr, text);
}

}  // namespace valdoran
