/*
 * Edits a translation file next to its source texts and comments, one list row per source line.
 * Opening asks for the translation file and a font, loads the rows into a fresh
 * TTranslationEditor, moves it into the one shared by the program and fills the list. Edits from
 * the input dialogs or the soft keyboard change that shared data first, set a changed flag and
 * then refresh the visible row. StoreTranslationFile writes what the flags mark, on command,
 * before another file is opened in the window, or when the view is left. Row numbers passed
 * between functions start at 1, with 0 for no row.
 */
#include "ui/mainwindow/commands/translation_editor.h"

#include <QFontDatabase>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/drawing/fonts.h"
#include "platform/font_info.h"
#include "ui/framework/boxes/message_boxes.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/text_file.h"
#include "foundation/messages/messages.h"
#include "foundation/text/char_codes.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "platform/qt_convert.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/controls/list_views.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/text_file_edit_commands.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdChooseSource = 939;
constexpr TCommandCode kCmdKeyboard = 950;
constexpr TCommandCode kCmdFontInfo = 955;
constexpr TCommandCode kCmdComment = 951;
constexpr TCommandCode kCmdReopen = 952;
constexpr TCommandCode kCmdStore = 959;
constexpr TCommandCode kCmdChange = 112;
constexpr std::size_t kShownLength = 80;
constexpr int kInputLength = 120;
constexpr const char* kTemplateName = "new.txt";
constexpr const char* kNoEntry = "No Entry selected";

// The list exists for one window at a time; FillList sets both fields and FreeEditorView resets
// both.
struct TEditorView {
    TWindowPtr<TACW> window;
    TListViewPtr list;
};
TEditorView& View() {
    static TEditorView v;
    return v;
}

// The source file chosen last (939), which 952 opens again.
std::string& ChosenSourceFile() {
    static std::string name;
    return name;
}

// An empty result is ambiguous, so ok tells an unreadable file (false) from one without lines
// (true).
std::vector<std::string> ReadLines(const std::string& file, bool& ok) {
    std::vector<std::string> lines;
    TTextFile f;
    ok = OpenTextRead(f, file);
    if (!ok) return lines;
    std::string line;
    while (f.ReadLine(line)) lines.push_back(line);
    f.Close();
    return lines;
}

bool WriteLines(const std::string& file, const std::vector<std::string>& lines) {
    TTextFile f;
    if (!OpenTextWrite(f, file)) return false;
    for (const std::string& line : lines) f.WriteLine(line);
    f.Close();
    return FileExists(file);
}

// Looks at the file name without its folder and ignores case, so "lang\NEW.TXT" counts as the
// template. The cast to unsigned char is needed because std::tolower is undefined for negative
// values, which characters above 127 can have.
bool IsTemplateName(const std::string& file) {
    std::string name = GetFileName(file);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name == kTemplateName;
}

// Built on each call, since DosResourceFolder is a variable that may change while the program
// runs.
std::string CommentFileName() {
    return DosResourceFolder + "lang\\langcom.txt";
}

// The Windows character set a font can show for the language: the
// language's own when the font's family has its script.
int FontCharsetFor(const TFont& font, int languageCharset) {
    // A font with a specific set (above 1) keeps it, and a language with set 0 or 1 asks for
    // nothing special. Otherwise the family decides: font 0 with language 204 gives 204 if Qt
    // lists Cyrillic for the family, else 0, which FontFitsLanguage then refuses.
    if (font.charset > 1 || languageCharset <= 1) return font.charset;
    QFontDatabase::WritingSystem system = QFontDatabase::Any;
    switch (languageCharset) {
        case 128: system = QFontDatabase::Japanese; break;
        case 129: case 130: system = QFontDatabase::Korean; break;
        case 134: system = QFontDatabase::SimplifiedChinese; break;
        case 136: system = QFontDatabase::TraditionalChinese; break;
        case 161: system = QFontDatabase::Greek; break;
        case 177: system = QFontDatabase::Hebrew; break;
        case 178: system = QFontDatabase::Arabic; break;
        case 204: system = QFontDatabase::Cyrillic; break;
        case 222: system = QFontDatabase::Thai; break;
        // Three sets share Qt's single Latin system, so a family with Latin is accepted for each
        // of them.
        case 162: case 186: case 238: system = QFontDatabase::Latin; break;
        default: return font.charset;
    }
    const QList<QFontDatabase::WritingSystem> systems =
        QFontDatabase::writingSystems(ToQString(font.name));
    return systems.contains(system) ? languageCharset : font.charset;
}

