#pragma once
// Help pages by help id, a user program's help texts, the folder view and
// web pages (opened as documents through the desktop's launcher with an
// argument vector, never through a shell).
//
// A help id's page is the first of "help/<id>.htm", "help/<id>.html",
// "help/<id>.txt" and "help/dlg<id>.txt" below the program's folder that
// exists, else the program's own page of the id, which it carries built in
// (so a program folder without a help folder still has its pages); the help
// viewer shows it. Without a page the program's help file opens at its
// contents; without that ShowHelpId gives false and its caller
// ("Kontexthilfe F1") names the missing page.

#include <cstdint>
#include <string>
#include <string_view>

namespace valdoran {

class TACW;

struct THelpState {
    int currentId = 0;
    int lastShownId = 0;
    bool userProgramMode = false;
    std::string userProgramBase;  // the user program's project path without extension
};
THelpState& HelpState();

// Where the program's own pages are built in: "<folder><id>.htm".
inline constexpr const char* kBuiltInHelpFolder = ":/help/";

// The page file of a help id below the folder, else the built-in page;
// empty when there is none.
std::string HelpPageFile(int id, const std::string& folder = "");
// Which file a user program's help n shows: base.HLP, else (n appended to
// the base when n is not 0) base.RTF, else base.TXT; empty when none exists.
std::string UserProgramHelpFile(const std::string& base, int n);

// Shows the help of the id; true when a page or the help file was shown.
bool ShowHelpId(int id);
// Only with the switch on and 0 < id < 1000.
bool ShowHelpIdIf(bool on, int id);
// The help step of a window: its help id, which becomes the last id shown.
bool ShowWindowHelpId(TACW& window, bool on);

// The folder in the file manager and a web address in the browser; false
// (with a message) when the launcher could not be started.
bool OpenExplorer(const std::string& path);
bool OpenWebPage(const std::string& address);

// User-program mode on and off.
void initanwendprogramm(const std::string& userProgramBase);
void EndAnwendprogramm();

// HelpContextHook: F1 and "Kontexthilfe F1" open the page of the window's id.
void InstallHelpService();

}  // namespace valdoran
