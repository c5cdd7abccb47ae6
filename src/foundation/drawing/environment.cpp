/*
 * Collects what the program learns about its desktop into the one global Environment, and adds
 * stateless helpers for mouse messages, centring and device resolution. InitEnvironment sets the
 * locale, then copies the kernel-derived version and the measured facts into Environment, from
 * where CentreOffsets later takes the screen size. Help files go through CallHelpSystem to
 * HelpSystemHook, context numbers straight to HelpContextHook, and either hook may be empty.
 * DescribeSystem stands apart from Environment and asks the system anew at each call.
 */
#include "foundation/drawing/environment.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "foundation/drawing/canvas.h"
#include "foundation/drawing/palette.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_helpers.h"
#include "foundation/numbers/real_text.h"
#include "foundation/time/date_locale.h"

namespace valdoran {

TEnvironment Environment;
std::function<bool(int)> HelpContextHook;
std::function<void(std::uintptr_t, const std::string&, std::uint32_t, const std::string&)>
    HelpSystemHook;

namespace {

constexpr Extended kMmPerInch = 25.4L;

// HelpFileName returns a reference to this string, so the next help call changes the text behind a
// reference taken earlier.
std::string HelpFileBuffer;

void CallHelpSystem(std::uintptr_t window, std::string_view file, std::uint32_t command,
                    std::string_view keyword) {
    // Stored before the hook runs and also without a hook, so HelpFileName names this file even
    // from inside the hook.
    HelpFileBuffer.assign(file);
    if (HelpSystemHook) HelpSystemHook(window, HelpFileBuffer, command, std::string(keyword));
}

// The signed screen sizes and the unsigned draw-area sizes take the same signed 16-bit step, so
// equal sizes give equal halves. The remainder is dropped: 767 gives 383.
std::uint16_t Half(int v) {
    return std::uint16_t(std::int16_t(v) / 2);
}

}  // namespace

// Release "6.8.0-45-generic" gives version 6.08 and build 0. Dividing the minor number by 100
// keeps 6.1 (6.01) and 6.10 (6.10) apart.
TSystemVersion GetWindowsVersion() {
    TSystemVersion v;
    int major = 0, minor = 0, build = 0;
    utsname name{};
    // sscanf stops at the first part it can't read and leaves the remaining numbers at 0; a failed
    // uname leaves all three at 0.
    if (uname(&name) == 0) std::sscanf(name.release, "%d.%d.%d", &major, &minor, &build);
    v.version = TReal6::From(major + Extended(minor) / 100);
    v.platform = 2;
    v.text = "Version " + RealToStrFmt(v.version, 1, 2) + " Build " + std::to_string(build);
    return v;
}

// 1031 is 1 x 1024 + 7, the sublanguage above the primary language, so the three ids must change
// together. The date and time conventions live outside Environment and are replaced here too.
void SetGermanLocale() {
    Environment.localeId = kGermanLocaleId;
    Environment.primaryLanguage = 7;
    Environment.subLanguage = 1;
    SystemDateTimeLocale() = GermanDateTimeLocale();
}

void InitEnvironment(const TDesktopFacts& facts) {
    SetGermanLocale();
    TEnvironment& e = Environment;
    const TSystemVersion version = GetWindowsVersion();
    e.WindowsVersion = version.version;
    e.WindowsPlatform = version.platform;
    e.DialogBaseUnitX = std::uint16_t(facts.dialogBaseUnitX);
    e.DialogBaseUnitY = std::uint16_t(facts.dialogBaseUnitY);
    // Kernel 6.8 counts as 6.08 and gets 1.0; kernel 3.10 counts as 3.10 and gets 1.3, as does
    // version 0 after a failed uname.
    const Extended scale = Extended(e.WindowsVersion) < 3.2L ? 1.3L : 1.0L;
    e.DialogScaleX = TReal6::From(scale);
    e.DialogScaleY = TReal6::From(scale);
    e.VScrollThumbQuarter = std::uint16_t(facts.vScrollThumb / 4);
    e.HScrollThumbQuarter = std::uint16_t(facts.hScrollThumb / 4);
    e.VScrollWidth = std::uint16_t(facts.vScrollWidth);
    e.HScrollHeight = std::uint16_t(facts.hScrollHeight);
    e.ScreenWidth = std::int16_t(facts.screenWidth);
    e.ScreenHeight = std::int16_t(facts.screenHeight);
    e.HalfScreenWidth = Half(e.ScreenWidth);
    e.HalfScreenHeight = Half(e.ScreenHeight);
    // The draw area starts as the whole screen. It is read back from the screen fields, so these
    // must be set first.
    e.DrawAreaWidth = std::uint16_t(e.ScreenWidth);
    e.DrawAreaHeight = std::uint16_t(e.ScreenHeight);
    e.DrawAreaLeft = 0;
    e.DrawAreaTop = 0;
    e.HalfDrawAreaWidth = Half(e.DrawAreaWidth);
    e.HalfDrawAreaHeight = Half(e.DrawAreaHeight);
    InitPalette();
}

namespace {

// The value of an os-release line: unquoted, or in single or double quotes
// with "\" escaping the next character.
std::string OsReleaseValue(std::string_view raw) {
    if (raw.empty() || (raw.front() != '"' && raw.front() != '\'')) return std::string(raw);
    const char quote = raw.front();
    std::string value;
    // A missing closing quote isn't an error: the value then runs to the end of the line.
    for (std::size_t k = 1; k < raw.size() && raw[k] != quote; ++k) {
        // Only double quotes honour the backslash, so "a\"b" gives a"b, while single quotes keep
        // it as text. A backslash that ends the line is kept.
        if (raw[k] == '\\' && quote == '"' && k + 1 < raw.size()) ++k;
        value += raw[k];
    }
    return value;
}

}  // namespace

std::string OsReleaseName(std::string_view osRelease) {
    std::string pretty, name, version;
    std::size_t at = 0;
    while (at < osRelease.size()) {
        std::size_t end = osRelease.find('\n', at);
        if (end == std::string_view::npos) end = osRelease.size();
        std::string_view line = osRelease.substr(at, end - at);
        // Steps over the newline; after a last line without one it lands past the end, which ends
        // the loop.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        // The search for "=" comes first because an empty line has none, so front() is never asked
        // of an empty view.
        if (eq == std::string_view::npos || line.front() == '#') continue;
        const std::string_view key = line.substr(0, eq);
        const std::string value = OsReleaseValue(line.substr(eq + 1));
        // A key that occurs twice keeps its last value.
        if (key == "PRETTY_NAME") pretty = value;
        if (key == "NAME") name = value;
        if (key == "VERSION") version = value;
    }
    if (!pretty.empty()) return pretty;
    return version.empty() ? name : name + " " + version;
}

TSystemDescription DescribeSystem() {
    TSystemDescription d;
    utsname u{};
    if (uname(&u) == 0)
        d.kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
    // The file's place by the standard, with its fallback.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file, std::ios::binary);
        // Only the first file that opens counts: if it holds no name, the fallback isn't tried and
        // the distribution stays empty.
        if (!in) continue;
        std::string text;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        d.distribution = OsReleaseName(text);
        break;
    }
    return d;
}

