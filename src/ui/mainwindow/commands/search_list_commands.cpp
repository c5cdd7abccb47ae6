/*
 * Maintains a file of search strings with aliases and the block of parameters picked from it, and
 * matches that block against the settings store. Edits go straight to the file, after which the
 * text-line table is loaded again, so line n of the display stays record n - 1. Picked entries are
 * copied into the block, so later changes to the file do not reach them. ScanRegistry reads the
 * block, not the file, and writes its log into the same text-line table that displays the list.
 */
#include "ui/mainwindow/commands/search_list_commands.h"

#include <algorithm>

#include "engine/program/program_startup.h"
#include "foundation/dialogs/dialog_items.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/text_records.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/link/text_line_table.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/generic/standard_dialog.h"
#include "ui/mainwindow/commands/registry_commands.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdNeu = 111;
constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdShowSearchList = 802;
constexpr TCommandCode kCmdClearParams = 803;
constexpr TCommandCode kCmdEditParams = 804;
constexpr TCommandCode kCmdAddParam = 805;
constexpr TCommandCode kCmdDeleteFile = 806;
constexpr int kParamDialogId = 210;
constexpr int kParamDialogFields = 10;
constexpr int kEntryLength = 40;

std::string Upper(std::string s) {
    return UpperCaseStr(s);
}

void RepaintMain() {
    // Slot 0 may be empty; then there is nothing to repaint.
    if (TACW* main = WindowTable[0]) RepaintWindow(*main);
}

// The window showing the list, when one does: its lines follow the file.
void ReloadShownList(TACW& window) {
    bool ok = false;
    // The result is not needed: if the file cannot be opened, as after its deletion, the table is
    // empty and the range below becomes 1 to 10. With 12 records it is 1 to 22, ten lines beyond
    // the last entry.
    LoadSearchList(ok);
    if (window.viewType == kViewSearchList) SetLineRange(window, 1, TextLineTable().Count() + 10, 0);
    RepaintWindow(window);
    RepaintMain();
}

}  // namespace

std::string& SearchListFile() {
    // Handed out by reference so that the registration and the handlers can put the program folder
    // in front; until then the bare name means the current folder.
    static std::string name = "regsuchpar.txt";
    return name;
}

void LoadSearchList(bool& ok) {
    TTextLineTable& table = TextLineTable();
    // Cleared before the file is opened, so a failure leaves an empty table instead of the
    // previous lines.
    table.Clear();
    TRecordFile file;
    ok = OpenText80File(file, SearchListFile());
    if (!ok) return;
    TText80 record;
    // Stops at the table's capacity or at the first record that cannot be read; ok stays true in
    // both cases, since it speaks for the opening alone.
    for (std::size_t k = 0, n = file.RecordCount(); k < n && k < std::size_t(TTextLineTable::kCapacity); ++k) {
        if (!file.ReadRecord(k, &record)) break;
        table.Add(record.view());
    }
}

void ReadSearchEntry(int n, std::string& entry) {
    entry.clear();
    TRecordFile file;
    if (!OpenText80File(file, SearchListFile())) return;
    const std::size_t count = file.RecordCount();
    if (count == 0) return;
    // Pulls n into the file's range: with 5 records, -3 reads record 0 and 9 reads record 4. The
    // empty file is dealt with above because count - 1 would wrap around for 0. Callers that must
    // not get a neighbouring record have to check the range themselves.
    const std::size_t k = std::min<std::size_t>(std::size_t(std::max(n, 0)), count - 1);
    TText80 record;
    if (file.ReadRecord(k, &record)) entry = record.str();
}

void SplitSearchEntry(const std::string& entry, std::string& string, std::string& alias) {
    string = GetStrBeforeChar(entry, '\t');
    alias = GetStrAfterChar(entry, '\t');
}

bool SearchStringExists(const std::string& string) {
    TRecordFile file;
    if (!OpenText80File(file, SearchListFile())) return false;
    // Compares the part before the tab without regard to case; the alias plays no part. A record
    // that cannot be read ends the search with false.
    const std::string wanted = Upper(string);
    TText80 record;
    for (std::size_t k = 0, n = file.RecordCount(); k < n; ++k) {
        if (!file.ReadRecord(k, &record)) return false;
        std::string s, alias;
        SplitSearchEntry(record.str(), s, alias);
        if (Upper(s) == wanted) return true;
    }
    return false;
}

bool AppendSearchEntry(const std::string& entry) {
    TRecordFile file;
    if (!file.Open(SearchListFile(), sizeof(TText80), true)) return false;
    TText80 record;
    record.assign(entry);
    // Records count from 0, so the index equal to the record count is the place just behind the
    // last one.
    return file.WriteRecord(file.RecordCount(), &record);
}

