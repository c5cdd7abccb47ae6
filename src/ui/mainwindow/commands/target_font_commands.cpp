/*
 * Makes, shows and assigns the pixel fonts of the target and renders text into target pictures.
 * The handlers set up by RegisterTargetFontCommands ask for fonts, folders and numbers, then write
 * files, change the project, or fill the one shared TTargetFontView and enter a view on it. The
 * font report is more than a display: AnalyseElementFonts may extend the font assignment in the
 * project parameters before the files of the export folder are listed. Changes to the project go
 * together with a change flag.
 */
#include "ui/mainwindow/commands/target_font_commands.h"

#include <QFontMetrics>

#include <algorithm>

#include "engine/program/program_startup.h"
#include "export/resources/dos_data_lines.h"
#include "export/resources/dos_pictures.h"
#include "export/settings/export_param.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/files/text_file.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "platform/qt_canvas.h"
#include "project/model/change_flags.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/visu/visu_element_helpers.h"
#include "services/speech/ulvar_resources.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/text_file_edit_commands.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/visucontrols/run_visu_controls.h"
#include "ui/mainwindow/windows/child_window.h"
#include "visu/editing/visu_element_commands.h"
#include "visu/marks/visu_kind_sets.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdGenerateDosFont = 912;
constexpr TCommandCode kCmdShowDosFont = 913;
constexpr TCommandCode kCmdFontsAendern = 931;
constexpr TCommandCode kCmdWindowsfontZeigen = 940;
constexpr TCommandCode kCmdUlvarBitmap = 941;
constexpr TCommandCode kCmdUlvarBitmaps = 942;
constexpr TCommandCode kCmdShowFontDir = 958;
constexpr std::uint16_t kViewPixCharFont = 95;
constexpr std::uint16_t kViewOstrelFont = 96;
constexpr std::uint16_t kViewPixCharText = 535;
constexpr TMenuNumber kMenuFontView = 171;
constexpr TMenuNumber kMenuOstrelFont = 218;
constexpr int kWorkBitmapSize = 240;

std::string Num(long n) { return std::to_string(n); }

// Shows text, has a font of its own and is no check box, button or slider.
bool FontElement(ConstVisuRecordSpan e) {
    const int kind = e[kVisuKindAt];
    return IsVisuTextKind(kind) && HasVisuObjectFont(e) && !IsVisuControlKind(kind);
}

// Element numbers start at 1, so a group of three gives 1, 2, 3 and an empty group an empty list.
std::vector<int> AllElements(const VisuDatasets& sets, int group) {
    std::vector<int> elements;
    for (int n = 1; n <= sets.ElementCount(group); ++n) elements.push_back(n);
    return elements;
}

}  // namespace

// One state for the whole program, created on the first call. Views 95 and 535 share its lines, so
// filling one replaces what the other would show.
TTargetFontView& TargetFontView() {
    static TTargetFontView view;
    return view;
}

std::string TargetExportFolder(ValdoranProgram& program) {
    TProjektSession& s = program.Session();
    const TExportParamRec e = ExportParamFromBytes(s.exportParam);
    const std::string folder = GetFileDir(e.exportPfad.str());
    if (!folder.empty()) return folder;
    // The session folder may lack its final backslash, so it is completed before the subfolder is
    // appended.
    return AddBackslash(s.folder) + "Ostrel\\";
}

