/*
 * Connects three menu commands to the start profile dialog, the graph colour dialog and an SMS
 * request. The two dialogs work on the current project's parameters and mark the project changed
 * only when the user really altered something. The curve colours live in the project model, while
 * the pen width chosen with them is one value shared by the whole running program.
 */
#include "ui/mainwindow/commands/profile_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/settings/start_profiles_dialog.h"
#include "engine/language/project_editing.h"
#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/short_string.h"
#include "project/model/change_flags.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdGrafikfarben = 274;
constexpr TCommandCode kCmdStartProfile = 418;
constexpr TCommandCode kCmdDatenPerSms = 778;
constexpr int kSmsCommandMonitor = 20;  // "MO": the slave sends its data
constexpr int kGraphFunctions = 9;      // "Funktion 0" .. "Funktion 8"

void EditStartProfile(ValdoranProgram& p, TACW& window) {
    ProjectModel& m = p.Model();
    if (ShowStartProfilesDlg(window.Ref(), m, m.param)) m.changeFlags[cfProjekt] = kChangedByEditor;
}

}  // namespace

// A function-local static outside ProjectModel: it starts at 1 and keeps its value when another
// model is edited.
std::uint8_t& ProjectGraphPenWidth() {
    static std::uint8_t width = 1;
    return width;
}

bool AskGraphColours(TWindowRef owner, ProjectModel& model) {
    // The dialog edits copies, so a cancel leaves both the table and the pen width untouched.
    std::array<std::uint8_t, 17> colours{};
    std::memcpy(colours.data(), model.param.farbindexTabelle, colours.size());
    std::array<TShortStr<40>, kGraphFunctions> names;
    for (int i = 0; i < kGraphFunctions; ++i) names[std::size_t(i)] = "Funktion " + std::to_string(i);
    std::uint8_t width = ProjectGraphPenWidth();
    if (!AskFunctionColours(owner, "Farben wählen"_cp, 0, 0, kGraphFunctions - 1, colours, width,
                            names.data()))
        return false;
    // The comparison must come before the copy back; afterwards both sides would be equal and no
    // change would be seen. A new pen width alone also counts as a change.
    const bool changed =
        std::memcmp(colours.data(), model.param.farbindexTabelle, colours.size()) != 0 ||
        width != ProjectGraphPenWidth();
    std::memcpy(model.param.farbindexTabelle, colours.data(), colours.size());
    ProjectGraphPenWidth() = width;
    if (changed) model.changeFlags[cfProjekt] = kChangedByEditor;
    return changed;
}

void RegisterProfileCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdStartProfile,
               [p](TACW& window, TCommandCode) { EditStartProfile(*p, window); });
    // The result is not needed here, because the window is repainted after a cancel too.
    r.Register(TDispatcher::Main, kCmdGrafikfarben, [p](TACW& window, TCommandCode) {
        AskGraphColours(window.Ref(), p->Model());
        RepaintWindow(window);
    });
    r.Register(TDispatcher::Main, kCmdDatenPerSms,
               [](TACW&, TCommandCode) { SendSmsCommand("", kSmsCommandMonitor, ""); });
}

}  // namespace valdoran
