/*
 * Lets a window edit a text file in its client area and keeps the memo and file name of each
 * window in one shared map. A command picks the file by dialog or uses a fixed path;
 * OpenTextFileInWindow then enters the view, records the pair and loads the memo. Saving and the
 * view's cleanup find the pair again by window. The memo's modified flag, cleared after loading
 * and after a successful save, decides whether leaving the view asks to save.
 */
#include "ui/mainwindow/commands/text_file_edit_commands.h"

#include <QPointer>
#include <map>

#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/text/short_string.h"
#include "ui/framework/dialogs/dialog_memo.h"
#include "ui/framework/dialogs/memo_files.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "foundation/files/path_map.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdEditTextFile = 911;
constexpr TCommandCode kCmdSpeichern = 881;
constexpr TCommandCode kCmdEditFontInfo = 957;
constexpr TCommandCode kCmdEditScreenplay = 982;
constexpr TCommandCode kCmdEditZbxIni = 954;
constexpr std::uint16_t kMenuTextFile = 235;
constexpr std::uint16_t kMenuDosText = 225;

struct TEditedText {
    // The QPointer turns null when Qt destroys the memo with its parent, so an entry can outlast
    // its editor.
    QPointer<tdlgmemo> memo;  // a child of the window's client area (gone with it)
    std::string file;
};

std::map<TACW*, TEditedText>& Edited() {
    static std::map<TACW*, TEditedText> edited;
    return edited;
}

// The program's current text file: the last one chosen.
std::string& CurrentTextFile() {
    static std::string name;
    return name;
}

// A failed write leaves the modified flag set, so leaving the view still asks about the text.
void SaveEdited(TEditedText& e) {
    if (!e.memo) return;
    bool ok = false;
    SaveMemoToFile(e.file, e.memo, ok);
    if (ok) e.memo->document()->setModified(false);
}

}  // namespace

std::string DosResourceFolder = "DOSULVAR\\";

std::string& ScreenplayFile() {
    static std::string name;
    return name;
}

void OpenTextFileInWindow(TACW& window, std::uint16_t viewType, std::uint16_t menu,
                          const std::string& caption, const std::string& file) {
    if (!FileExists(file)) {
        ShowFileMissing(file);
        return;
    }
    EnterView(window, &window, viewType, menu, caption);
    window.SetCaption(caption + " " + ShownPath(file));
    // Looked up after EnterView: LeaveTextFileView erases this entry, and a reference taken before
    // such a cleanup would dangle.
    TEditedText& e = Edited()[&window];
    e.file = file;
    tdlgmemo* memo = e.memo.data();
    CreateClientMemo(window.ClientWidget(), 0, nullptr, memo, false, false, true);
    e.memo = memo;
    bool ok = false;
    LoadMemoFromFile(file, e.memo, ok);
    // Loading is not an edit: without this reset, leaving an untouched file could ask to save it.
    e.memo->document()->setModified(false);
    e.memo->show();
    e.memo->setFocus();
}

void EditTextFileInWindow(TACW& window, const std::string& caption, const std::string& ext,
                          std::string& fileName, std::uint16_t menu) {
    // The dialog works on a copy, so cancelling leaves fileName and the current text file as they
    // were.
    std::string name = fileName;
    if (!AskOpenFileName(window.Ref(), "Text-File", "Edit Text-File", ClipText(ext, 10), name))
        return;
    fileName = name;
    CurrentTextFile() = name;
    OpenTextFileInWindow(window, kViewTextFileEdit, menu, caption, name);
}

namespace {

void LeaveTextFileView(TACW& window) {
    const auto it = Edited().find(&window);
    if (it == Edited().end()) return;
    TEditedText& e = it->second;
    if (e.memo && e.memo->document()->isModified() &&
        AskYesNoOwner(window.Ref(), e.file + " Speichern?"))
        SaveEdited(e);
    // Deleting null is allowed, which covers a memo Qt has already destroyed.
    delete e.memo.data();
    Edited().erase(it);
}

}  // namespace

// Can be nullptr although EditedTextFile still gives a name, when the memo is gone but its entry
// remains.
tdlgmemo* EditedTextMemo(TACW& window) {
    const auto it = Edited().find(&window);
    return it == Edited().end() ? nullptr : it->second.memo;
}

std::string EditedTextFile(TACW& window) {
    const auto it = Edited().find(&window);
    return it == Edited().end() ? std::string() : it->second.file;
}

void RegisterTextFileEditCommands(TCommandRegistry& r) {
    Edited().clear();
    for (TDispatcher d : {TDispatcher::Main, TDispatcher::Child}) {
        r.Register(d, kCmdEditTextFile, [](TACW& window, TCommandCode) {
            EditTextFileInWindow(window, "Edit Text file", ".txt", CurrentTextFile(),
                                 kMenuTextFile);
        });
        const TCommandHandler* found = r.Find(d, kCmdSpeichern);
        // Copied before the next Register call, because that call puts a new handler under the
        // same code.
        const TCommandHandler earlier = found ? *found : TCommandHandler();
        r.Register(d, kCmdSpeichern, [earlier](TACW& window, TCommandCode code) {
            const auto it = Edited().find(&window);
            // Without a live memo the command falls through to the earlier handler, as in other
            // views.
            if (window.viewType == kViewTextFileEdit && it != Edited().end() && it->second.memo) {
                SaveEdited(it->second);
            } else if (earlier) {
                earlier(window, code);
            }
        });
    }
    r.Register(TDispatcher::Child, kCmdEditFontInfo, [](TACW& window, TCommandCode) {
        // A local name makes the dialog start in this folder on each run; the choice still becomes
        // the current text file, where 911 starts next.
        std::string name = DosResourceFolder + "fontinfo\\";
        EditTextFileInWindow(window, "Edit Font-Info file", ".*", name, kMenuDosText);
    });
    r.Register(TDispatcher::Child, kCmdEditScreenplay, [](TACW& window, TCommandCode) {
        EditTextFileInWindow(window, "Edit Textfile", ".txt", ScreenplayFile(), kMenuTextFile);
    });
    r.Register(TDispatcher::Child, kCmdEditZbxIni, [](TACW& window, TCommandCode) {
        const std::string file = DosResourceFolder + "ZBX3000.INI";
        // The path is fixed and no dialog runs, so the current text file stays unchanged.
        OpenTextFileInWindow(window, kViewTextFileEdit, kMenuDosText, file, file);
    });
    RegisterViewCleanup(kViewTextFileEdit,
                        [](TACW& window, std::uint16_t) { LeaveTextFileView(window); });
}

}  // namespace valdoran
