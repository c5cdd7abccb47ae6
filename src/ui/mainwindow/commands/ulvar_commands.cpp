/*
 * Fills the "Edit WAVs" view with the phrases of one folder and ties its rows to playing, graphing
 * and cutting recordings. The rows and the list belong to a window and are kept in Views(), while
 * the chosen phrase, its paths and the length of the last graph sit in the one UlvarState() shared
 * by the windows. The commands therefore act on the phrase selected last, not on a row handed to
 * them. Cutting relies on that order: a phrase is selected, ShowWavAsGraph records its length, and
 * then CutUlvarRecording has a range to offer.
 */
#include "ui/mainwindow/commands/ulvar_commands.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "dialogs/measure/measurement_tool_dialogs.h"
#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "measure/analysis/real_array.h"
#include "measure/recording/series_file.h"
#include "project/model/message_shortcuts.h"
#include "services/media/media_player.h"
#include "services/speech/spoken_numbers.h"
#include "services/speech/ulvar_resources.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/graph_window_commands.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

void PlayWavFile(const std::string& path) {
    if (path.empty()) {
        ShowMeldung("Wav-File does not exist:");
        return;
    }
    PlayMediaFile(0, 0, 0, path, -1);
}

void PlayWavByName(const std::string& name) {
    if (!name.empty()) PlayWavFile(name + ".WAV");
}