// Goes from the font dialog through measuring, the last character and the file name to the
// writing. True and ok come only after the file was written; a cancelled dialog gives false with
// both flags clear, and tooBig sets the size refusal apart from other failures. The path is
// rebuilt before the save dialog, so the caller's path can have changed even when the result is
// false.
bool MakeTargetFont(TWindowRef owner, std::string& path, TFontDesc& desc, bool& ok, bool& tooBig) {
    ok = false;
    tooBig = false;
    TFontObject font;
    if (!AskFont(owner, "Coose Font", desc, font) || !font) return false;
    TFont f = *font;
    // The chosen colour is dropped, since none of the header fields filled below holds one.
    f.color = kColorRefBlack;
    std::unique_ptr<IBitmap> work = NewBitmap(kWorkBitmapSize, kWorkBitmapSize);
    ICanvas* canvas = work ? work->Canvas() : nullptr;
    if (canvas == nullptr) {
        ShowMeldung("Keine Zeichenfläche für den Font"_cp);
        return false;
    }
    canvas->SetFont(f);
    // The metrics are built from the same font that is set on the canvas, so height and ascent
    // describe the characters that are measured and rasterised there.
    const QFontMetrics metrics(QtCanvas::MakeQFont(f));
    const int widest = WidestCharWidth(*canvas, desc.charset);
    const int height = metrics.height();
    // The size is tested before the next two dialogs, so nobody enters a character range and a
    // file name for a font that will be refused.
    if (height > kFontMaxHeight || widest > kFontMaxWidth) {
        tooBig = true;
        ShowMeldung("Höhe zu groß:"_cp + Num(height) + "/81" + " Breite zu groß:"_cp + Num(widest) + "/81");
        return false;
    }
    std::int32_t last = 255;
    if (!AskLongint(owner, "Erzeugen bis Zeichen", "Zeichen#", 40, 255, last)) return false;
    TTargetFontHeader header;
    // The cell is one pixel narrower than the widest character measured: a widest width of 17
    // gives a header width of 16, while the size test above uses 17.
    header.width = widest - 1;
    header.height = height;
    header.ascent = metrics.ascent();
    // The line height adds the gap between lines to the character height: 15 and a leading of 2
    // give 17.
    header.lineHeight = metrics.height() + metrics.leading();
    header.averageWidth = metrics.averageCharWidth();
    header.size = desc.size;
    header.italic = desc.italic != 0;
    header.weight = desc.weight;
    header.name = desc.name.str();
    // Only the folder of the previous path is kept; the file name is derived from the header,
    // which therefore has to be filled first.
    path = GetFileDir(path) + TargetFontFileName(header, desc.charset) + ".FNT";
    if (!AskSaveFileName(owner, "ULVAR-FontDatei", "ULVAR-FontName wählen"_cp, ".FNT", path)) return false;
    // The characters are rasterised through the work bitmap, whose canvas still has the font set;
    // the bitmap must live until the writing is done.
    const TFontWrite r = WriteTargetFont(path, header, last, CanvasCharRaster(*work, header.width, header.height));
    switch (r.result) {
        case TFontWriteResult::TooBig:
            ShowMeldung("Höhe zu groß:"_cp + Num(height) + "/81" + " Breite zu groß:"_cp + Num(widest) + "/81");
            tooBig = true;
            return false;
        case TFontWriteResult::HeaderTooBig:
            ShowMeldung("Der Font ist zu klein für den Kopf der Fontdatei ("_cp + Num(header.width) + " x " +
                        Num(header.height) + " Bytes): keine Datei geschrieben");
            return false;
        case TFontWriteResult::NotWritten:
            ShowMeldung("Datei nicht schreibbar " + path);
            return false;
        case TFontWriteResult::Ok: break;
    }
    // One empty character is normal, as a space has no pixels, so the message starts at two. This
    // message and the next do not turn the result into a failure.
    if (r.emptyChars > 1) ShowMeldung("Blanks:" + Num(r.emptyChars));
    if (r.failedChars > 0) ShowMeldung("makeerr=" + Num(r.failedChars));
    ok = true;
    return true;
}

void ShowDosFont(TACW& window, int pixelRow) {
    TTargetFontView& view = TargetFontView();
    // The dialog works on a copy, so cancelling it keeps the font file and the lines of the view
    // as they were.
    std::string path = view.fontPath;
    if (!AskOpenFileName(window.Ref(), "DosFont", "Dos-Font wählen"_cp, ".FNT", path)) return;
    view.fontPath = path;
    view.lines = BuildCharTableLines(32, 32, 0);
    (void)pixelRow;
    // The view state is complete before the view is entered and repainted, because the painter
    // draws from it.
    EnterView(window, nullptr, kViewPixCharFont, kMenuFontView, "pixcharfont");
    RepaintWindow(window);
}

