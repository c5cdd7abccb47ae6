#pragma once
// What the program learns about its desktop at start-up (system version,
// screen size, dialog units, scroll-bar metrics, the area being drawn),
// the names of platforms and control versions for the system information,
// help calls, mouse message decoding, window centring and device
// resolution.
//
// Hooks: HelpContextHook shows the help topic of a context number and
// reports whether there was one; until the window program installs it,
// every topic is missing. HelpSystemHook is the help system that shows and
// closes help files; until the window program installs its help viewer,
// nothing is shown.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/drawing/geometry.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

struct TEnvironment {
    TReal6 WindowsVersion;  // major + minor / 100
    std::uint32_t WindowsPlatform = 2;
    std::uint16_t DialogBaseUnitX = 8;
    std::uint16_t DialogBaseUnitY = 16;
    TReal6 DialogScaleX;  // 1.3 below version 3.2, else 1.0
    TReal6 DialogScaleY;
    std::int16_t ScreenWidth = 1024;
    std::int16_t ScreenHeight = 768;
    std::uint16_t HalfScreenWidth = 512;
    std::uint16_t HalfScreenHeight = 384;
    std::uint16_t DrawAreaWidth = 1024;  // windows and the printer change it
    std::uint16_t DrawAreaHeight = 768;
    std::uint16_t DrawAreaLeft = 0;
    std::uint16_t DrawAreaTop = 0;
    std::uint16_t HalfDrawAreaWidth = 512;
    std::uint16_t HalfDrawAreaHeight = 384;
    std::uint16_t VScrollThumbQuarter = 4;
    std::uint16_t HScrollThumbQuarter = 4;
    std::uint16_t VScrollWidth = 16;
    std::uint16_t HScrollHeight = 16;
    // The locale of the locale-dependent routines: German (1031, primary
    // language 7, sublanguage 1).
    std::uint16_t localeId = 0;
    std::uint16_t primaryLanguage = 0;
    std::uint16_t subLanguage = 0;
};

inline constexpr std::uint16_t kGermanLocaleId = 1031;

inline constexpr int kScrollBarThickness = 15;

extern TEnvironment Environment;

// What the window program measures of the desktop.
struct TDesktopFacts {
    int screenWidth = 1024;  // client area of a full-screen window
    int screenHeight = 768;
    int dialogBaseUnitX = 8;
    int dialogBaseUnitY = 16;
    int vScrollThumb = 16;  // height of a vertical scroll-bar thumb
    int hScrollThumb = 16;
    int vScrollWidth = 16;
    int hScrollHeight = 16;
};

// The locale-dependent routines work German: the locale ids above and the
// German date and time conventions (the window program sets its own
// library's locale beside it).
void SetGermanLocale();

// The start-up: the German locale, system version, dialog units and scales, scroll-bar
// metrics, screen and draw area with their halves, and the palette.
void InitEnvironment(const TDesktopFacts& facts);

struct TSystemVersion {
    TReal6 version;
    std::uint32_t platform = 2;
    std::string text;  // "Version " + the version with 2 decimals + " Build " + the build
    std::string servicePackText;
};
// The kernel's release stands for the system version (major.minor, the
// patch level as the build); the platform is the NT family.
TSystemVersion GetWindowsVersion();

// The system the program runs on, for the system information (UTF-8).
struct TSystemDescription {
    std::string kernel;        // "Linux 6.8.0-45-generic x86_64" (uname)
    std::string distribution;  // "Ubuntu 24.04.1 LTS" (os-release); empty when unknown
};
TSystemDescription DescribeSystem();
// The distribution's name in the text of an os-release file: PRETTY_NAME,
// else NAME and VERSION; quotes and their escapes undone; empty without.
std::string OsReleaseName(std::string_view osRelease);

// Commands of the help system.
inline constexpr std::uint32_t HELP_QUIT = 2;
inline constexpr std::uint32_t kHelpContents = 3;
inline constexpr std::uint32_t HELP_KEY = 0x101;
// window: the handle of the calling window (0 for none); keyword: empty
// but for HELP_KEY.
extern std::function<void(std::uintptr_t window, const std::string& file, std::uint32_t command,
                          const std::string& keyword)>
    HelpSystemHook;
void ShowHelpKeyword(std::uintptr_t window, std::string_view file, std::string_view keyword);
void ShowHelpFile(std::uintptr_t window, std::string_view file);
void CloseHelpFile(std::uintptr_t window, std::string_view file);
// The file of the last help call, kept here so that it outlives the call.
const std::string& HelpFileName();

extern std::function<bool(int context)> HelpContextHook;
// For a context above 0: the topic, or "No help" when there is none.
void ShowHelpContext(int context);
void ShowNoHelpNotice();

// Mouse messages: the key state and the packed position.
void GetMouseButtons(std::uint32_t keyState, bool& left, bool& right);
void GetMouseButtons3(std::uint32_t keyState, bool& left, bool& right, bool& middle);
void GetMousePos(std::uint32_t position, int& x, int& y);

// The top left corner that centres a window of the size in the area (the
// parent's client rectangle, or the screen); never negative.
TPoint CentreOffsets(const TRect* parentClient, int width, int height);
// group x 16 + number: the name under which a library entry is looked up
// by number.
int ProcOrdinal(int group, int number);

// Pixels per millimetre of a device from its size in pixels and in
// millimetres. A device that reports 0 millimetres counts at the screen's
// resolution, so that nothing divides by zero.
struct TDeviceSize {
    int widthPixels = 0;
    int heightPixels = 0;
    int widthMm = 0;
    int heightMm = 0;
};
void GetPixelsPerMm(const TDeviceSize& device, TReal6& x, TReal6& y);
// Millimetres into pixels and back at a resolution; a resolution of 0
// gives 0 instead of dividing by it.
int MmToPixels(Extended mm, Extended pixelsPerMm);
TReal6 PixelsToMm(int pixels, Extended pixelsPerMm);

}  // namespace valdoran