namespace {

constexpr TCommandCode kCmdShowAmplitudes = 936;
constexpr TCommandCode kCmdSpeakNumberTest = 938;
constexpr TCommandCode kCmdCutWav = 944;
constexpr TCommandCode kCmdEditVerbalization = 945;
constexpr TCommandCode kCmdPlayWav = 946;
constexpr TCommandCode kCmdChooseWavFolder = 948;
constexpr TCommandCode kCmdAktuWavList = 949;
constexpr TCommandCode kCmdPlayRawWav = 953;
constexpr TCommandCode kCmdBuildString80files = 956;
constexpr std::uint16_t kViewEditWavs = 501;
constexpr std::uint16_t kMenuEditWavs = 223;
constexpr int kColumnPixels = 8;

// List and rows run in step: row n of the list shows rows[n - 1].
struct TPhraseListView {
    TListViewPtr list;
    std::vector<TUlvarRow> rows;
    int selected = 0;  // row from 1, 0 none
};
// Keyed by the window's address. The operator [] adds an empty entry for an unknown window, and
// the view's cleanup erases the entry, so a later window at the same address doesn't inherit old
// rows.
std::map<const TACW*, TPhraseListView>& Views() {
    static std::map<const TACW*, TPhraseListView> views;
    return views;
}


// Declared ahead because the double-click handler made in ShowUlvarPhraseList calls it.
void PlayUlvarPhrase(TACW& window, int row);

// Serves the first showing and the refresh alike: a second call for the same window replaces list
// and rows. A select outside 1..rows.size() makes no selection.
void ShowUlvarPhraseList(TACW& window, const std::string& folder, int select) {
    TUlvarState& s = UlvarState();
    s.folder = folder;
    s.rawFolder = UlvarRawFolder(folder);
    ShowStatusText("Q:" + s.rawFolder + " Z:" + folder);
    TPhraseListView& v = Views()[&window];
    FreeListView(v.list);
    v.rows = FillUlvarPhraseList(folder, s.languageFile);
    TListViewColumns columns;
    columns.titles = {"file name", "text to speak", "file format", "raw file name", "raw file format"};
    // Widths are counted in characters and turned into pixels, so 15 becomes 120.
    columns.widths = {15 * kColumnPixels, 30 * kColumnPixels, 20 * kColumnPixels, 15 * kColumnPixels,
                      20 * kColumnPixels};
    TACW* w = &window;
    // Both handlers look the view up by window when they run instead of holding v. After the
    // cleanup has erased the entry they find an empty one, and the range check ends the call.
    auto select_ = [w](std::uint16_t low, std::uint16_t) {
        TPhraseListView& view = Views()[w];
        // Rows count from 1: with three rows, 0 and 4 are ignored and 3 reads rows[2].
        if (low < 1 || low > view.rows.size()) return;
        view.selected = low;
        SelectUlvarPhrase(view.rows[low - 1]);
    };
    auto play = [w](std::uint16_t low, std::uint16_t) { PlayUlvarPhrase(*w, low); };
    CreateListView(window, 0, false, nullptr, columns, select_, play, {}, v.list);
    std::uint32_t n = 0;
    for (const TUlvarRow& row : v.rows) AddListViewRow(v.list.get(), ++n, row);
    if (select >= 1 && select <= static_cast<int>(v.rows.size())) {
        SelectListViewRow(v.list.get(), select);
        // The handler is called directly too, so view.selected and the shared phrase are set
        // without depending on a notification from the list.
        select_(static_cast<std::uint16_t>(select), 0);
    }
}

// A row's recording played (a double click).
void PlayUlvarPhrase(TACW& window, int row) {
    TPhraseListView& view = Views()[&window];
    if (row < 1 || row > static_cast<int>(view.rows.size())) return;
    view.selected = row;
    // The selection has to come first, as the name played is read from the shared state and not
    // from the row.
    SelectUlvarPhrase(view.rows[static_cast<std::size_t>(row - 1)]);
    PlayWavByName(UlvarState().finalName);
}

void ChooseUlvarFolder(TACW& window) {
    std::string folder = UlvarState().folder.empty() ? kUlvarFolder : UlvarState().folder;
    if (!AskDirectory(window.Ref(), "Verzeichnis wählen"_cp, folder)) return;
    // Folders are joined to what follows by plain concatenation, so "C:\WAV" has to become
    // "C:\WAV\" here.
    if (!folder.empty() && folder.back() != '\\') folder += "\\";
    ShowUlvarPhraseList(window, folder, 1);
}

// Line numbers taken out of a text file, then put into one.
void EditLineNumbers(TACW& window) {
    std::string source, target;
    if (AskFileName(window.Ref(), "(*.txt)", "Remove-Line Numbers Source file", ".txt", source, true, true, false) &&
        AskFileName(window.Ref(), "(*.txt)", "Remove-Line Numbers Target file", ".txt", target, false, false, true) &&
        !RemoveLineNumbers(source, target))
        ShowMeldung("Datei konnte nicht geschrieben werden:" + target);
    source.clear();
    target.clear();
    if (AskFileName(window.Ref(), "(*.txt)", "Add-Line Numbers Source file", ".txt", source, true, true, false) &&
        AskFileName(window.Ref(), "(*.txt)", "Add-Line Numbers Target file", ".txt", target, false, false, true) &&
        !AddLineNumbers(source, target))
        ShowMeldung("Datei konnte nicht geschrieben werden:" + target);
}

// The first line of the chosen language file decides which folder is opened: verbalization number
// 2 leads to "wav2\" below kUlvarFolder. The file stays the current language file even when the
// question after it is declined.
void EditVerbalization(TACW& window) {
    std::string file = UlvarState().languageFile;
    if (!AskFileName(window.Ref(), "Language", "Choose Language", ".TXT", file, true, true, false)) return;
    TUlvarState& s = UlvarState();
    s.languageFile = file;
    std::ifstream in(MapPath(file), std::ios::binary);
    std::string line;
    std::getline(in, line);
    // The stream is binary, so the carriage return of a CRLF line end is still there and would
    // reach the parser.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name;
    std::uint16_t charset = 0, verbalization = 0;
    if (!ParseLanguageLine(line, name, charset, verbalization)) {
        ShowMeldung("No Verbalization specified in file" + file + " : " + line);
        // Name and number are set again because the failed parse may have left them in any state;
        // the question then offers "wav0\".
        name = "english";
        verbalization = 0;
    }
    if (!AskFrage("Edit verbalization for language=" + name + " Verbalization-Nr=" +
                  std::to_string(verbalization)))
        return;
    const std::string folder = std::string(kUlvarFolder) + "wav" + std::to_string(verbalization) + "\\";
    EnterView(window, nullptr, kViewEditWavs, kMenuEditWavs, "Edit WAVs");
    ShowUlvarPhraseList(window, folder, 1);
}

// The selected recording as measurement data in a graph window.
void ShowWavAsGraph(ValdoranProgram& program, const std::string& path) {
    TUlvarState& s = UlvarState();
    // Cleared before anything can fail, so that CutUlvarRecording refuses to work with the length
    // of an earlier recording.
    s.shownDataSize = 0;
    if (!std::filesystem::exists(MapPath(path))) {
        ShowMeldung("Datei nicht vorhanden:" + path);
        return;
    }
    // count goes in as 9990 and is read after the call as the number of points.
    std::int32_t step = 0, size = 0, count = 9990;
    std::vector<TReal6> samples;
    if (!ReadWavSamples(path, step, size, samples, count)) return;
    s.shownDataSize = size;
    if (count <= 0) return;
    std::vector<TReal6> times(static_cast<std::size_t>(count));
    // At 11025 samples per second a millisecond holds 11.025 samples, so the division gives the
    // distance of two points in milliseconds: a step of 441 gives 40. The first argument is the
    // last index, one less than the number of points.
    RealArrayRamp(static_cast<std::uint16_t>(count - 1), times, step / 11.025);
    // The ending is appended, not exchanged: "A.WAV" gives "A.WAV.SDT", and the recording keeps
    // its own file.
    const std::string name = path + ".SDT";
    if (!WriteArraysToMessdatei(name, 1, count - 1, times, {samples})) {
        ShowMeldung("Datei konnte nicht geschrieben werden:" + name);
        return;
    }
    int window = 0;
    bool ok = false;
    OpenMessdatenGrafik(program, name, 1, window, ok);
}

// Reads the raw recording and writes the chosen part to finalPath. It needs a length from
// ShowWavAsGraph, so a recording that was never graphed is refused like a missing file.
void CutUlvarRecording(TACW& window) {
    const TUlvarState& s = UlvarState();
    if (!std::filesystem::exists(MapPath(s.rawPath)) || s.shownDataSize <= 0) {
        ShowMeldung("No File:" + s.rawPath);
        return;
    }
    TWavHeaderRec h;
    // MsToSamples and SamplesToMs take no sampling rate, so a recording with another rate than
    // 11025 would be cut at the wrong places.
    if (!ReadWavHeader(s.rawPath, h) || h.samplesPerSecond != 11025) {
        ShowMeldung("Wrong format:" + s.rawPath);
        return;
    }
    // The dialog starts with the whole graphed recording as its range.
    std::int32_t start = 0, end = SamplesToMs(s.shownDataSize);
    bool ok = false;
    ShowWavCutDlg(window.Ref(), start, end, ok);
    if (!ok) return;
    if (!CutWavFile(s.rawPath, s.finalPath, MsToSamples(start), MsToSamples(end)))
        ShowMeldung("Schneiden nicht möglich:"_cp + s.finalPath);
}

// Asks again after each number until the input is cancelled. The bounds are symmetrical and leave
// out the lowest 32-bit value, -2147483648.
void SpeakNumberTest(TACW& window) {
    TReal6 value = TReal6::From(0);
    while (AskRealValueStd(window.Ref(), "SpeakZahlTest", "Zahl", value, TReal6::From(-2147483647.0),
                           TReal6::From(2147483647.0)))
        ShowStatusText(SpeakNumberByWav(3, value.ToExtended()));
}

}  // namespace

