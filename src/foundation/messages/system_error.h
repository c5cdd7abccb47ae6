#pragma once
// Texts of failed system calls: the system error number (errno) and the
// system's message for it, as "code blank text".
//
// The message keeps the line break (CR LF) that ends every system message;
// a code the system does not know has an empty message, so its text is the
// code and a blank.

#include <string>
#include <string_view>

namespace valdoran {

struct TSystemErrorText {
    int code = 0;
    std::string text;  // SystemErrorText(code)
};

int GetLastErrorCode();
// At most 250 characters, Windows-1252.
std::string SystemErrorMessage(int code);
// Empty for 0; else the code in decimal, a blank and SystemErrorMessage(code).
std::string SystemErrorText(int code);
TSystemErrorText GetSystemErrorText();

// When the last error code is not 0: text + ": " + its SystemErrorText (cut
// to 255), shown by ErrorBoxOrStatus captioned "Systemfehlermeldung" while
// ShowSystemErrors is on. The code is read before anything else happens.
void CheckSystemError(std::string_view text);
void ReportLastError(bool flag, std::string_view text);
// As CheckSystemError, captioned "Systemfehler", whatever ShowSystemErrors says.
void ReportSystemErrorBox(bool flag, std::string_view text);

}  // namespace valdoran