void FillList(TACW& window, TTranslationEditor& e) {
    TEditorView& v = View();
    // A narrow window still gets usable columns: at the minimum of 300 each is 300 / 3 - 4 = 96
    // wide.
    const int width = std::max(300, window.ClientSize().x);
    TListViewColumns columns;
    columns.titles = {e.sourceFile, e.translationFile, e.commentFile + " (Comment)"};
    columns.widths = {width / 3 - 4, width / 3 - 4, width / 3 - 4};
    // The column titles are file names: they pass untranslated.
    const bool saved = TranslationActive;
    // Switched off just for the creation of the list; the saved value is put back, so a
    // translation that was already off stays off.
    TranslationActive = false;
    CreateListView(window, 0, false, nullptr, columns, {},
                   [&window](std::uint16_t low, std::uint16_t) {
                       // low is the row number given to AddListViewRow below, counted from 1,
                       // hence the - 1 for the vector. A language with a set above 1 is typed on
                       // the soft keyboard, the others in the input dialog. The callback holds the
                       // window by reference, so the window must outlive the list.
                       TTranslationEditor& ed = TranslationEditor();
                       if (ed.language.charset > 1)
                           OpenSoftKeyboard(window.ClientWidget(), ed.translations[low - 1u],
                                            low, ed.doubleByte);
                       else
                           EditTranslationLine(window, low);
                   },
                   {}, v.list);
    TranslationActive = saved;
    // Indexing all three vectors by the source index relies on LoadTranslationRows having made
    // them equally long.
    for (std::size_t i = 0; i < e.sources.size(); ++i)
        AddListViewRow(v.list.get(), std::uint32_t(i + 1),
                       std::vector<std::string>{e.sources[i], e.translations[i], e.comments[i]});
    v.window = &window;
    v.list->control.Widget()->setFocus();
}

// Does nothing without a list or for a row out of range, so callers may change the data first and
// call this freely. Row 3 is item 2 of the control; sub-items 0 and 1 are the translation and the
// comment, as the source text is the item itself.
void RefreshRow(int row) {
    TEditorView& v = View();
    const TTranslationEditor& e = TranslationEditor();
    if (!v.list || row < 1 || std::size_t(row) > e.sources.size()) return;
    SetListViewSubItem(v.list.get(), row - 1, 0, e.translations[std::size_t(row - 1)]);
    SetListViewSubItem(v.list.get(), row - 1, 1, e.comments[std::size_t(row - 1)]);
}

// The window must own the list and also still be in the editor view; either condition alone would
// let a command act on rows the user does not see here.
bool EditorShownIn(const TACW& window) {
    return View().window == &window && View().list && window.viewType == kViewTranslationEditor;
}

// Tells the user when no row is selected; callers just stop on 0.
int RowOrRefuse(TACW& window) {
    const int row = SelectedTranslationRow(window);
    if (row == 0) ShowNote(window.Ref(), kNoEntry);
    return row;
}

// Frees the list and the link to the window but leaves the rows in TranslationEditor(), so unsaved
// changes must be stored before this call.
void FreeEditorView() {
    FreeListView(View().list);
    View().window = nullptr;
}

}  // namespace

// Runs of spaces and tabs separate words, and words after the third are ignored. "Name 204 7"
// gives the name "Name", charset 204 and verbalization 7; an empty line gives an empty name and
// zeros.
TLanguageHeader ParseLanguageHeader(std::string_view line) {
    TLanguageHeader h;
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    const auto number = [&words](std::size_t k) {
        if (k >= words.size()) return 0;
        int n = 0;
        for (char c : words[k]) {
            // One non-digit voids the whole word: "20x" gives 0, not 20.
            if (c < '0' || c > '9') return 0;
            // Limiting after each digit keeps a long number from overflowing: the largest
            // intermediate value is 65535 * 10 + 9. "70000" ends as 65535.
            n = std::min(n * 10 + (c - '0'), 65535);
        }
        return n;
    };
    if (!words.empty()) h.name = words[0];
    h.charset = number(1);
    h.verbalization = number(2);
    return h;
}

