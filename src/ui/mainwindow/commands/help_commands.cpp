/*
 * Turns help ids, paths and web addresses into something shown on the screen. ShowHelpId is the
 * centre: the F1 hook calls it directly, windows reach it through ShowWindowHelpId and
 * ShowHelpIdIf, and its result tells the caller whether anything was found. One shared THelpState
 * chooses between the program's own pages and a user program's texts, so initanwendprogramm has to
 * set mode and base before such a text can be looked up.
 */
#include "ui/mainwindow/commands/help_commands.h"

#include <QFile>
#include <filesystem>

#include "foundation/drawing/environment.h"
#include "foundation/files/files.h"
#include "foundation/system/program_launch.h"
#include "foundation/text/text_hooks.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/program/start_state.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

// An empty name, a folder of that name and a file system error all count as absent; the error_code
// overload reports an error instead of throwing.
bool Exists(const std::string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

void ShowPage(const std::string& file) {
    if (HelpSystemHook) HelpSystemHook(0, file, kHelpContents, "");
}

}  // namespace

THelpState& HelpState() {
    static THelpState state;
    return state;
}

std::string HelpPageFile(int id, const std::string& folder) {
    // An empty folder leaves the relative "help/", so the search then starts from the current
    // working directory.
    const std::string base = (folder.empty() ? std::string() : folder + "/") + "help/";
    for (const std::string& name : {base + std::to_string(id) + ".htm", base + std::to_string(id) + ".html",
                                    base + std::to_string(id) + ".txt", base + "dlg" + std::to_string(id) + ".txt"})
        if (Exists(name)) return name;
    // A path beginning with ":/" lies in Qt's resources, which std::filesystem cannot see; hence
    // QFile for this one test.
    const std::string builtIn = kBuiltInHelpFolder + std::to_string(id) + ".htm";
    if (QFile::exists(QString::fromStdString(builtIn))) return builtIn;
    return {};
}

std::string UserProgramHelpFile(const std::string& baseIn, int n) {
    // The .HLP test leaves n out, so one such file serves all numbers. Without it, base "P" and n
    // 3 lead to P3.RTF, then P3.TXT.
    if (Exists(baseIn + ".HLP")) return baseIn + ".HLP";
    const std::string base = n != 0 ? baseIn + std::to_string(n) : baseIn;
    if (Exists(base + ".RTF")) return base + ".RTF";
    if (Exists(base + ".TXT")) return base + ".TXT";
    return {};
}

bool ShowHelpId(int id) {
    THelpState& h = HelpState();
    h.currentId = id;
    ShowStatusMessage("Hilfeid:" + std::to_string(id));
    if (h.userProgramMode) {
        // Id 1 becomes n 0 and 601..615 become 1..15, so id 603 looks for text 3. Any other id
        // keeps -1 and shows nothing.
        int n = -1;
        if (id == 1) n = 0;
        else if (id >= 601 && id <= 615) n = id - 600;
        if (n < 0) return false;
        const std::string file = UserProgramHelpFile(h.userProgramBase, n);
        if (file.empty()) return false;
        ShowPage(file);
        return true;
    }
    if (id == 0) return false;
    if (id >= 1 && id <= 999) {
        const std::string page = HelpPageFile(id);
        if (!page.empty()) {
            ShowPage(page);
            return true;
        }
    }
    // Ids outside 1..999 come here without a page search, the others when theirs found nothing.
    if (ProgramStart.helpFilePresent || Exists(ProgramStart.helpFile)) {
        ShowHelpFile(0, ProgramStart.helpFile);
        return true;
    }
    return false;  // the caller names the missing page
}

bool ShowHelpIdIf(bool on, int id) {
    if (!on || id <= 0 || id >= 1000) return false;
    return ShowHelpId(id);
}

bool ShowWindowHelpId(TACW& window, bool on) {
    const bool shown = ShowHelpIdIf(on, window.helpId);
    // Recorded even when nothing was shown, for instance with the switch off.
    HelpState().lastShownId = window.helpId;
    return shown;
}

bool OpenExplorer(const std::string& path) {
    bool ok = false;
    int code = 0;
    OpenDocument(path, ok, code);
    if (!ok) ShowFehlerMeldung("Datei nicht vorhanden:" + path);
    return ok;
}

bool OpenWebPage(const std::string& address) {
    bool ok = false;
    int code = 0;
    OpenDocument(address, ok, code);
    if (!ok) ShowFehlerMeldung("Browser not loaded:" + DocumentLauncher());
    return ok;
}

void initanwendprogramm(const std::string& userProgramBase) {
    HelpState().userProgramMode = true;
    HelpState().userProgramBase = userProgramBase;
}

void EndAnwendprogramm() {
    HelpState().userProgramMode = false;
    HelpState().userProgramBase.clear();
}

void InstallHelpService() {
    HelpContextHook = [](int context) { return ShowHelpId(context); };
}

}  // namespace valdoran
