/*
 * Sorts each call by its index range before looking at the registered implementations, so the
 * order of the tests decides who handles it. Add-in calls go through the record's entry address,
 * built-in ones through the two slot arrays. Failures come back through ok, and a missing
 * implementation also writes a protocol line. Any such line sets a reported flag that stays until
 * it is taken.
 */
#include "engine/tables/sys_routine_dispatch.h"

#include <utility>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {

constexpr std::size_t kProtocolLineCapacity = 255;

// The empty slots: the mail and fax routines (never enabled) and 195.
constexpr bool IsEmptyProcedureSlot(int index) {
    return (index >= 89 && index <= 91) || index == 195;
}

// OstrelSelInpFeld .. setsystemmenu act only in the exported DOS program.
constexpr bool IsExportOnlyProcedure(int index) {
    return index >= 181 && index <= 185;
}

}  // namespace

bool IsIOProcedure(int index) {
    switch (index) {
        case 1:
        case 2:
        case 56:
        case 57:
        case 86:
        case 154:
        case 155:
            return true;
        default:
            return false;
    }
}

bool IsInterpreterProcedure(int index) {
    return index == 38 || index == 39 || IsIOProcedure(index);
}

bool SysRoutineDispatcher::RegisterFunction(int index, SysFunctionImpl impl) {
    if (index < 1 || index > kBuiltinSysFunctionCount) return false;
    // The index is used unshifted, as the arrays have one element more than the built-in count and
    // element 0 stays empty. Installing an empty function makes HasFunction false again.
    functions_[static_cast<std::size_t>(index)] = std::move(impl);
    return true;
}

bool SysRoutineDispatcher::RegisterProcedure(int index, SysProcedureImpl impl) {
    if (index < 1 || index > kBuiltinSysProcedureCount) return false;
    procedures_[static_cast<std::size_t>(index)] = std::move(impl);
    return true;
}

bool SysRoutineDispatcher::HasFunction(int index) const {
    // The range test comes first, since it guards the array access after it.
    return index >= 1 && index <= kBuiltinSysFunctionCount &&
           static_cast<bool>(functions_[static_cast<std::size_t>(index)]);
}

bool SysRoutineDispatcher::HasProcedure(int index) const {
    return index >= 1 && index <= kBuiltinSysProcedureCount &&
           static_cast<bool>(procedures_[static_cast<std::size_t>(index)]);
}

bool SysRoutineDispatcher::IsNoActionProcedure(int index) {
    // Index 0 succeeds as a procedure, whereas CallSysFunction fails for it.
    return index == 0 || IsInterpreterProcedure(index) || IsEmptyProcedureSlot(index) ||
           IsExportOnlyProcedure(index);
}

Extended SysRoutineDispatcher::CallSysFunction(int index, TSysParamBlock& block, bool& ok) {
    ok = true;
    if (index > tables_.BuiltinFunctionCount()) {
        if (index > tables_.FunctionCount()) {
            ok = false;
            return 0;
        }
        // The add-in call gets no flag, so ok remains true once the index lies within the table.
        return CallAddinFunction(tables_.AddinEntries(), block.count,
                                 tables_.Function(index)->entryAddress, block.values);
    }
    if (index < 1) {
        ok = false;
        return 0;
    }
    if (!HasFunction(index)) {
        ReportNotAvailable(true, index, ok);
        return 0;
    }
    return functions_[static_cast<std::size_t>(index)](block, ok);
}

void SysRoutineDispatcher::CallSysProcedure(int index, TSysParamBlock& block, bool& ok) {
    ok = true;
    if (index >= kFirstMasterSlaveProc && index <= kLastMasterSlaveProc) {
        // The hook starts with ok false and must set it to confirm success, the reverse of a
        // registered implementation. As this range is tested first, an implementation registered
        // for 112 to 125 is not run from here.
        ok = false;
        if (MasterSlaveProcHook) MasterSlaveProcHook(index, block, ok);
        return;
    }
    if (index > tables_.BuiltinProcedureCount()) {
        if (index > tables_.ProcedureCount()) {
            ok = false;
            return;
        }
        CallAddinProcedure(tables_.AddinEntries(), block.count,
                           tables_.Procedure(index)->entryAddress, block.values);
        return;
    }
    // Only negative numbers fail here; 0 goes on to the test for procedures without action.
    if (index < 0) {
        ok = false;
        return;
    }
    // This must precede HasProcedure: index 90, for example, returns with ok true although nothing
    // need be registered for it, instead of writing an error line.
    if (IsNoActionProcedure(index)) return;
    if (!HasProcedure(index)) {
        ReportNotAvailable(false, index, ok);
        return;
    }
    procedures_[static_cast<std::size_t>(index)](block, ok);
}

void SysRoutineDispatcher::ProtocolRoutineError(bool isFunction, int index, std::string_view text) {
    WriteLine(LinePrefix() + " " + RoutineName(isFunction, index) + ":" + std::string(text));
}

void SysRoutineDispatcher::ProtocolParamError(bool isFunction, int index, std::string_view text) {
    WriteLine(LinePrefix() + " PFehler:" + RoutineName(isFunction, index) + "(" +
              std::string(text) + ")");
}

bool SysRoutineDispatcher::TakeRoutineErrorReported() {
    // Reads and clears in one step, so a second call returns false until another line is written.
    return std::exchange(errorReported_, false);
}

std::string SysRoutineDispatcher::RoutineName(bool isFunction, int index) const {
    return isFunction ? tables_.FunctionName(index) : tables_.ProcedureName(index);
}

std::string SysRoutineDispatcher::LinePrefix() const {
    const std::string dateTime = protocol.dateTime ? protocol.dateTime() : GetDateTimeNowStr();
    const std::string location = protocol.location ? protocol.location() : std::string();
    // Without a location the prefix ends in a blank, and the callers add their own, which gives
    // two blanks before the name.
    return dateTime + " " + location;
}

void SysRoutineDispatcher::WriteLine(std::string line) {
    // Set before the writer is looked at, so an error counts as reported even when no writer is
    // installed.
    errorReported_ = true;
    if (protocol.writeLine) protocol.writeLine(ClipText(line, kProtocolLineCapacity));
}

void SysRoutineDispatcher::ReportNotAvailable(bool isFunction, int index, bool& ok) {
    ok = false;
    // The text brings its own leading blank because ProtocolRoutineError puts none after the
    // colon.
    ProtocolRoutineError(isFunction, index, " noch nicht verfügbar"_cp);
}

}  // namespace valdoran
