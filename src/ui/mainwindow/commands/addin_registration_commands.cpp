/*
 * Wraps the registered handlers of two commands so that the add-in view handles them itself. There
 * the command runs RegisterAt, which has RegisterAddin fill a record and stores it in the model's
 * add-in list. In other views the earlier handler runs, and a driver or card list is refilled
 * afterwards. The wrapping has to come after the registration of those handlers, since a code
 * without one is skipped.
 */
#include "ui/mainwindow/commands/addin_registration_commands.h"

#include <memory>

#include "dialogs/io/io_card_edit.h"
#include "engine/addins/addin_module.h"
#include "engine/program/program_startup.h"
#include "foundation/text/short_string.h"
#include "lists/install_element_lists.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdNeu = 111;
constexpr TCommandCode kCmdAendern = 112;
constexpr std::uint16_t kViewProgrammAddins = 59;

// The add-in's name: the help text of the descriptor behind its routines.
TAddinNameReader NameReader(ValdoranProgram& program) {
    return [&program](std::string_view path, std::string& name) {
        auto info = std::make_unique<TAddinInfoRecord>();
        if (!program.Routines().addins.ReadAddinInfo(path, *info)) return false;
        // The name is read at index count, so a count of kMaxAddinRoutines or more is refused
        // before indexing, and the caller's name stays unchanged.
        if (info->count >= kMaxAddinRoutines) return false;
        name = ClipText(info->routines[info->count].helpText.view(), 80);
        return true;
    };
}

void RegisterAt(ValdoranProgram& program, TACW& window, int number) {
    ProjectModel& m = program.Model();
    // Entries count from 1; 0 and numbers past the end both mean a new one. With 3 add-ins, 0 or 4
    // gives place 4.
    const bool isNew = number < 1 || std::size_t(number) > m.addIns.Count();
    if (isNew && m.addIns.Full()) return;
    TAddInRec rec = isNew ? TAddInRec{} : m.addIns[std::size_t(number)];
    const int place = isNew ? int(m.addIns.Count()) + 1 : number;
    // RegisterAddin gets the copy in rec, which is stored in the list only after it returns true.
    if (!RegisterAddin(window.Ref(), m, &program.FileNames(), place, rec, NameReader(program)))
        return;
    if (isNew) {
        window.currentLine = std::uint16_t(m.addIns.Append(rec));
    } else {
        m.addIns[std::size_t(number)] = rec;
    }
    CreateProgramAddinListWindow(program, window);
    RepaintWindow(window);
}

}  // namespace

void RegisterAddinRegistrationCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    for (TDispatcher d : {TDispatcher::Main, TDispatcher::Child}) {
        for (TCommandCode code : {kCmdNeu, kCmdAendern}) {
            // Only a dispatcher that handles the code gets the view's turn.
            const TCommandHandler* found = r.Find(d, code);
            if (found == nullptr || !*found) continue;
            // A copy, so that the earlier handler can still be called once Register has put the
            // new one in its place.
            TCommandHandler before = *found;
            r.Register(d, code, [p, before, code](TACW& window, TCommandCode c) {
                if (window.viewType == kViewProgrammAddins) {
                    // 0 makes RegisterAt append, while the other command passes the current line
                    // to replace that entry.
                    RegisterAt(*p, window, code == kCmdNeu ? 0 : int(window.currentLine));
                    return;
                }
                before(window, c);
                // The driver and card lists show a registered driver or a
                // taken card at once.
                TElementListWindow* list = nullptr;
                // The view type is read after the earlier handler has run, so a view changed by it
                // counts.
                if (window.viewType == kViewTreiber) list = ElementListWindows().drivers.get();
                if (window.viewType == kViewIOKarten) list = ElementListWindows().ioCards.get();
                if (list != nullptr) list->Fill();
            });
        }
    }
}

}  // namespace valdoran
