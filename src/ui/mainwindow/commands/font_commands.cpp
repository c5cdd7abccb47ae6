/*
 * Lets the user choose the project's visualisation font and the program's own font kinds, and
 * lists those kinds in a view. The fonts are kept as stored descriptors, in the project or in the
 * program settings; an empty name there means that no own font is set. An edit runs the font
 * dialog, stores the descriptor, brings the font object into line, sets the change flags and then
 * refreshes list and window. The list window belongs to its view and is dropped by the cleanup
 * registered for it.
 */
#include "ui/mainwindow/commands/font_commands.h"

#include "dialogs/visu/window_kind_font.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "project/model/change_flags.h"
#include "project/program/program_param.h"
#include "project/visu/visu_element_helpers.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "lists/install_element_lists.h"
#include "project/names/element_kinds.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdVisuStandardFont = 772;
constexpr TCommandCode kCmdSchriftarten = 190;
constexpr TCommandCode kCmdStandardFont = 356;
constexpr TCommandCode kCmdAendern = 112;
constexpr TViewKind kViewFontParameter = 44;
constexpr std::uint16_t kMenuFontParameter = 153;

// The list shows the changed font; its control stays, as the change may
// come from a double click on one of its rows.
void RefillFontList() {
    if (TElementListWindow* list = ElementListWindows().fonts.get()) list->RewriteRows();
}

}  // namespace

void EditVisuStandardFont(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    TFontDesc desc = LoadAt<TFontDesc>(m.param.standardFont, 0);
    // The program's default only gives the dialog its starting point; it reaches the project if
    // the user confirms.
    if (desc.name.empty())
        desc = LoadAt<TFontDesc>(program.Data().param.Font(kProgramDefaultFontSlot), 0);
    TFontObject font;
    if (!AskFont(window.Ref(), "Visu-Standard-Font wählen"_cp, desc, font)) return;
    SaveDefaultFont(m, desc);
    m.changeFlags[cfProjekt] = kChangedByEditor;
    RepaintWindow(window);
}

void ShowFontList(ValdoranProgram& program, TACW& window) {
    EnterView(window, nullptr, kViewFontParameter, kMenuFontParameter, "Font-Parameter");
    window.currentLine = 1;
    TElementListWindow& list = CreateFontListWindow(program, window);
    // The list's callbacks keep both pointers, so the window has to outlive the list; the view
    // cleanup drops the list when the view is left.
    TACW* w = &window;
    ValdoranProgram* p = &program;
    list.selected = [w](int n) { w->currentLine = std::uint16_t(n); };
    list.editElement = [p, w](int n) {
        w->currentLine = std::uint16_t(n);
        EditFontKind(*p, *w, n);
    };
    // The list has just been built from the current fonts, so a change flagged earlier is already
    // shown.
    program.Model().listChanged[lkFonts] = 0;
}

// Row numbers start at 1, and currentLine may hold a number outside the list, hence the range
// check first. The stored descriptor is turned into the live font object before the repaint, which
// would otherwise still draw with the old font.
bool EditFontKind(ValdoranProgram& program, TACW& window, int n) {
    TProgramData& d = program.Data();
    if (n < 1 || n > FontKindCount(program)) return false;
    bool changed = false;
    AskWindowKindFont(window.Ref(), d.param, FontKindCount(program), n, changed);
    if (!changed) return false;
    d.MarkParamChanged();
    FontFromStoredDesc(d.param.Font(n), ProgramFontObject(n));
    RefillFontList();
    RepaintWindow(window);
    return true;
}

bool UseDefaultFont(ValdoranProgram& program, TACW& window) {
    TProgramData& d = program.Data();
    const int n = window.currentLine;
    if (window.viewType != kViewFontParameter || n < 1 || n > FontKindCount(program)) return false;
    TFontDesc desc = LoadAt<TFontDesc>(d.param.Font(n), 0);
    // A kind without a font of its own stops at the empty name, so the question is not even asked.
    if (desc.name.empty() || !AskFrage("Defaultfont benutzen?")) return false;
    // The cleared descriptor is stored back, and its empty name is what marks the kind as using
    // the default from then on. The live font object is released too, or the old font would stay
    // in use until the next start.
    ClearFontDesc(desc);
    StoreFontDesc(desc, d.param.Font(n));
    ProgramFontObject(n).reset();
    d.MarkParamChanged();
    program.Model().changeFlags[cfProjekt] = kChangedByEditor;
    RefillFontList();
    RepaintWindow(window);
    return true;
}

void RegisterFontCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdSchriftarten,
               [p](TACW& window, TCommandCode) { ShowFontList(*p, window); });
    r.Register(TDispatcher::Child, kCmdStandardFont,
               [p](TACW& window, TCommandCode) { UseDefaultFont(*p, window); });
    // "Ändern.." of the font list; other views keep the handler before.
    for (TDispatcher d : {TDispatcher::Main, TDispatcher::Child}) {
        // The earlier handler is copied before Register takes its place. A dispatcher that has
        // none is skipped, so this must run after the general handler of the command is
        // registered.
        const TCommandHandler* found = r.Find(d, kCmdAendern);
        TCommandHandler before = found ? *found : TCommandHandler{};
        if (!before) continue;
        r.Register(d, kCmdAendern, [p, before](TACW& window, TCommandCode c) {
            if (window.viewType == kViewFontParameter)
                EditFontKind(*p, window, window.currentLine);
            else
                before(window, c);
        });
    }
    RegisterViewCleanup(kViewFontParameter,
                        [](TACW&, std::uint16_t) { ElementListWindows().fonts.reset(); });
    r.Register(TDispatcher::Main, kCmdVisuStandardFont,
               [p](TACW& window, TCommandCode) { EditVisuStandardFont(*p, window); });
}

}  // namespace valdoran
