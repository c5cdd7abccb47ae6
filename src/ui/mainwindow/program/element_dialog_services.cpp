/*
 * Shows the definition text of a routine in a note box, and hands that function and the routine
 * entry style to the element dialogs as callbacks bound to the program.
 */
#include "ui/mainwindow/program/element_dialog_services.h"

#include "foundation/messages/messages.h"
#include "lists/routines/routine_texts.h"
#include "project/names/element_names.h"

namespace valdoran {

void ShowRoutineDefinition(const ProjectModel& m, int cls, int number) {
    std::string title;
    std::string text;
    switch (cls) {
        case 74:
            title = "System-Prozedur " + GetSysProcedureName(number);
            text = GetSysProcedureHelp(number);
            break;
        case 75:
            title = "System-Funktion " + GetSysFunctionName(number);
            text = GetSysFunctionHelp(number);
            break;
        case 78:
        case 79: {
            const TProcFuncTable& t = cls == 79 ? *m.ufuncs : *m.uprocs;
            // Checked before the result of Find is dereferenced: with a count of 5, numbers 1 to 5
            // pass, while 0 and 6 leave without a box.
            if (number < 1 || number > std::min<int>(t.count, kProcFuncCapacity)) return;
            const procfunctyp& r = *t.Find(number);
            title = (cls == 79 ? "Funktion " : "Prozedur ") + r.head.name.str();
            text = RoutineDefinitionText(r);
            break;
        }
        default: return;
    }
    ShowNoteBoxCaption(nullptr, "Definition der " + title, text);
}

TElementDialogServices ElementDialogServicesOf(ValdoranProgram& program) {
    // The callbacks keep this pointer and read the setting and the model at each call, so the
    // program must outlive the services.
    ValdoranProgram* p = &program;
    TElementDialogServices services;
    services.headLineRoutines = [p] { return p->Data().param.pascalStyleRoutineInput != 0; };
    services.code.showDefinition = [p](int cls, int number) {
        ShowRoutineDefinition(p->Model(), cls, number);
    };
    return services;
}

}  // namespace valdoran
