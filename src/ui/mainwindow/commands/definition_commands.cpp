/*
 * Answers one child window command by showing the code of the element on the window's current
 * line. The handler registered here tries the statement, procedure and function lists first. For
 * other view types it passes the command to the handler that was registered before it. If there
 * was none, it reports the view type and line. RegisterDefinitionCommands therefore has to run
 * after the registration it is meant to extend.
 */
#include "ui/mainwindow/commands/definition_commands.h"

#include <memory>
#include <string>

#include "editing/elements/element_clipboard.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "project/model/message_shortcuts.h"
#include "foundation/text/cp1252.h"
#include "lists/routines/routine_texts.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/program/element_dialog_services.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdDefinition = 236;

// The definition of element n of a code list; false for another view.
bool ShowListDefinition(const ProjectModel& m, int view, int n) {
    // True means the command is dealt with, also when the number is out of range and only the
    // message appeared, so the earlier handler is not called as well.
    switch (view) {
        case kViewAnweisungen: {
            if (n < 1 || n > m.anweisungen->count) {
                ShowMeldung("Kein Objekt gewählt"_cp);
                return true;
            }
            auto work = std::make_unique<procfunctyp>();
            ConvertAnweisungToProcfunctyp(m, n, *work);
            ShowNoteBoxCaption(nullptr, "Definition der Anweisung " + std::to_string(n),
                               RoutineDefinitionText(*work));
            return true;
        }
        case kViewProzeduren:
        case kViewFunktionen: {
            const bool functions = view == kViewFunktionen;
            const TProcFuncTable& t = functions ? *m.ufuncs : *m.uprocs;
            // The count is capped by the table's capacity, so n stays an index the table can hold.
            if (n < 1 || n > std::min<int>(t.count, kProcFuncCapacity)) {
                ShowMeldung("Kein Objekt gewählt"_cp);
                return true;
            }
            ShowRoutineDefinition(m, functions ? 79 : 78, n);
            return true;
        }
        default: return false;
    }
}

}  // namespace

void RegisterDefinitionCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    const TCommandHandler* found = registry.Find(TDispatcher::Child, kCmdDefinition);
    // The earlier handler is copied before Register changes the entry that found points to; an
    // empty handler stands for none.
    TCommandHandler before = found ? *found : TCommandHandler{};
    registry.Register(TDispatcher::Child, kCmdDefinition, [p, before](TACW& w, TCommandCode c) {
        if (ShowListDefinition(p->Model(), w.viewType, w.currentLine)) return;
        if (before) return before(w, c);
        ShowMeldung("Definition nicht verfügbar "_cp + std::to_string(w.viewType) + " " +
                    std::to_string(w.currentLine) + " 0 0");
    });
}

}  // namespace valdoran
