/*
 * Turns errno into a line of text and shows it through the message service. Each reporting call
 * reads the code before it builds strings, since later library calls may overwrite it. Nothing
 * here clears errno, so a check belongs right after the call that may have failed.
 */
#include "foundation/messages/system_error.h"

#include <cerrno>
#include <cstring>

#include "foundation/text/cp1252.h"
#include "foundation/messages/messages.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {

constexpr std::size_t kMessageCap = 250;

std::string ErrorLine(int code, std::string_view text) {
    // The caller's text has priority: one of 250 characters leaves five, enough for ": " and the
    // first three characters of the error.
    return ClipText(std::string(ClipText(text, kMaxShortStr)) + ": " + SystemErrorText(code),
                    kMaxShortStr);
}

}  // namespace

int GetLastErrorCode() {
    return errno;
}

std::string SystemErrorMessage(int code) {
    // strerrordesc_np knows only the codes of the system's own table.
    const char* desc = code > 0 ? strerrordesc_np(code) : nullptr;
    if (!desc) return {};
    // The line break is added before the cut, so a description of more than 248 characters loses
    // part or all of it.
    return ClipText(Cp1252(desc) + "\r\n", kMessageCap);
}

std::string SystemErrorText(int code) {
    if (code == 0) return {};
    // On Linux, code 2 gives "2 No such file or directory" and the line break.
    return std::to_string(code) + " " + SystemErrorMessage(code);
}

TSystemErrorText GetSystemErrorText() {
    const int code = GetLastErrorCode();
    return {code, SystemErrorText(code)};
}

void CheckSystemError(std::string_view text) {
    const int code = GetLastErrorCode();
    if (code == 0) return;
    const std::string line = ErrorLine(code, text);
    if (ShowSystemErrors) ErrorBoxOrStatus(nullptr, "Systemfehlermeldung", line);
}

void ReportLastError(bool flag, std::string_view text) {
    if (flag) CheckSystemError(text);
}

void ReportSystemErrorBox(bool flag, std::string_view text) {
    if (!flag) return;
    const int code = GetLastErrorCode();
    if (code == 0) return;
    ErrorBoxOrStatus(nullptr, "Systemfehler", ErrorLine(code, text));
}

}  // namespace valdoran
