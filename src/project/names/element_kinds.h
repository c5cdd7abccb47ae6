#pragma once
// The kinds of things a project holds, as small numbered codes with their
// display texts and the tests over them: run modes, window kinds,
// visualisation element kinds, IO port kinds, IO variable types, operand
// and parameter kinds, the comparison codes of visibility conditions and
// process activity. The IO variable type names are GetIOVarTypeName of
// element_names.h.
//
// Texts are Windows-1252 and cut to the capacity each routine states; "?"
// stands for a code without a name unless a routine names another text.
//
// Hook declared here:
//   ExternalBodyHooks()  the external 3D body definitions of the 3D view
//                        (their count and the name of definition n, 1..count);
//                        default: none, so no kind above 60 is valid

#include <functional>
#include <string>

#include "foundation/numbers/real6.h"
#include "project/model/model.h"
#include "project/visu/visu_element.h"

namespace valdoran {

struct TExternalBodyHooks {
    std::function<int()> count;
    std::function<std::string(int n)> name;
};
TExternalBodyHooks& ExternalBodyHooks();
int ExternalBodyCount();

inline constexpr int kLastVisuKind = 60;
inline constexpr int kVisuKindDeleted = 255;

// 0 "Standalone", 1 "Master", 2 "Slave"; any other value "Standalone".
std::string GetRunModeName(int mode);
// 1 "Dialoge" .. 9 "Sprechblasen"; capacity 20.
std::string GetWindowKindName(int kind);
// The translated name of kind 0..60; a valid external kind k above 60:
// k + " " + the name of body definition k - 60 + "(externes 3D-Element)";
// every other code "Gelöscht". Capacity 40.
std::string GetVisuKindName(int kind);
// Long names (capacity 80), other values "PC-BUS-Ports"; short names
// (capacity 20), other values "?".
std::string GetIOPortKindName(int kind);
std::string GetIOPortKindShortName(int kind);
// 0 "Sys-Var." .. 4 "Wert"; capacity 10.
std::string GetOperandKindName(int kind);
// 0 "WERT", 1 "KONST", 2 "VAR", 3 "KONSTVAR"; capacity 20.
std::string GetParamKindName(int kind);
// 0 ">0", 1 "=", 2 "<", 3 "<=", 4 "=", 5 ">=", 6 ">", 7 "<>"; capacity 20.
std::string GetCompareOpText(int code);
// 0 "wird nicht ausgeführt", 1 "wird ausgeführt", else ": Aktivität
// unbekannt"; capacity 21, so that no text loses its last letter.
std::string GetActivityText(int activity);
// The name of profile n (1..the project's profile count), else "profil".
std::string GetProfilName(const ProjectModel& m, int n);

// The element's name (through the project translation) + "(" + its kind's
// name + ")".
std::string MakeVisuObjectTitle(const visibobjekt& element);

// --- visibility conditions of property entries
// GetCompareOpText, and for codes other than 0 the compare value; capacity 20.
std::string MakeCompareText(int code, int compareValue);
// The old coding: code 0 becomes 5 with compare value 1; code 1 becomes 4.
void ConvertCompareCode(TVisuPropRec& entry);
// 1.0 when the comparison holds, else 0.0: 0 v > 0; 1 and 4 v = c; 2 v < c;
// 3 v <= c; 5 v >= c; 6 v > c; 7 v <> c; any other code holds.
Extended EvalCompare(int code, int compareValue, Extended value);
// The entry's value replaced by EvalCompare of its own condition.
void ApplyVisibilityCondition(TVisuPropRec& entry);
// Stores the value; sets the changed flag when it differs.
void SetChangedReal(TVisuPropRec& entry, Extended value);
// ApplyVisibilityCondition; sets the changed flag when the value changed.
void NormalizeRealFlag(TVisuPropRec& entry);

// --- visualisation kind tests
bool IsVisuObjectDeleted(int kind);   // 255
bool IsVisuObjectValid(int kind);     // below 255
bool IsVisuExternal3DKind(int kind);  // above 60, within the body definitions
bool IsVisu2DKind(int kind);          // 1..30, 41..44
bool IsVisu3DKind(int kind);          // 31..38, 45..58, valid external kinds
bool IsVisu3DObjektDef(int kind);     // 39
bool IsVisu3DObjektRef(int kind);     // 40
bool IsVisu3DKindOrRef(int kind);
bool IsVisu3DKindOrDef(int kind);
bool IsVisu3DDefOrRef(int kind);
bool IsVisu3DAny(int kind);
bool IsVisuObjektDef(int kind);  // 0, 39
bool IsVisuObjektRef(int kind);  // 24, 40
bool IsVisuDefOrRef(int kind);
bool IsVisu2DDefOrRef(int kind);     // 0, 24
bool IsVisuControlKind(int kind);    // 2..5
bool IsVisuTextInputKind(int kind);  // 1, 23, 41
bool IsVisuInputKind(int kind);      // 1..5, 23, 41
// 10, 27, 60, 250..255 and every kind named "_gesperrt".
bool IsVisuKindBlocked(int kind);

// The element's parent is the group and its kind is not blocked.
bool IsVisuObjectInGroup(int group, const visibobjekt& element);
// Parent 0, not an object definition, not blocked.
bool IsVisuTopElement(const visibobjekt& element);

// --- IO types
bool IsIOInputType(int type);   // 0, 2, 4, 6, 8
bool IsIOOutputType(int type);  // 1, 3, 5, 7, 9, 10, 11
bool IsIOBoolType(int type);    // 0, 1
bool IsIOAnalogType(int type);  // 8, 9

// --- IO variables, by record or by number (an invalid number gives false)
bool IsIOVariableInput(const IOVAR& var);
bool IsIOVariableOutput(const IOVAR& var);
bool IsIOVariableInput(const ProjectModel& m, int n);
bool IsIOVariableOutput(const ProjectModel& m, int n);
// Not Bool, and analog or its scaling flag ("ist kalibrierbar") set.
bool IsIOVarScaled(const IOVAR& var);
bool IsIOVarScaled(const ProjectModel& m, int n);
// Type 8 (9) or the scaling flag, and an input (output) type.
bool IsScaledInput(const IOVAR& var);
bool IsScaledOutput(const IOVAR& var);

// --- other numbers
bool IsAddinVarNrValid(int n);                                        // 1..add-in variable count
bool IsSpeicherprozessNrValid(const ProjectModel& m, int n);          // 1..storage process count
bool IsSpeicherSpalteValid(const TSpeicherprozRec& rec, int column);  // 0..column count

// A logic-block input value below 100 names a condition, one above 99 the
// gate value - 100.
bool IsBedingungInput(int value);
bool IsGateInput(int value);

}  // namespace valdoran