bool WriteSearchEntry(int n, const std::string& entry) {
    TRecordFile file;
    // The sign is tested before n is cast, as a negative value would turn into a huge unsigned
    // one.
    if (n < 0 || !OpenText80File(file, SearchListFile())) return false;
    // Refuses n equal to the count too, because writing there would append instead of overwrite.
    if (std::size_t(n) >= file.RecordCount()) return false;
    TText80 record;
    record.assign(entry);
    return file.WriteRecord(std::size_t(n), &record);
}

TRegSearchParams& RegSearchParams() {
    static TRegSearchParams params;
    return params;
}

void ClearSearchParameters() {
    // Assigning a fresh block also empties the slots beyond count, which the parameter dialog
    // would otherwise still show.
    RegSearchParams() = TRegSearchParams{};
}

void AddSearchParameter(int line) {
    TRegSearchParams& p = RegSearchParams();
    if (line < 1 || p.count >= TRegSearchParams::kCapacity) return;
    TRecordFile file;
    if (!OpenText80File(file, SearchListFile()) || std::size_t(line - 1) >= file.RecordCount()) return;
    std::string entry, string, alias;
    ReadSearchEntry(line - 1, entry);
    SplitSearchEntry(entry, string, alias);
    // String and alias share the index; count is raised last and so names the next free slot.
    p.strings[std::size_t(p.count)] = string;
    p.aliases[std::size_t(p.count)] = alias;
    ++p.count;
}

bool AskSearchEntry(TACW& window, std::string& string, std::string& alias) {
    // Works on copies, so that cancelling the second question leaves the caller's string unchanged
    // as well.
    std::string s = string, a = alias;
    if (!AskTextInput(window.Ref(), "Suchstring", "Suchstring", 1, kEntryLength, s)) return false;
    if (!AskTextInput(window.Ref(), "Alias", "Alias", 0, kEntryLength, a)) return false;
    string = s;
    alias = a;
    return true;
}

void NewSearchEntry(TACW& window) {
    std::string string, alias;
    if (!AskSearchEntry(window, string, alias)) return;
    // Checked before writing, so a string that differs from an existing one just in case is turned
    // down, whatever its alias.
    if (SearchStringExists(string)) {
        ShowWindowMessage(window, "Suchstring schon vorhanden: " + string);
        return;
    }
    if (!AppendSearchEntry(string + "\t" + alias)) {
        ShowWindowError(window, "Datei nicht schreibbar: " + SearchListFile());
        return;
    }
    ReloadShownList(window);
}

void ChangeSearchEntry(TACW& window, int line) {
    if (line < 1) return;
    TRecordFile file;
    if (!OpenText80File(file, SearchListFile()) || std::size_t(line - 1) >= file.RecordCount()) return;
    // The file was opened for the range check alone. It is closed here because the read and the
    // write below each open it themselves.
    file.Close();
    std::string entry, string, alias;
    ReadSearchEntry(line - 1, entry);
    SplitSearchEntry(entry, string, alias);
    if (!AskSearchEntry(window, string, alias)) return;
    if (!WriteSearchEntry(line - 1, string + "\t" + alias)) {
        ShowWindowError(window, "Datei nicht schreibbar: " + SearchListFile());
        return;
    }
    ReloadShownList(window);
}

void DeleteSearchFile(TACW& window) {
    if (!AskJaNein(window, "Suchdatei löschen?"_cp)) return;
    bool existed = false;
    // Whether the file existed makes no difference: the reload finds none and empties the table
    // either way.
    DeleteFileIfExists(SearchListFile(), existed);
    ReloadShownList(window);
}

void EditSearchParameters(TACW& window) {
    TRegSearchParams& p = RegSearchParams();
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "Parameter eingeben";
    // Item 0 is the title, items 1 to 10 are the labels and 11 to 20 the inputs, so the input of
    // slot k is item 11 + k. The dialog covers the first ten of the 40 slots; the others and the
    // aliases stay as they are.
    for (int k = 0; k < kParamDialogFields; ++k) {
        TDlgItemRec& label = items[std::size_t(1 + k)];
        label.caption = "Text" + std::to_string(k + 1);
        label.cols = 10;
        TDlgItemRec& input = items[std::size_t(1 + kParamDialogFields + k)];
        input.kind = dkEdit;
        input.cols = 80;
        input.caption.assign(p.strings[std::size_t(k)]);
    }
    if (!ShowStandardDlg(window.Ref(), kParamDialogId, true, kParamDialogFields, items)) return;
    for (int k = 0; k < kParamDialogFields; ++k)
        p.strings[std::size_t(k)] = items[std::size_t(1 + kParamDialogFields + k)].caption.str();
    // The entries typed into fields beyond the count become part of the block.
    for (int k = kParamDialogFields; k > p.count; --k)
        if (!p.strings[std::size_t(k - 1)].empty()) {
            // Searches from the last field down to the count: with 2 parameters held and text
            // typed into fields 3 and 5, count becomes 5. Slot 4 stays empty, which ScanRegistry
            // skips. Count is not lowered when a field is emptied.
            p.count = k;
            break;
        }
}

