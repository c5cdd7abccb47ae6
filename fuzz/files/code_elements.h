/*
 * Gives a model a small fixed set of routines, statements and conditions, the same at every call.
 * The tables are emptied first and then filled by number from 1, so one model can be reused for
 * input after input.
 */
#pragma once
// The routines of the code text target and its seeds: two procedures, a
// function with parameters, two statements and a condition, with texts and
// a description.

#include "project/code/routine_records.h"
#include "project/model/model.h"

namespace valdoran::fuzz {

inline void FillCodeElements(ProjectModel& m) {
    ClearProcFuncTable(*m.uprocs);
    ClearProcFuncTable(*m.ufuncs);
    InitAnweisungTable(*m.anweisungen);
    InitBedingungTable(*m.bedingungen);
    m.variablen.SetCount(2);
    m.variablen[1].name = "Zaehler";
    m.variablen[2].name = "Druck";

    m.uprocs->count = 2;
    m.uprocs->Find(1)->head.name = "Fuellen";
    SetRoutineText(m.uprocs->Find(1)->text, "Zaehler := Zaehler + 1;\r\n{ weiter }\r\nDruck := 2");
    m.uprocs->Find(1)->head.helpText = "Fuellt den Tank bis zum Rand";
    m.uprocs->Find(2)->head.name = "Leeren";
    SetRoutineText(m.uprocs->Find(2)->text, "Zaehler := 0");
    m.ufuncs->count = 1;
    procfunctyp& f = *m.ufuncs->Find(1);
    f.head.name = "Menge";
    f.head.isFunction = 1;
    f.head.paramCount = 2;
    f.head.paramNames[0] = "a";
    f.head.paramNames[1] = "b";
    SetRoutineText(f.text, "Menge := a * b");

    m.anweisungen->count = 2;
    m.anweisungen->items[1].name = "Start";
    SetRoutineText(m.anweisungen->items[1].text, "Zaehler := 1");
    // Both statements are named Start, so the name alone does not tell them apart.
    m.anweisungen->items[2].name = "Start";
    SetRoutineText(m.anweisungen->items[2].text, "Druck := Menge(2, 3)");
    // Two conditions are counted but only the second is filled here; the first stays as
    // InitBedingungTable left it.
    m.bedingungen->count = 2;
    m.bedingungen->items[2].name = "Taster";
    m.bedingungen->items[2].text = "Zaehler > 3";
}

}  // namespace valdoran::fuzz