void ListFontFiles(TWindowRef owner, std::string& folder) {
    if (!AskDirectory(owner, "Choose Font Dir", folder)) return;
    if (!DirExists(folder)) {
        ShowMeldung("dir not found:" + folder);
        return;
    }
    // The box is modeless, so the caller goes on at once; command 958 enters its report view while
    // the box is still open.
    ShowTextBoxModeless(owner, kColorRefWhite, 40, FontFilesListText(folder), "FONTS");
}

// Works in two passes: the first counts the fonts of the visible font elements and collects each
// new one, the second adds those the assignment lacks. Although it produces a report, it can
// change the project parameters. The text is appended to what the caller already has.
TFontAnalysis AnalyseElementFonts(ProjectModel& m, const VisuDatensatzSlot& set,
                                  const std::vector<int>& elements, std::string& text) {
    TFontAnalysis a;
    std::vector<TFontDesc> distinct;
    for (const int n : elements) {
        // Numbers outside 1 to kMaxVisuElemente are skipped before the record is fetched, since
        // they name no element.
        if (n < 1 || n > static_cast<int>(kMaxVisuElemente)) continue;
        const ConstVisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
        if (!IsVisuObjectVisible(e) || !FontElement(e)) continue;
        ++a.fontElements;
        TFontDesc font = GetVisuObjectFont(m, e);
        const std::size_t before = a.tally.fonts.size();
        a.tally.Add(MakeFontDescription(font));
        // A tally that has grown shows that the font was new. For elements with the fonts A, B, A
        // the size goes 1, 2, 2, so A and B are collected once each.
        if (a.tally.fonts.size() > before) distinct.push_back(font);
    }
    TDosFontAssignment assignment = ReadDosFontAssignment(m.param);
    for (const TFontDesc& font : distinct) {
        // Zero means that the font has no entry yet; fonts already assigned keep their target
        // number.
        if (FindDosFontAssignment(assignment, font) != 0) continue;
        // Once the assignment is full, the remaining new fonts are left out.
        if (static_cast<int>(assignment.fonts.size()) >= kFontMaxAssigned) break;
        // The two vectors run in parallel: the target at an index belongs to the font at the same
        // index, so they must grow together. A new font starts with target 1 until the user
        // changes it.
        assignment.fonts.push_back(font);
        assignment.targets.push_back(1);
        ++a.added;
    }
    // Parameters and change flag are touched only when a font was added, so repeating the report
    // on an unchanged set does not mark the project again.
    if (a.added > 0) {
        WriteDosFontAssignment(assignment, m.param);
        m.changeFlags[cfProjekt] = kChangedByEditor;
    }
    text += "Elemente:" + Num(static_cast<long>(elements.size())) + " FontElemente:" + Num(a.fontElements) + "\r\n";
    text += Num(static_cast<long>(assignment.fonts.size())) + " ValdoranFonts\r\n";
    for (std::size_t i = 0; i < assignment.fonts.size(); ++i) {
        const int count = i < a.tally.counts.size() ? a.tally.counts[i] : 0;
        text += Num(static_cast<long>(i) + 1) + ":" + FontDescToStr(assignment.fonts[i]) + " Anz:" + Num(count) + "\r\n";
    }
    if (a.tally.overflow > 0)
        text += "Mehr als 10 Schriften: " + Num(a.tally.overflow) + " Elemente nicht gezählt\r\n"_cp;
    return a;
}

