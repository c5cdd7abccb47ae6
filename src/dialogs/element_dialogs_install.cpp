#include "dialogs/element_dialogs_install.h"

#include "dialogs/code/statement_dialog.h"
#include "dialogs/variables/variable_dialog.h"
#include "editing/elements/element_commands.h"

namespace valdoran {

namespace {

// The variable's place: the entry that carries the record's name, else the
// next free one (a new variable or a copy).
int VariablePlace(const ProjectModel& m, const AVAR& rec) {
    for (std::size_t n = 1; n <= m.variablen.Count(); ++n)
        if (m.variablen[n].name.str() == rec.name.str()) return int(n);
    return int(m.variablen.Count()) + 1;
}

}  // namespace

void InstallElementDialogs(std::function<ProjectModel&()> model) {
    TElementDialogs& d = ElementDialogs();
    d.variable = [model](AVAR& rec) {
        ProjectModel& m = model();
        return EditUserVariable(nullptr, m, rec, VariablePlace(m, rec));
    };
    d.anweisung = [model](anweisung& rec) { return EditAnweisung(nullptr, model(), rec); };
}

}  // namespace valdoran
