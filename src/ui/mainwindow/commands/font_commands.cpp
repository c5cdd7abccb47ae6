#include "ui/mainwindow/commands/font_commands.h"

#include "engine/program/program_startup.h"
#include "foundation/drawing/fonts.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "project/model/change_flags.h"
#include "project/program/program_param.h"
#include "project/visu/visu_element_helpers.h"
#include "ui/framework/generic/folder_colour_font_choice.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdVisuStandardFont = 772;

}  // namespace

void EditVisuStandardFont(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    TFontDesc desc = LoadAt<TFontDesc>(m.param.standardFont, 0);
    if (desc.name.empty())
        desc = LoadAt<TFontDesc>(program.Data().param.Font(kProgramDefaultFontSlot), 0);
    TFontObject font;
    if (!AskFont(window.Ref(), "Visu-Standard-Font wählen"_cp, desc, font)) return;
    SaveDefaultFont(m, desc);
    m.changeFlags[cfProjekt] = kChangedByEditor;
    RepaintWindow(window);
}

void RegisterFontCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdVisuStandardFont,
               [p](TACW& window, TCommandCode) { EditVisuStandardFont(*p, window); });
}

}  // namespace valdoran