std::string FontInventoryText(ProjectModel& m, const VisuDatensatzSlot& set, const std::vector<int>& elements,
                              const std::string& exportFolder) {
    std::string text;
    AnalyseElementFonts(m, set, elements, text);
    text += "\r\nOstrelFonts:\r\n";
    // Without the folder the report ends here, but the analysis part above is still returned.
    if (!DirExists(exportFolder)) {
        text += "dir not found:" + exportFolder + "\r\n";
        return text;
    }
    int overflow = 0;
    for (const TTargetFontFile& f : FindTargetFontFiles(exportFolder, &overflow))
        text += Num(f.number) + ":" + FontDescToStr(TargetFontDesc(f.header)) + "\r\n";
    if (overflow > 0) text += "Mehr als 10 Fontdateien: " + Num(overflow) + " nicht verwendet\r\n";
    TFontListFile list;
    // This section is left out when the list file cannot be read. The entries stand without
    // extension: "ABC" is looked up as "ABC.FNT" in the export folder, and the line says whether
    // it exists.
    if (ReadFontListFile(AddBackslash(exportFolder) + "FONTS.TXT", list))
        for (std::size_t i = 0; i < list.entries.size(); ++i)
            text += Num(static_cast<long>(i) + 1) + ":" + list.entries[i] + ": " +
                    BoolToYesNoStr(FileExists(AddBackslash(exportFolder) + list.entries[i] + ".FNT")) + "\r\n";
    return text;
}

void ShowFontAssignment(const TProjektParamRec& param, int col, int row) {
    const TDosFontAssignment a = ReadDosFontAssignment(param);
    WriteTextAt(col, row, "Zuordnung:");
    // The heading takes the given row and the entries follow below it: with row 5 the third entry
    // stands in row 8 and begins with "3->".
    for (std::size_t i = 0; i < a.fonts.size(); ++i)
        WriteTextAtRaw(col, row + 1 + static_cast<int>(i), Num(static_cast<long>(i) + 1) + "->" + Num(a.targets[i]));
}

// Goes by the font files found, not by the entries, so an entry whose target number has no file
// does not appear. The row runs on through both loops: a file in row 5 with two entries fills rows
// 5 to 7, and the next assigned file starts in row 8.
void ShowFontAssignmentByFile(const TProjektParamRec& param, const std::string& exportFolder, int col, int row) {
    const TDosFontAssignment a = ReadDosFontAssignment(param);
    for (const TTargetFontFile& f : FindTargetFontFiles(exportFolder)) {
        if (std::find(a.targets.begin(), a.targets.end(), f.number) == a.targets.end()) continue;
        WriteTextAtRaw(col, row++, Num(f.number) + " " + FontDescToStr(TargetFontDesc(f.header)) + ":");
        for (std::size_t i = 0; i < a.fonts.size(); ++i)
            if (a.targets[i] == f.number)
                WriteTextAtRaw(col + 5, row++, Num(static_cast<long>(i) + 1) + ":" + FontDescToStr(a.fonts[i]));
    }
}

void ShowPixelFontText(ValdoranProgram& program, TACW& window) {
    TTargetFontView& view = TargetFontView();
    const TDosFontAssignment a = ReadDosFontAssignment(program.Model().param);
    // The dialog starts from the first assigned font; with no assignment, or a font without a
    // name, the default font in size 12 takes its place.
    TFontDesc desc = a.fonts.empty() ? TFontDesc{} : a.fonts.front();
    if (desc.name.str().empty()) MakeFontDesc(kDefaultFontName, 12, false, 0, desc);
    TFontObject font;
    if (!AskFont(window.Ref(), "Font wählen"_cp, desc, font) || !font) return;
    // The view is changed only from here on, so cancelling the font dialog leaves the earlier
    // display intact.
    view.pixelFont = std::move(font);
    view.lines.clear();
    std::string path;
    TTextFile file;
    // Cancelling the file dialog is no abort: then, and when the file cannot be opened, the
    // character table is shown instead of text.
    if (AskOpenFileName(window.Ref(), "Text", "Text wählen"_cp, ".TXT", path) && file.OpenRead(MapPath(path))) {
        std::string line;
        while (view.lines.size() < 31 && file.ReadLine(line, 80)) view.lines.push_back(line);
        file.Close();
        view.prefix = 0;
    } else {
        view.lines = BuildCharTableLines(1, 40, 129);
        // The prefix must match the one the table lines were built with, as the view is told of it
        // only through this field. Lines from a text file have the prefix 0.
        view.prefix = 129;
    }
    EnterView(window, nullptr, kViewPixCharText, kMenuFontView, "pixcharfont");
    RepaintWindow(window);
}