// Language 0 with font 1 fits, language 0 with font 204 does not, and language 204 needs exactly
// font 204.
bool FontFitsLanguage(int languageCharset, int fontCharset) {
    if (languageCharset != 0 || fontCharset > 1) return languageCharset == fontCharset;
    return true;
}

bool IsDoubleByteCharset(int charset) {
    return charset == 128 || charset == 129 || charset == 130 || charset == 134 || charset == 136;
}

bool DosResourcePackagePresent() {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // absent.
    return std::filesystem::is_directory(MapPath(DosResourceFolder), error);
}

TTranslationEditor& TranslationEditor() {
    static TTranslationEditor e;
    return e;
}

// Both required files are read before e is touched, so a false result leaves its old rows intact.
// The source file sets the number of rows.
bool LoadTranslationRows(TTranslationEditor& e) {
    bool ok = false;
    std::vector<std::string> sources = ReadLines(e.sourceFile, ok);
    if (!ok) return false;
    const std::vector<std::string> translations = ReadLines(e.translationFile, ok);
    if (!ok) return false;
    // A flag of its own, because a missing comment file is no failure and just leaves the comments
    // empty.
    bool commentsOk = false;
    const std::vector<std::string> comments = ReadLines(e.commentFile, commentsOk);
    e.codeForm = false;
    e.sources.clear();
    e.translations.clear();
    e.comments.clear();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        e.sources.push_back(sources[i].substr(0, kShownLength));
        // With 5 source lines and 3 translation lines, rows 4 and 5 get empty translations.
        std::string t = i < translations.size() ? translations[i] : std::string();
        // A leading '#' marks a coded line. A single one switches the whole file to code form, so
        // storing later encodes the plain lines too, except the first.
        if (!t.empty() && t[0] == '#') {
            e.codeForm = true;
            t = CharCodesToStr(t);
        }
        e.translations.push_back(t);
        e.comments.push_back(i < comments.size() ? comments[i].substr(0, kShownLength) : std::string());
    }
    e.translationsChanged = e.commentsChanged = false;
    return true;
}

bool WriteTranslationLines(const TTranslationEditor& e, const std::string& file) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < e.translations.size(); ++i)
        lines.push_back(e.codeForm && i > 0 ? StrToCharCodes(e.translations[i]) : e.translations[i]);
    return WriteLines(file, lines);
}

bool WriteCommentLines(const TTranslationEditor& e, const std::string& file) {
    return WriteLines(file, e.comments);
}

// Cancelling any dialog leaves the shown editor as it is, because the new data replaces the old
// only after the files, the font and the rows are all in order.
void OpenTranslationEditor(TACW& window, const std::string& sourceFile) {
    if (!FileExists(sourceFile)) {
        ShowFileMissing(sourceFile);
        return;
    }
    TTranslationEditor& e = TranslationEditor();
    std::string translation = e.translationFile;
    if (!AskOpenFileName(window.Ref(), "Translation", "Choose Translation File", ".TXT", translation))
        return;
    std::string header;
    if (!FileExists(translation)) {
        ShowFileMissing(translation);
        return;
    }
    // The header is needed before the font dialog, since its charset decides which fonts are
    // accepted.
    ReadFirstLine(translation, header);
    const TLanguageHeader language = ParseLanguageHeader(header);
    TFontDesc desc{};
    MakeFontDesc(kDefaultFixedFontName, 10, false, 0, desc);
    TFontObject font;
    // Repeats until a font fits or the user cancels; a refused font brings the note and then the
    // dialog again.
    for (;;) {
        if (!AskFont(window.Ref(), "Choose Font", desc, font) || !font) return;
        font->charset = std::uint8_t(FontCharsetFor(*font, language.charset));
        if (FontFitsLanguage(language.charset, font->charset)) break;
        ShowNote(window.Ref(), "Charset of Font does not match Charset of Language " + language.name +
                                   "! Language:" + std::to_string(language.charset) +
                                   " Font:" + std::to_string(font->charset));
    }
    // Must come before loading: the shared data still holds the old rows here, and if the same
    // file is opened again, the load then reads the changes just stored.
    if (EditorShownIn(window)) StoreTranslationFile(window, true);
    // Filled separately, so a failed load does not damage the data of a list already shown.
    TTranslationEditor next;
    next.sourceFile = sourceFile;
    next.translationFile = translation;
    next.commentFile = CommentFileName();
    next.language = language;
    next.font = *font;
    next.doubleByte = IsDoubleByteCharset(font->charset);
    if (!LoadTranslationRows(next)) {
        ShowFileMissing(next.sourceFile);
        return;
    }
    e = std::move(next);
    // A window already in the editor view keeps it and just gets a new list.
    if (window.viewType != kViewTranslationEditor)
        EnterView(window, &window, kViewTranslationEditor, kMenuTranslationEditor, "View/Edit Translation");
    FillList(window, e);
}

