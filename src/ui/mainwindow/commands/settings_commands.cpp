#include "ui/mainwindow/commands/settings_commands.h"

#include "dialogs/settings/program_notebook.h"
#include "dialogs/settings/project_notebook.h"
#include "engine/program/program_startup.h"
#include "project/model/change_flags.h"
#include "project/settings/project_param_defaults.h"
#include "project/settings/user_mode_flags.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProjektEinstellungen = 137;
constexpr TCommandCode kCmdSystemeinstellungen = 389;

// The page of the project settings notebook shown last, for the program's
// life.
int& ProjektNotebookPage() {
    static int page = 0;
    return page;
}

// The user-program title defaults for the fields still 0.
void FillTitleDefaults(TProjektParamRec& p) {
    if (p.titel3DSchriftfaktor.IsZero()) p.titel3DSchriftfaktor = TReal6::From(0.3L);
    for (std::uint8_t* size : {&p.titelSchriftgroesse1, &p.titelSchriftgroesse2,
                               &p.titelSchriftgroesse3})
        if (*size == 0) *size = 10;
    if (p.titelHintergrundfarbe == 0) p.titelHintergrundfarbe = 15;
}

}  // namespace

void EditProjectSettings(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    FillTitleDefaults(m.param);
    if (ShowProjectSettings(window.Ref(), ProjektNotebookPage(), m.param)) {
        m.changeFlags[cfProjekt] = kChangedByEditor;
        ApplyProjektScreenScale(m.param);
        ApplyAnwendermodusSettings(m.param);
    }
    RebuildMenu(window);
    RepaintWindow(window);
}

void ApplyProgramSettings(ValdoranProgram& program, TACW& window, bool speechBefore) {
    TProgramData& d = program.Data();
    const bool speech = d.param.speechOutputOn != 0;
    if (speech != speechBefore)
        ShowWindowMessage(window, speech ? "Sprachausgabe aktiv" : "Sprachausgabe nicht aktiv");
    d.MarkParamChanged();
}

void EditProgramSettings(ValdoranProgram& program, TACW& window) {
    const bool speechBefore = program.Data().param.speechOutputOn != 0;
    bool taken = false;
    ShowProgramSettings(window.Ref(), program.Data(), taken);
    if (taken) ApplyProgramSettings(program, window, speechBefore);
    RepaintWindow(window);
}

void RegisterSettingsCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Main, kCmdProjektEinstellungen,
               [p](TACW& window, TCommandCode) { EditProjectSettings(*p, window); });
    r.Register(TDispatcher::Main, kCmdSystemeinstellungen,
               [p](TACW& window, TCommandCode) { EditProgramSettings(*p, window); });
}

}  // namespace valdoran