// A stringNumber of 0 renders all lines of the text file; another value is the preset for asking
// which single line to render. All questions come before the first file is written, so cancelling
// one of them produces no pictures. Font, folder and text file are the caller's variables and
// serve as presets for the next call.
void MakeUlvarFontBitmaps(TWindowRef owner, int stringNumber, std::string& textFile, TFontDesc& desc,
                          std::string& folder) {
    std::int32_t fontNumber = 1;
    if (!AskLongint(owner, "Schriftnr wählen"_cp, "SchriftNr", 1, 5, fontNumber)) return;
    TFontObject font;
    if (!AskFont(owner, "ULVAR-Font wählen"_cp, desc, font) || !font) return;
    // The preset is built only while the caller has no folder yet; charset 0 gives "fonts0\" below
    // the resource folder.
    if (folder.empty()) folder = DosResourceFolder + "fonts" + Num(desc.charset) + "\\";
    if (!AskDirectory(owner, "Verz. wählen"_cp, folder)) return;
    if (!AskOpenFileName(owner, "TextDatei", "Dictionary wählen"_cp, ".TXT", textFile)) return;
    std::int32_t number = 0;
    if (stringNumber != 0) {
        // The preset is forced into the range the dialog accepts, 1 to 300.
        number = std::clamp(stringNumber, 1, 300);
        if (!AskLongint(owner, "Stringnr wählen"_cp, "StringNr", 1, 300, number)) return;
    }
    if (!AskFrage("verz:" + folder + " txt:" + textFile)) return;
    if (fontNumber == 5) number = 120;
    if (fontNumber == 4) number = 167;
    TTextFile file;
    if (!file.OpenRead(MapPath(textFile))) {
        ShowMeldung("not found:" + textFile);
        return;
    }
    TFont f = *font;
    f.color = kColorRefBlack;
    int errors = 0, bitmaps = 0;
    std::string line;
    // The index counts every line read from 0, including empty and skipped ones, so the number in
    // a picture's name stays the line's position in the text file.
    for (int i = 0; file.ReadLine(line); ++i) {
        ++bitmaps;
        if (line.empty() || (number != 0 && i != number)) continue;
        std::string text;
        if (i == 0) {
            // The first line supplies only its first word: "ABC 12" gives "ABC", and a line
            // without a blank is taken whole. The other lines go through the language decoding.
            text = line.substr(0, line.find(' '));
        } else {
            int decodeErrors = 0;
            text = DecodeLanguageLine(line, decodeErrors);
        }
        const std::string name = AddBackslash(folder) + "B" + Num(fontNumber) + "-" + Num(i) + ".DBM";
        ShowStatusText(name);
        std::unique_ptr<IBitmap> bitmap = NewBitmap(1, 1);
        if (bitmap && bitmap->Canvas()) bitmap->Canvas()->SetFont(f);
        TRenderErrors steps{};
        // A failed rendering adds one for each step with a non-zero code, so a single line can
        // raise the error count by more than one.
        if (!bitmap || !RenderTextToDbm(text, *bitmap, name, steps))
            errors += static_cast<int>(std::count_if(steps.begin(), steps.end(), [](int e) { return e != 0; }));
    }
    file.Close();
    ShowMeldung("errors:" + Num(errors) + "  bitmaps:" + Num(bitmaps));
}

