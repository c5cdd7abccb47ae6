/*
 * Builds the texts of a routine in layers: the signature is the name with its call parameters, the
 * head puts the kind word in front, and the definition text joins the description, the head and
 * the body. The export entries of system routines use the same signature and go to a file the
 * caller has opened and will close.
 */
#include "lists/routines/routine_texts.h"

#include <cstring>

#include "foundation/text/strings.h"
#include "project/code/declaration_texts.h"

namespace valdoran {

namespace {

constexpr const char* kCrLf = "\r\n";

bool IsFunction(const procfunctyp& routine) {
    return routine.head.isFunction == 1;
}

bool IsExternal(const procfunctyp& routine) {
    return routine.head.addInLibrary != 0;
}

std::string KindText(const TSysRoutineRec& routine) {
    return routine.isFunction == 1 ? "Funktion" : "Prozedur";
}

}  // namespace

std::string RoutineSignature(const TSysRoutineRec& routine) {
    std::string text = routine.name.str();
    AppendRoutineCallParams(routine, true, text);
    return text;
}

std::string RoutineHeadText(const procfunctyp& routine) {
    const int kind = routine.head.isFunction;
    // Kinds other than 0 and 1 become "Anweisung"; only kind 1 counts as a function and later gets
    // ":WERT".
    const char* word = kind == 0 ? "Procedure" : kind == 1 ? "Function" : "Anweisung";
    return std::string(word) + " " + RoutineSignature(routine.head);
}

std::string RoutineDefinitionText(const procfunctyp& routine, std::size_t limit) {
    std::string head;
    const std::string description = routine.head.helpText.str();
    if (!description.empty()) head += "Beschreibung:" + std::string(kCrLf) + description + kCrLf;
    head += "Definition:" + std::string(kCrLf) + RoutineHeadText(routine);
    if (IsFunction(routine)) head += ":WERT";
    head += std::string(";") + kCrLf;
    std::string code;
    if (IsExternal(routine)) {
        code = "Code extern";
    } else {
        const std::string text = RoutineText(routine.text);
        code = "begin" + std::string(kCrLf) + text;
        // Makes sure "end;" starts on its own line without doubling a line break the code already
        // ends with. The test for empty must come first, because back() is not allowed on an empty
        // string.
        if (text.empty() || text.back() != '\n') code += kCrLf;
        code += "end;";
    }
    // Reaching the limit already counts as too long: with 3901, a text of 3900 characters is still
    // shown in full.
    if (head.size() + code.size() >= limit) code = "Def. kann nicht gezeigt werden";
    return head + code;
}

void WriteSystemRoutineEntry(TTextFile& file, int form, const TSysRoutineRec& routine) {
    const std::string signature = RoutineSignature(routine);
    const std::string help = routine.helpText.str();
    switch (form) {
        case 0:
            file.WriteLine("");
            file.WriteLine(signature);
            file.WriteLine("   " + help);
            break;
        case 1:
            file.WriteLine(routine.name.view());
            break;
        case 2:
            file.WriteLine(KindText(routine));
            break;
        case 3: {
            std::string commas = signature;
            // Turns a parameter list such as "(a;b)" into "(a,b)"; the copy keeps the signature
            // itself unchanged.
            for (char& c : commas)
                if (c == ';') c = ',';
            file.WriteLine(commas);
            file.WriteLine(help);
            break;
        }
        case 4:
            file.WriteLine(ClipText(routine.name.str() + "\t", 21) + KindText(routine) + "\t" +
                           signature + "\t");
            file.WriteLine(help);
            break;
        default:
            file.WriteLine("");
    }
}

}  // namespace valdoran