void ShowSearchList(TACW& window) {
    bool ok = false;
    // Loaded before the view is entered, because the line range passed below comes from the
    // table's count.
    LoadSearchList(ok);
    EnterListView(window, kViewSearchList, "regsuchpar", TextLineTable().Count() + 10, 1, kMenuSearchList);
    RepaintWindow(window);
}

TRegScanResult ScanRegistry(int root, const std::string& errorPath, const std::function<bool()>& cancelled,
                            TSettingsStore& store) {
    TRegScanResult r;
    // The walk runs to its end, or until cancelled, before the first string is compared; the
    // matching below works on the nodes it returned.
    r.walk = ExploreRegistry(2, root, errorPath, "REGEX.TXT", store, cancelled);
    TTextLineTable& log = TextLineTable();
    // The table is not cleared, so the log follows the lines it already holds.
    log.scrolling = true;
    log.Add("Suche Start HKEY=" + std::to_string(root));
    const TRegSearchParams& p = RegSearchParams();
    // The key path of each node: the names of the nodes above it.
    std::vector<std::string> path;
    for (const TRegExploreNode& n : r.walk.nodes) {
        const std::size_t depth = std::size_t(std::max(0, n.depth));
        // Cuts the path back to the node's ancestors before adding the node. For A (depth 0), B
        // (1), C (2), D (1) the path at D is cut to A and becomes A, D. The minimum keeps a sudden
        // jump in depth from filling the path with empty names.
        path.resize(std::min(depth, path.size()));
        path.push_back(n.text);
        // File errors go into the log as they are and are not compared with the search strings.
        if (n.text.rfind("Dateifehler: ", 0) == 0) {
            log.Add(n.text);
            continue;
        }
        const std::string upper = Upper(n.text);
        for (int k = 0; k < p.count; ++k) {
            const std::string& s = p.strings[std::size_t(k)];
            if (s.empty() || upper.find(Upper(s)) == std::string::npos) continue;
            std::string key;
            // Leaves out the first name, the root, and the last, the node itself: the path A, B,
            // C, X gives "B\C". For a node directly below the root the key stays empty.
            for (std::size_t i = 1; i + 1 < path.size(); ++i) key += (key.empty() ? "" : "\\") + path[i];
            const std::string& alias = p.aliases[std::size_t(k)];
            std::string text = n.text;
            TrimStr(text);
            log.Add((alias.empty() ? s : alias) + ": " + key + " " + text);
            ++r.matches;
            // The first string that fits ends the loop, so a node yields at most one line and
            // counts as one match, even if it holds several strings.
            break;
        }
    }
    log.Add("Suche beendet Keys:" + std::to_string(r.walk.keysVisited) + " Err:" +
            std::to_string(r.walk.errorNodes) + " Treffer:" + std::to_string(r.matches));
    return r;
}

void RegisterSearchListCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    SearchListFile() = program.Data().programFolder + "regsuchpar.txt";
    ClearSearchParameters();
    const auto on = [p](void (*command)(TACW&)) {
        return [p, command](TACW& window, TCommandCode) {
            // Set again on each call, so that the command works in the program folder as it is
            // then.
            SearchListFile() = p->Data().programFolder + "regsuchpar.txt";
            command(window);
        };
    };
    r.Register(TDispatcher::Child, kCmdShowSearchList, on(ShowSearchList));
    r.Register(TDispatcher::Child, kCmdDeleteFile, on(DeleteSearchFile));
    r.Register(TDispatcher::Child, kCmdEditParams, on(EditSearchParameters));
    r.Register(TDispatcher::Child, kCmdClearParams, [](TACW&, TCommandCode) { ClearSearchParameters(); });
    r.Register(TDispatcher::Child, kCmdAddParam, [](TACW& window, TCommandCode) {
        // AddSearchParameter returns nothing, so a grown count is the sign of success. The new
        // entry lies at index "before" and is announced with its number counted from 1.
        const int before = RegSearchParams().count;
        AddSearchParameter(window.currentLine);
        if (RegSearchParams().count > before)
            ShowWindowMessage(window, "Suchparameter " + std::to_string(RegSearchParams().count) + ": " +
                                          RegSearchParams().strings[std::size_t(before)]);
    });
    for (TCommandCode code : {kCmdNeu, kCmdAendern}) {
        const TCommandHandler* found = r.Find(TDispatcher::Child, code);
        // The earlier handler is copied, not pointed to, because Register is about to put the new
        // one under the same code. Outside the search list the copy is called, so handlers of
        // these codes for other views must be registered before this function runs.
        const TCommandHandler earlier = found ? *found : TCommandHandler();
        r.Register(TDispatcher::Child, code, [earlier](TACW& window, TCommandCode c) {
            if (window.viewType != kViewSearchList) {
                if (earlier) earlier(window, c);
                return;
            }
            if (c == kCmdNeu)
                NewSearchEntry(window);
            else
                ChangeSearchEntry(window, window.currentLine);
        });
    }
}

}  // namespace valdoran