// Success gives at least 1, because the first element is changed without a further question once
// the start is confirmed. The data set is changed in place; change flag and repaint are left to
// the caller.
int ReplaceElementFonts(TWindowRef owner, ProjectModel& m, VisuDatensatzSlot& set, int element,
                        const std::vector<int>& elements) {
    if (element < 1 || element > static_cast<int>(kMaxVisuElemente)) return -1;
    VisuRecordSpan first = VisuRecord(set, static_cast<std::size_t>(element));
    if (!IsVisuTextKind(first[kVisuKindAt]) || !HasVisuObjectFont(first)) {
        ShowMeldung("Das Element hat keinen eigenen Font");
        return -1;
    }
    // The old font must be read before the first element is overwritten, since the other elements
    // are compared with it.
    TFontDesc old = GetVisuObjectFont(m, first);
    TFontDesc desc = old;
    TFontObject font;
    if (!AskFont(owner, "Font", desc, font)) return -1;
    // Sizes above 100 are cut, so 120 becomes 100 for all elements changed in this run.
    desc.size = static_cast<std::int16_t>(std::min<int>(desc.size, 100));
    const std::string title = GetVisuElementTitle(element, first);
    if (!AskFrage("Start:" + title + "?")) return -1;
    SetVisuObjectFont(first, desc);
    int changed = 1;
    for (const int n : elements) {
        // The list may contain the first element; it is skipped because it already has the new
        // font.
        if (n == element || n < 1 || n > static_cast<int>(kMaxVisuElemente)) continue;
        VisuRecordSpan e = VisuRecord(set, static_cast<std::size_t>(n));
        if (!FontElement(e)) continue;
        TFontDesc own = GetVisuObjectFont(m, e);
        if (!SameFontDesc(own, old)) continue;
        // A refusal skips only this element: those changed before stay changed and the remaining
        // ones are still asked about.
        if (!AskFrage("Change " + GetVisuElementTitle(n, e) + "?")) continue;
        SetVisuObjectFont(e, desc);
        ++changed;
    }
    return changed;
}

// Works on a copy of the assignment, so a cancelled dialog returns false and leaves the project
// parameters untouched.
bool EditFontAssignment(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    TDosFontAssignment a = ReadDosFontAssignment(m.param);
    if (a.fonts.empty()) {
        ShowMeldung("Keine Zuordnung vorhanden");
        return false;
    }
    std::int32_t entry = 1, target = 1;
    if (!AskLongint(window.Ref(), "Valdo-Schriftnr wählen"_cp, "SchriftNr", 1, static_cast<std::int32_t>(a.fonts.size()),
                    entry))
        return false;
    // Entries are numbered from 1 for the user but stored from 0: entry 3 is read from index 2.
    // Its current target becomes the preset of the second dialog.
    target = a.targets[static_cast<std::size_t>(entry - 1)];
    if (!AskLongint(window.Ref(), "Dos-Schriftnr wählen"_cp, "SchriftNr", 1, kFontMaxAssigned, target)) return false;
    a.targets[static_cast<std::size_t>(entry - 1)] = target;
    WriteDosFontAssignment(a, m.param);
    m.changeFlags[cfProjekt] = kChangedByEditor;
    RepaintWindow(window);
    return true;
}

void RegisterTargetFontCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    // "Ändern" in the font report changes one assignment.
    for (const TDispatcher d : {TDispatcher::Main, TDispatcher::Child}) {
        // The existing handler is copied and wrapped, so this has to run after "Ändern" was
        // registered; a dispatcher without a handler is passed over. In other views than the font
        // report the copied handler does the work as before.
        const TCommandHandler* found = r.Find(d, kCmdAendern);
        TCommandHandler before = found ? *found : TCommandHandler{};
        if (!before) continue;
        r.Register(d, kCmdAendern, [p, before](TACW& window, TCommandCode c) {
            if (window.viewType == kViewOstrelFont)
                EditFontAssignment(*p, window);
            else
                before(window, c);
        });
    }
    r.Register(TDispatcher::Main, kCmdGenerateDosFont, [p](TACW& w, TCommandCode) {
        // While the project runs, the controls of the visualisation are hidden before the dialogs
        // open.
        if (p->Running()) HideVisuControls(w, 1);
        // The static variables carry path and font from one call to the next as presets.
        static std::string path;
        static TFontDesc desc;
        bool ok = false, tooBig = false;
        if (MakeTargetFont(w.Ref(), path, desc, ok, tooBig) && ok) ShowStatusText("Font geschrieben: " + path);
    });
    r.Register(TDispatcher::Child, kCmdShowDosFont, [p](TACW& w, TCommandCode) {
        if (p->Running()) HideVisuControls(w, 1);
        ShowDosFont(w, 40);
    });
    r.Register(TDispatcher::Child, kCmdShowFontDir, [p](TACW& w, TCommandCode) {
        static std::string folder;
        if (folder.empty()) folder = TargetExportFolder(*p);
        // Cancelling the folder dialog does not stop the command, as nothing is returned: the
        // report below follows in each case. It uses the export folder, not the folder chosen
        // here.
        ListFontFiles(w.Ref(), folder);
        // The report of the visualisation's fonts against the files of the export folder.
        TTargetFontView& view = TargetFontView();
        // A window's group other than 2 counts as group 1.
        const int group = w.visuGroup == 2 ? 2 : 1;
        view.exportFolder = TargetExportFolder(*p);
        view.inventory.clear();
        if (const VisuDatensatzSlot* set = p->VisuSets().Current(group))
            view.inventory = FontInventoryText(p->Model(), *set, AllElements(p->VisuSets(), group), view.exportFolder);
        else
            view.inventory = "Keine Visualisierung geladen\r\n";
        EnterView(w, nullptr, kViewOstrelFont, kMenuOstrelFont, "ostrelfont");
        RepaintWindow(w);
    });
    r.Register(TDispatcher::Main, kCmdWindowsfontZeigen, [p](TACW& w, TCommandCode) { ShowPixelFontText(*p, w); });
    // Both commands get their handler from this one lambda, so they share its static variables:
    // text file, folder and font chosen for a single line are the presets for all lines, and the
    // other way round. The string number is captured by value because the outer call has ended
    // when the handler runs.
    const auto ulvar = [](int stringNumber) {
        return [stringNumber](TACW& w, TCommandCode) {
            static std::string textFile, folder;
            static TFontDesc desc;
            MakeUlvarFontBitmaps(w.Ref(), stringNumber, textFile, desc, folder);
        };
    };
    r.Register(TDispatcher::Main, kCmdUlvarBitmap, ulvar(1));
    r.Register(TDispatcher::Child, kCmdUlvarBitmaps, ulvar(0));
    r.Register(TDispatcher::Child, kCmdFontsAendern, [p](TACW& w, TCommandCode) {
        const int group = w.visuGroup == 2 ? 2 : 1;
        VisuDatasets& sets = p->VisuSets();
        VisuDatensatzSlot* set = sets.Current(group);
        if (set == nullptr) {
            ShowMeldung("Keine Visualisierung geladen");
            return;
        }
        const TVisuEditGlobals& chosen = VisuEditGlobals();
        // The chosen element counts only if it belongs to the window's group; otherwise the
        // window's current line names the element.
        const int element = chosen.chosenGroup == group && chosen.chosenElement > 0 ? chosen.chosenElement : w.currentLine;
        const int changed = ReplaceElementFonts(w.Ref(), p->Model(), *set, element, AllElements(sets, group));
        // A result of -1 means that nothing was started, so neither an undo state nor a change
        // flag is set.
        if (changed <= 0) return;
        sets.SaveUndoState(group, true, "Fonts Ändern"_cp);
        // The two groups have separate change flags, so only the part that was edited is marked.
        p->Model().changeFlags[group == 2 ? cfBedienfelder : cfVisu] = kChangedByEditor;
        RepaintWindow(w);
    });
}

}  // namespace valdoran