// Returns 0 both when the question is declined and when nothing was built; the message appears for
// a positive number only.
int BuildString80files(TACW& window, const std::string& folder) {
    if (!AskYesNoOwner(window.Ref(), folder + ":buildstring80files?")) return 0;
    const int built = BuildLngFilesInFolder(folder);
    if (built > 0) ShowMessageText("build:" + std::to_string(built));
    return built;
}

// The handlers keep the program's address, so the program has to outlive the registry. Only the
// graph command needs it; the others get by with the window and the shared state.
void RegisterUlvarCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdEditVerbalization,
               [](TACW& w, TCommandCode) { EditVerbalization(w); });
    r.Register(TDispatcher::Child, kCmdAktuWavList, [](TACW& w, TCommandCode) {
        // A window that already has a list gets its selected row back after the refill; one
        // without a list starts at row 1.
        const int selected = Views().count(&w) ? Views()[&w].selected : 1;
        ShowUlvarPhraseList(w, UlvarState().folder.empty() ? std::string(kUlvarFolder) + "wav0\\"
                                                           : UlvarState().folder,
                            selected);
    });
    // Works on the fixed kUlvarFolder, whatever folder the list is showing.
    r.Register(TDispatcher::Child, kCmdBuildString80files,
               [](TACW& w, TCommandCode) { BuildString80files(w, kUlvarFolder); });
    r.Register(TDispatcher::Child, kCmdChooseWavFolder, [](TACW& w, TCommandCode) { ChooseUlvarFolder(w); });
    r.Register(TDispatcher::Child, kCmdPlayWav,
               [](TACW&, TCommandCode) { PlayWavFile(UlvarState().finalPath); });
    r.Register(TDispatcher::Child, kCmdPlayRawWav,
               [](TACW&, TCommandCode) { PlayWavFile(UlvarState().rawPath); });
    r.Register(TDispatcher::Child, kCmdShowAmplitudes,
               [p](TACW&, TCommandCode) { ShowWavAsGraph(*p, UlvarState().rawPath); });
    r.Register(TDispatcher::Child, kCmdCutWav, [](TACW& w, TCommandCode) { CutUlvarRecording(w); });
    r.Register(TDispatcher::Child, kCmdSpeakNumberTest,
               [](TACW& w, TCommandCode) { SpeakNumberTest(w); });
    // The lookup uses find so that cleaning up a window without a list adds no entry. The list is
    // freed before its entry, which holds the pointer, is erased.
    RegisterViewCleanup(kViewEditWavs, [](TACW& window, std::uint16_t) {
        auto found = Views().find(&window);
        if (found == Views().end()) return;
        FreeListView(found->second.list);
        Views().erase(found);
    });
    (void)EditLineNumbers;
}

}  // namespace valdoran
