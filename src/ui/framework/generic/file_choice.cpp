/*
 * Asks the user for a file name through the platform's dialog and repeats the question until the
 * answer fits or the user cancels. A suffix list becomes a TSuffixFilter, which supplies both the
 * patterns shown in the dialog and the check of the chosen name. AskFileName does this work; the
 * open, save, fixed-name and folder variants choose its flags or test its result further. Names
 * change form on the way: the stored Windows form goes through MapPath into the dialog, and the
 * answer comes back through WindowsPathOf. AskFileName writes the caller's variable only after a
 * choice has passed the checks.
 */
#include "ui/framework/generic/file_choice.h"

#include <algorithm>
#include <cctype>

#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "foundation/text/strings.h"
#include "platform/file_dialogs.h"
#include "platform/window.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/file_search_dialog.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/generic/working_folder.h"

namespace valdoran {

namespace {

// The separator goes in front of a part only once there is text before it, so none stands at
// either end.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

// The extension of the name part (after its last "."), empty without one.
std::string NameExtension(std::string_view path) {
    // The folder part is cut off first so that a dot in a folder name does not count:
    // "C:\A.B\PLAN" has no extension, while "PLAN.OLD.BMP" gives "BMP".
    const std::string name = GetFileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

// Splits the list at ";" and brings the parts into the upper-case form that AskFileName compares
// with: ".bmp; .dbm" gives "*.BMP" and "*.DBM". Empty parts are dropped; when none is left,
// AcceptsAll holds and no suffix is checked. Suffixes must be given with their dot, because
// AskFileName cuts two characters off an entry to get the bare extension.
TSuffixFilter ParseSuffixList(std::string_view description, std::string_view suffixList) {
    TSuffixFilter f;
    std::string list = UpperCaseStr(suffixList);
    if (!list.empty() && list.front() != '*') list = "*" + list;
    std::size_t start = 0;
    while (!list.empty() && start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string part = list.substr(start, end - start);
        TrimStr(part);
        part = ClipText(part, 10);
        if (!part.empty()) {
            if (part.front() != '*') part = "*" + part;
            f.entries.push_back(ClipText(UpperCaseStr(part), 20));
        }
        // After the last part this is list.size() + 1, which ends the loop.
        start = end + 1;
    }
    f.text =
        std::string(description) + "(" + Joined(f.entries, ",") + ")|" + Joined(f.entries, ";");
    return f;
}

std::string TSuffixFilter::DialogFilter() const {
    const std::string label = text.substr(0, text.find('|'));
    if (AcceptsAll()) return label + " (*)";
    std::vector<std::string> patterns = entries;
    // Adds the lower-case twin of a pattern, so that files are also shown where the dialog matches
    // letter case exactly: "*.BMP" is joined by "*.bmp". A pattern without letters has no twin and
    // is not listed twice.
    for (const std::string& e : entries) {
        std::string lower = e;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower != e) patterns.push_back(lower);
    }
    return Utf8(label) + " (" + Joined(patterns, " ") + ")";
}

bool AskFileName(TWindowRef owner, std::string_view description, std::string_view title,
                 std::string_view suffixList, std::string& fileName, bool open, bool mustExist,
                 bool createPrompt) {
    const TWorkingFolderKept folder;
    const TSuffixFilter filter =
        ParseSuffixList(TranslateUiText(ClipText(description, 80)), ClipText(suffixList, 80));
    TFileDialogRequest request;
    request.open = open;
    request.caption = Utf8(TranslateUiText(ClipText(title, 80)));
    request.filter = filter.DialogFilter();
    request.mustExist = mustExist;
    request.createPrompt = createPrompt;
    request.overwritePrompt = !open;
    // Only a single suffix can serve as the default; with several there is no telling which one is
    // meant. "*.BMP" gives "BMP".
    if (filter.entries.size() == 1 && !filter.AcceptsAll())
        request.defaultExt = filter.entries.front().substr(2);
    std::string start = fileName;
    // A refused name becomes the start name of the next round, so the user can correct it instead
    // of beginning again. Cancel or an empty answer is the way out without a choice, and fileName
    // is still untouched then.
    while (true) {
        request.startName = start.empty() ? std::string() : MapPath(start);
        const auto chosen = FileDialogs().Choose(static_cast<TWindow*>(owner), request);
        if (!chosen || chosen->empty()) return false;
        std::string name = WindowsPathOf(*chosen);
        if (!filter.AcceptsAll()) {
            std::string ext = NameExtension(name);
            // The suffix is added here as well, whether or not the dialog used defaultExt: "PLAN"
            // becomes "PLAN.BMP". With several suffixes nothing is added, the pattern becomes "*."
            // and the name is refused below.
            if (filter.entries.size() == 1 && ext.empty()) {
                ext = filter.entries.front().substr(2);
                name += "." + ext;
            }
            // Upper case matches the form of the entries, so "plan.bmp" passes for "*.BMP".
            const std::string pattern = "*." + UpperCaseStr(ext);
            const bool allowed =
                ext == "*" || std::find(filter.entries.begin(), filter.entries.end(), pattern) !=
                                  filter.entries.end();
            if (!allowed) {
                ShowErrorBoxCaptioned(owner, pattern,
                                      "\"" + ShownPath(name) + "\":Es sind nur Dateien mit den Suffixen " +
                                          Joined(filter.entries, ",") + " wählbar"_cp);
                start = name;
                continue;
            }
        }
        // The dialog's own option, checked again here: whatever dialog
        // answered, a missing file never comes back where one must exist.
        if (mustExist && !FileExists(name)) {
            ShowErrorBoxCaptioned(owner, Cp1252(request.caption),
                                  "\"" + ShownPath(name) + "\":Datei nicht gefunden");
            start = name;
            continue;
        }
        fileName = ClipText(name, 255);
        return true;
    }
}

bool AskOpenFileName(TWindowRef owner, std::string_view description, std::string_view title,
                     std::string_view suffixList, std::string& fileName) {
    return AskFileName(owner, description, title, suffixList, fileName, true, true, false);
}

bool AskSaveFileName(TWindowRef owner, std::string_view description, std::string_view title,
                     std::string_view suffixList, std::string& fileName) {
    // Both questions are on when saving: createPrompt for a new name, and the overwritePrompt that
    // AskFileName derives from open being false.
    return AskFileName(owner, description, title, suffixList, fileName, false, false, true);
}

bool AskOpenFileNameForm(TWindow& owner, std::string_view description, std::string_view title,
                         std::string_view suffixList, std::string& fileName) {
    return AskOpenFileName(owner.Ref(), description, title, suffixList, fileName);
}

bool AskSaveFileNameForm(TWindow& owner, std::string_view description, std::string_view title,
                         std::string_view suffixList, std::string& fileName) {
    return AskSaveFileName(owner.Ref(), description, title, suffixList, fileName);
}

bool AskBitmapFileName(TWindowRef owner, int searchKind, std::string_view caption,
                       std::string& fileName) {
    // The typed name of kind 0 is taken without a check of suffix or existence, unlike kind 1,
    // which goes through AskFileName.
    switch (searchKind) {
        case 0: {
            // Typed as this machine's path, kept in the stored form.
            std::string typed = ShownPath(fileName);
            if (!AskTextInput(owner, caption, "Bitmap", 0, 255, typed)) return false;
            fileName = ClipText(StoredPath(typed), 255);
            return true;
        }
        case 1:
            return AskOpenFileName(owner, "Bitmap", caption, ".BMP;.DBM", fileName);
        case 2:
            return AskProjectFile(owner, {}, false, caption, "Bitmap", "C:\\", ".BMP;.DBM",
                                  fileName);
        default:
            return false;
    }
}

// Compares only the name part, ignoring letter case, so the file may lie in any folder.
// requiredName should have at most 12 characters, since it is cut to that length before the
// comparison. The choice is kept in a local copy: a wrong file is the start of the next round but
// never reaches the caller.
bool AskFileNameFixed(TWindowRef owner, std::string_view description, std::string_view title,
                      std::string_view requiredName, std::string_view suffixList,
                      std::string& fileName) {
    const std::string required = UpperCaseStr(ClipText(requiredName, 12));
    std::string chosen = fileName;
    while (AskOpenFileName(owner, description, title, suffixList, chosen)) {
        if (UpperCaseStr(GetFileName(chosen)) == required) {
            fileName = chosen;
            return true;
        }
        ShowMessageText("Dateiname unzulässig:"_cp + ShownPath(chosen) +
                        " richtig:" + std::string(requiredName));
    }
    return false;
}

bool AskAnyFileDir(TWindowRef owner, std::string_view description, std::string_view caption,
                   std::string& path) {
    // The pattern "*.*" switches the suffix check off, but the file must exist. The full name
    // stays in the local copy, so path receives nothing but the folder.
    std::string chosen = path;
    if (!AskFileName(owner, description,
                     ClipText(caption, 80) + " !!Beliebige Datei auswählen!!"_cp, "*.*", chosen,
                     true, true, false))
        return false;
    path = GetFileDirNoSlash(chosen);
    return true;
}

}  // namespace valdoran