void ShowHelpKeyword(std::uintptr_t window, std::string_view file, std::string_view keyword) {
    CallHelpSystem(window, file, HELP_KEY, keyword);
}

void ShowHelpFile(std::uintptr_t window, std::string_view file) {
    CallHelpSystem(window, file, kHelpContents, {});
}

void CloseHelpFile(std::uintptr_t window, std::string_view file) {
    CallHelpSystem(window, file, HELP_QUIT, {});
}

const std::string& HelpFileName() {
    return HelpFileBuffer;
}

void ShowHelpContext(int context) {
    if (context <= 0) return;
    // The hook is tested before the call because calling an empty std::function throws. A missing
    // hook and a hook that returns false lead to the same message.
    if (!HelpContextHook || !HelpContextHook(context)) InfoMessageBox("No help");
}

void ShowNoHelpNotice() {
    ShowMessageText("Zu diesem Thema ist keine Hilfe vorhanden");
}

void GetMouseButtons(std::uint32_t keyState, bool& left, bool& right) {
    left = keyState & 1;
    right = keyState & 2;
}

// The buttons are independent bits: key state 0x11 sets left and middle and clears right.
void GetMouseButtons3(std::uint32_t keyState, bool& left, bool& right, bool& middle) {
    GetMouseButtons(keyState, left, right);
    middle = keyState & 0x10;
}

// x is the low half and y the high half: 0x00500020 gives x 32 and y 80.
void GetMousePos(std::uint32_t position, int& x, int& y) {
    x = int(position & 0xFFFF);
    y = int(position >> 16 & 0xFFFF);
}

// Takes right and bottom as width and height, which holds for a client rectangle because it starts
// at 0, 0. A width of 300 on a 1024 screen gives 362; a window larger than the area gives 0.
TPoint CentreOffsets(const TRect* parentClient, int width, int height) {
    const TRect area = parentClient
                           ? *parentClient
                           : TRect{0, 0, Environment.ScreenWidth, Environment.ScreenHeight};
    return TPoint{std::max((area.right - width) / 2, 0), std::max((area.bottom - height) / 2, 0)};
}

// Group 2 with number 3 gives 35. Results stay distinct only while number is within 0..15.
int ProcOrdinal(int group, int number) {
    return group * 16 + number;
}

// Each axis falls back on its own, so a device may mix a measured and an assumed resolution. 2100
// pixels on 210 mm give 10.
void GetPixelsPerMm(const TDeviceSize& device, TReal6& x, TReal6& y) {
    const Extended screen = kScreenPixelsPerInch / kMmPerInch;
    x = TReal6::From(device.widthMm > 0 ? Extended(device.widthPixels) / device.widthMm : screen);
    y = TReal6::From(device.heightMm > 0 ? Extended(device.heightPixels) / device.heightMm
                                         : screen);
}

int MmToPixels(Extended mm, Extended pixelsPerMm) {
    // Written as a negation so that NaN is caught as well as zero and negative resolutions.
    if (!(pixelsPerMm > 0)) return 0;
    return RealToLong(mm * pixelsPerMm);
}

TReal6 PixelsToMm(int pixels, Extended pixelsPerMm) {
    if (!(pixelsPerMm > 0)) return TReal6();
    return TReal6::From(pixels / pixelsPerMm);
}

}  // namespace valdoran