void EditTranslationLine(TACW& window, int row) {
    TTranslationEditor& e = TranslationEditor();
    if (row < 1 || std::size_t(row) > e.sources.size()) return;
    std::string& t = e.translations[std::size_t(row - 1)];
    // In code form the user edits the codes, while the row keeps the decoded text; the input is
    // decoded again before it is compared.
    std::string text = e.codeForm ? StrToCharCodes(t) : t;
    if (!AskTextInput(window.Ref(), "Input Translation for " + e.sources[std::size_t(row - 1)], "Text", 0,
                      kInputLength, text))
        return;
    if (e.codeForm) text = CharCodesToStr(text);
    // Unchanged input must not set the changed flag, or leaving the view would ask for nothing.
    if (text == t) return;
    t = text;
    e.translationsChanged = true;
    RefreshRow(row);
}

// Comments are edited and stored as plain text, even when the translations are in code form.
void EditTranslationComment(TACW& window, int row) {
    TTranslationEditor& e = TranslationEditor();
    if (row < 1 || std::size_t(row) > e.sources.size()) return;
    std::string text = e.comments[std::size_t(row - 1)];
    if (!AskTextInput(window.Ref(), "Input Comment for", "Text", 0, kInputLength, text)) return;
    if (text == e.comments[std::size_t(row - 1)]) return;
    e.comments[std::size_t(row - 1)] = text;
    e.commentsChanged = true;
    RefreshRow(row);
}

// Translations and comments are handled independently, so declining one still offers the other. A
// failed write keeps its changed flag, and a later store tries again.
void StoreTranslationFile(TACW& window, bool asking) {
    TTranslationEditor& e = TranslationEditor();
    if (e.translationsChanged) {
        std::string file = e.translationFile;
        bool go = true;
        // The template must not be overwritten: choosing "new.txt" again repeats the dialog, and
        // cancelling ends the loop with go false. This runs before the question so that the
        // question names the real target.
        while (go && IsTemplateName(file))
            go = AskSaveFileName(window.Ref(), "Translation", "Store Translation File", ".TXT", file);
        if (go && asking) go = AskQuestion(window.Ref(), "Translation changed. Store to " + file + "?");
        if (go) {
            if (WriteTranslationLines(e, file)) {
                // The new name is taken over only after a successful write; until then the editor
                // stays tied to the old file.
                e.translationFile = file;
                e.translationsChanged = false;
                if (View().list) View().list->control.SetColumnCaption(2, file);
                if (!asking) ShowNote(window.Ref(), "Translation stored");
            } else {
                ShowError(window.Ref(), "Datei nicht schreibbar: " + file);
            }
        } else if (asking) {
            e.translationsChanged = false;  // the user keeps the file as it is
        }
    } else if (!asking) {
        ShowNote(window.Ref(), "No Changes");
    }
    if (e.commentsChanged) {
        const std::string& file = e.commentFile;
        if (!asking || AskQuestion(window.Ref(), "Comments changed. Store to Comments " + file + "?")) {
            if (WriteCommentLines(e, file))
                e.commentsChanged = false;
            else
                ShowError(window.Ref(), "Datei nicht schreibbar: " + file);
        } else {
            // Clearing the flag stops the question from coming back; the edited comments
            // themselves stay in memory.
            e.commentsChanged = false;
        }
    }
}

