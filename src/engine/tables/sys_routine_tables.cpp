/*
 * Builds and serves two fixed-size tables of routine records, one for functions and one for
 * procedures. The catalog supplies the built-in entries at construction; add-in entries are then
 * appended behind them, and the counts mark where the used part ends. Indexes are 1-based outside
 * and 0-based in the arrays. A language switch works on the same records: it first writes the
 * German names back and then replaces them, because the dictionary translation starts from the
 * name held in the record.
 */
#include "engine/tables/sys_routine_tables.h"

#include <cstring>

#include "engine/tables/sys_routine_catalog.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/name_case.h"
#include "project/names/identifier_dictionary.h"
#include "project/code/routine_codes.h"

namespace valdoran {

namespace {

// Writes the descriptor fields of one built-in routine into its record.
void FillFromDesc(const TSysRoutineDesc& desc, TSysRoutineRec& rec) {
    rec.name = Cp1252(desc.name);
    rec.paramCount = static_cast<std::uint8_t>(desc.ParamCount());
    rec.resultDisplay = static_cast<std::uint8_t>(desc.resultDisplay);
    // Slots behind the last parameter are cleared as well, so refilling a record leaves no old
    // parameter data in it. Fields not named in this function, such as isFunction and callCount,
    // keep their values.
    for (std::size_t k = 0; k < kMaxRoutineParams; ++k) {
        const TSysParamDesc& p = desc.params[k];
        const bool used = static_cast<int>(k) < desc.ParamCount();
        rec.paramKinds[k] = used ? p.kind : 0;
        rec.paramDisplay[k] = used ? p.display : 0;
        rec.paramNames[k] = used ? Cp1252(p.name) : std::string();
    }
    rec.helpText = desc.help != nullptr ? Cp1252(desc.help) : std::string();
    rec.exportKind = desc.exportKind;
    rec.category = desc.category;
}

void FillBuiltins(std::span<const TSysRoutineDesc> catalog, TSysRoutineRec* table) {
    for (const TSysRoutineDesc& desc : catalog) {
        // The catalog index is 1-based, so the routine with index 1 lands in table[0]. A gap is
        // skipped and its record stays as it was.
        if (!desc.IsGap()) FillFromDesc(desc, table[desc.index - 1]);
    }
}

std::string EnglishName(const TSysRoutineDesc* desc) {
    if (desc == nullptr || desc->englishName == nullptr) return {};
    return Cp1252(desc->englishName);
}

std::string NameIn(int language, const TSysRoutineDesc* desc, const TSysRoutineRec* rec) {
    if (desc == nullptr || rec == nullptr) return {};
    if (language == snEnglish) return EnglishName(desc);
    // This translates the name now in the record, not the one in the catalog, so the record must
    // hold its German name at that moment.
    if (language == snDictionary) return TranslateIdentifier(rec->name.view());
    return rec->name.str();
}

int FindByName(const TSysRoutineRec* table, int count, std::string_view name) {
    // Gaps have empty names, so without this test an empty text would match the first gap.
    if (name.empty()) return 0;
    for (int i = 1; i <= count; ++i) {
        // With equal names the lowest index wins, so a built-in routine hides an add-in routine of
        // the same name.
        if (NamesEqualNoCase(table[i - 1].name.view(), name)) return i;
    }
    return 0;
}

template <typename T>
std::span<const std::uint8_t> BytesOf(const T& table) {
    // A view on the live table, not a copy: it shows later changes and is valid only as long as
    // the table exists.
    return {reinterpret_cast<const std::uint8_t*>(&table), sizeof(table)};
}

}  // namespace

SysRoutineTables::SysRoutineTables()
    : functions_(std::make_unique<Table>()), procedures_(std::make_unique<Table>()) {
    BuildSysFunctionTable();
    BuildSysProcedureTable();
}

void SysRoutineTables::BuildSysFunctionTable() {
    // Clearing has to come before filling, because the fill skips gaps and would leave old
    // contents in them and behind the built-in part.
    std::memset(static_cast<void*>(functions_.get()), 0, sizeof(Table));
    FillSysFunctionTable();
    // The fill does not write this flag, so it is set here, for gaps too. Procedures keep the 0
    // from the clearing.
    for (int i = 0; i < kBuiltinSysFunctionCount; ++i) (*functions_)[i].isFunction = 1;
    builtinFunctionCount_ = functionCount_ = kBuiltinSysFunctionCount;
}

void SysRoutineTables::BuildSysProcedureTable() {
    std::memset(static_cast<void*>(procedures_.get()), 0, sizeof(Table));
    FillSysProcedureTable();
    builtinProcedureCount_ = procedureCount_ = kBuiltinSysProcedureCount;
}

void SysRoutineTables::FillSysFunctionTable() {
    FillBuiltins(SysFunctionCatalog(), functions_->data());
}

void SysRoutineTables::FillSysProcedureTable() {
    FillBuiltins(SysProcedureCatalog(), procedures_->data());
}

TSysRoutineRec* SysRoutineTables::Function(int index) {
    if (index < 1 || index > kSysRoutineTableCapacity) return nullptr;
    return &(*functions_)[index - 1];
}

const TSysRoutineRec* SysRoutineTables::Function(int index) const {
    if (index < 1 || index > kSysRoutineTableCapacity) return nullptr;
    return &(*functions_)[index - 1];
}

TSysRoutineRec* SysRoutineTables::Procedure(int index) {
    if (index < 1 || index > kSysRoutineTableCapacity) return nullptr;
    return &(*procedures_)[index - 1];
}

const TSysRoutineRec* SysRoutineTables::Procedure(int index) const {
    if (index < 1 || index > kSysRoutineTableCapacity) return nullptr;
    return &(*procedures_)[index - 1];
}

std::string SysRoutineTables::FunctionName(int index) const {
    // Function accepts any slot up to 300; testing against the count keeps unused slots and
    // forgotten add-ins from showing a name.
    if (index < 1 || index > functionCount_) return "??";
    return Function(index)->name.str();
}

std::string SysRoutineTables::ProcedureName(int index) const {
    if (index < 1 || index > procedureCount_) return "??";
    return Procedure(index)->name.str();
}

int SysRoutineTables::FindFunction(std::string_view name) const {
    return FindByName(functions_->data(), functionCount_, name);
}

int SysRoutineTables::FindProcedure(std::string_view name) const {
    return FindByName(procedures_->data(), procedureCount_, name);
}

std::string SysRoutineTables::GetSysFunctionNameIn(int language, int index) const {
    return NameIn(language, FindSysFunctionDesc(index), Function(index));
}

std::string SysRoutineTables::GetSysProcedureNameIn(int language, int index) const {
    return NameIn(language, FindSysProcedureDesc(index), Procedure(index));
}

void SysRoutineTables::ApplyNameLanguage(int language) {
    FillSysFunctionTable();
    FillSysProcedureTable();
    if (language == snGerman) return;
    for (int i = 1; i <= kBuiltinSysFunctionCount; ++i) {
        const std::string name = GetSysFunctionNameIn(language, i);
        // A non-empty name proves that the descriptor exists, so the name test must stay in front
        // of the IsGap call.
        if (!name.empty() && !FindSysFunctionDesc(i)->IsGap()) Function(i)->name = name;
    }
    for (int i = 1; i <= kBuiltinSysProcedureCount; ++i) {
        const std::string name = GetSysProcedureNameIn(language, i);
        if (!name.empty() && !FindSysProcedureDesc(i)->IsGap()) Procedure(i)->name = name;
    }
}

void SysRoutineTables::RestoreBuiltinCounts() {
    // The records behind the counts are not cleared; lowering the counts hides them until
    // AppendAddinRoutine overwrites them. With 52 built-in functions the next add-in function gets
    // index 53 again.
    functionCount_ = builtinFunctionCount_;
    procedureCount_ = builtinProcedureCount_;
    addinEntries_.Clear();
}

int SysRoutineTables::AppendAddinRoutine(const TSysRoutineRec& descriptor, int slot,
                                         std::uint32_t entryId) {
    const bool isFunction = descriptor.isFunction != 0;
    int& count = isFunction ? functionCount_ : procedureCount_;
    // Tested before counting up, so a full table keeps its count, and the new index is at most 300
    // and has a record.
    if (count >= kSysRoutineTableCapacity) return 0;
    ++count;
    TSysRoutineRec& rec = isFunction ? *Function(count) : *Procedure(count);
    // The whole descriptor is copied first; the lines after it replace the fields that the host
    // decides, so they must not move above the copy.
    rec = descriptor;
    rec.addInLibrary = static_cast<std::uint8_t>(slot);
    rec.exportKind = xkNotExported;
    rec.category = static_cast<std::uint8_t>(AddinCategory(slot));
    rec.entryAddress = entryId;
    return count;
}

std::span<const std::uint8_t> SysRoutineTables::FunctionTableBytes() const {
    return BytesOf(*functions_);
}

std::span<const std::uint8_t> SysRoutineTables::ProcedureTableBytes() const {
    return BytesOf(*procedures_);
}

std::string GetSysFunctionEnglishName(int index) {
    return EnglishName(FindSysFunctionDesc(index));
}

std::string GetSysProcedureEnglishName(int index) {
    return EnglishName(FindSysProcedureDesc(index));
}

}  // namespace valdoran
