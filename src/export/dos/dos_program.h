#pragma once
// The Pascal sources of the DOS target program: the unit "anwbed" with the
// project's variables, procedures, functions, statements and conditions,
// and the main program, whose tables and glue procedures the run-time kit
// calls through procedure variables and whose main block starts the
// project (execprojekt).
//
// Lines end in CR LF; code lines have umlauts and sharp s written out and
// one blank per nesting level; long texts are cut at separators to the
// line width (80). Statements and conditions are plain Pascal there,
// reached by number through "Procedure Anweisung(nr:word)" and
// "Function Bedingung(nr:word):boolean", both always declared.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tables/sys_routine_tables.h"
#include "export/settings/export_param.h"
#include "foundation/files/text_file.h"
#include "project/model/model.h"
#include "project/visu/visu_element.h"

namespace valdoran {

inline constexpr std::size_t kDosLineWidth = 80;

struct TDosGeneration {
    TDosGeneration(const ProjectModel& m, const SysRoutineTables& r, const TExportParamRec& p,
                   std::string projekt, std::string folder, std::string slave,
                   std::vector<std::string> startNotes = {}, std::string failed = {})
        : model(m), routines(r), param(p), projektFile(std::move(projekt)), programFolder(std::move(folder)),
          slavePfad(std::move(slave)), notes(std::move(startNotes)), failedFile(std::move(failed)) {}
    const ProjectModel& model;
    const SysRoutineTables& routines;
    TExportParamRec param;
    std::string projektFile;     // the project's settings file, for the header
    std::string programFolder;   // with its "\", prefixed to a project file without ":"
    std::string slavePfad;       // the slave measurement path, "" for none
    // Filled while writing: the messages of procedures that could not be
    // ordered and of cut bodies, and the first file that failed.
    std::vector<std::string> notes;
    std::string failedFile;
    // The elements of the start data sets of visualisation and control
    // panel, in list order, and the input counts their code sets.
    std::vector<visibobjekt> visuElements;
    std::vector<visibobjekt> bedfeldElements;
    int visuInputCount = 0;
    int bedfeldInputCount = 0;
    // The text of an element in language n (1..5) when several languages
    // are exported; without it only the project's own texts are written.
    std::function<std::string(int language, const std::string& text)> translate;
    // Writes the DOS bitmap of a picture file (source, target); false when
    // it could not. Without it no DOS bitmap is made and the notes say so.
    std::function<bool(const std::string& source, const std::string& target)> writeDbm;
    // Where new DOS bitmaps go (the staging folder); empty: the export folder.
    std::string bitmapFolder;
    bool fontNotFoundShown = false;
};

// The name procedures, array procedures and their lists.
struct TNameListEntry {
    int operandClass = 0;
    int number = 0;
    int prozess = 0;
};

// Both files: "anwbed.pas" in the folder of the program path and the
// program itself. False when a file could not be written (failedFile).
bool GenerateDosProgram(TDosGeneration& g, std::string_view programPath);

bool WriteAnwbedUnit(TDosGeneration& g, std::string_view path, std::string_view unitName);
bool WriteDosMainProgram(TDosGeneration& g, std::string_view programPath,
                         std::string_view unitName);

// The order in which used user procedures (false) and functions (true)
// are written: each after every routine its code calls. Routines in a
// call cycle are left out and counted in unordered.
struct TRoutineRef {
    bool isFunction = false;
    int number = 0;
};
std::vector<TRoutineRef> RoutineWriteOrder(const ProjectModel& m, int& unordered);

// The Pascal expression of condition n: "false" for condition 1, the whole
// printed text of its code otherwise (a trailing ";" removed).
std::string ConditionExpression(const ProjectModel& m, const SysRoutineTables& routines, int n);

// The name a name procedure lists for an entry: the element's name by its
// class (0 system, 1 user, 2 IO, 63 text variable), "?" otherwise; at most
// 40 characters.
std::string NameListName(const ProjectModel& m, const TNameListEntry& e);

// The uses block (without a trailing empty line).
std::string UsesBlock(const ProjectModel& m, const std::vector<std::string>& extras);

}  // namespace valdoran