// FillList numbers the rows from 1, so 0 from the list means no selection; a number beyond the
// rows is turned into 0 as well.
int SelectedTranslationRow(const TACW& window) {
    if (!EditorShownIn(window)) return 0;
    std::uint16_t low = 0, high = 0;
    GetListViewData(View().list.get(), low, high);
    return low <= TranslationEditor().sources.size() ? low : 0;
}

tvxlistview* TranslationEditorList() {
    return View().list.get();
}

void RegisterTranslationEditorCommands(TCommandRegistry& r) {
    FreeEditorView();
    r.Register(TDispatcher::Child, kCmdChooseSource, [](TACW& window, TCommandCode) {
        std::string name = ChosenSourceFile();
        if (!AskOpenFileName(window.Ref(), "Translation", "Choose Source File", ".TXT", name)) return;
        // Remembered before the editor opens, so 952 can repeat the attempt even if a later dialog
        // is cancelled.
        ChosenSourceFile() = name;
        OpenTranslationEditor(window, name);
    });
    r.Register(TDispatcher::Child, kCmdReopen, [](TACW& window, TCommandCode) {
        OpenTranslationEditor(window, ChosenSourceFile());
    });
    // Opens the soft keyboard for the selected row whatever the language's charset, unlike the
    // list's own callback.
    r.Register(TDispatcher::Child, kCmdKeyboard, [](TACW& window, TCommandCode) {
        const int row = RowOrRefuse(window);
        if (row == 0) return;
        const TTranslationEditor& e = TranslationEditor();
        OpenSoftKeyboard(window.ClientWidget(), e.translations[std::size_t(row - 1)], row, e.doubleByte);
    });
    r.Register(TDispatcher::Child, kCmdFontInfo, [](TACW& window, TCommandCode) {
        // The font the translations are shown and typed in.
        const TFont& font = TranslationEditor().font;
        std::string text;
        for (const std::string& line : FontInfoLines(GetFontInfo(font))) text += line + "\n";
        ShowTextWindow(window.Ref(), 50, nullptr, text, "Font Info", nullptr);
    });
    r.Register(TDispatcher::Child, kCmdComment, [](TACW& window, TCommandCode) {
        if (const int row = RowOrRefuse(window)) EditTranslationComment(window, row);
    });
    r.Register(TDispatcher::Child, kCmdStore,
               [](TACW& window, TCommandCode) { StoreTranslationFile(window, false); });
    const TCommandHandler* found = r.Find(TDispatcher::Child, kCmdChange);
    // A copy of the handler registered before, so that 112 keeps its meaning in the other views.
    const TCommandHandler earlier = found ? *found : TCommandHandler();
    r.Register(TDispatcher::Child, kCmdChange, [earlier](TACW& window, TCommandCode code) {
        if (window.viewType != kViewTranslationEditor) {
            if (earlier) earlier(window, code);
            return;
        }
        if (const int row = RowOrRefuse(window)) EditTranslationLine(window, row);
    });
    // The soft keyboard's ENTER puts its text into the row it was opened for.
    const auto enter = ExtraWindowHooks().keyboardEnter;
    // The row number comes back from the keyboard, so it is checked against the current rows,
    // which may have been replaced since it was opened. Without a list or with a row out of range,
    // the text goes to the hook installed earlier.
    ExtraWindowHooks().keyboardEnter = [enter](int row, const std::string& text) {
        TTranslationEditor& e = TranslationEditor();
        if (View().list && row >= 1 && std::size_t(row) <= e.translations.size()) {
            if (e.translations[std::size_t(row - 1)] != text) {
                e.translations[std::size_t(row - 1)] = text;
                e.translationsChanged = true;
                RefreshRow(row);
            }
            return;
        }
        if (enter) enter(row, text);
    };
    RegisterViewCleanup(kViewTranslationEditor, [](TACW& window, std::uint16_t) {
        // Another window may own the list by now; its data must not be stored or freed from here.
        if (View().window != &window) return;
        // Stored while the list still exists, since a new file name is also written into its
        // column title.
        StoreTranslationFile(window, true);
        FreeEditorView();
    });
}

}  // namespace valdoran
