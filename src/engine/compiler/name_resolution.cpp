/*
 * Turns a written word into a token class and number with two hash maps keyed by upper-case text,
 * one for keywords and one for the elements of a project. Both maps keep the first entry of a
 * name, so the order of filling decides which of several equal names is found. Resolving can also
 * change the program's tables, since a text constant or add-in variable not yet known is entered
 * there on first use. The lookup for outside texts searches the project directly and adds nothing.
 */
#include "engine/compiler/name_resolution.h"

#include <cstring>

#include "engine/language/tokens.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/strings.h"

namespace valdoran {

namespace {

// This order is the precedence between kinds, because BuildElements fills its map in this order
// and try_emplace does not overwrite. A user variable named like a system variable cannot be
// reached by that name. A kind left out here would never be resolved.
constexpr TNameKind kResolveOrder[kNameKindCount] = {
    TNameKind::SysVar,       TNameKind::UserVar,     TNameKind::IOVar,
    TNameKind::SysProcedure, TNameKind::SysFunction, TNameKind::UserProcedure,
    TNameKind::UserFunction, TNameKind::TextVar,     TNameKind::StorageProcess,
};

constexpr std::size_t kUnknownLexemeShown = 40;

// Needs at least one character, as substr(1) throws on an empty lexeme. The closing quote is
// removed only when there is one, so 'abc and 'abc' both give abc.
std::string WithoutEnclosing(std::string_view lexeme, char quote) {
    std::string_view s = lexeme.substr(1);
    if (!s.empty() && s.back() == quote) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

int OperandClassOfKind(TNameKind kind) {
    switch (kind) {
        case TNameKind::SysVar:
            return ocSysVar;
        case TNameKind::UserVar:
            return ocUserVar;
        case TNameKind::IOVar:
            return ocIOVar;
        case TNameKind::SysProcedure:
            return ocSysProc;
        case TNameKind::SysFunction:
            return ocSysFunc;
        case TNameKind::UserProcedure:
            return ocUserProc;
        case TNameKind::UserFunction:
            return ocUserFunc;
        case TNameKind::TextVar:
            return ocTextVar;
        case TNameKind::StorageProcess:
            return ocStorageProcess;
    }
    return 0;
}

void TResolveIndex::BuildElements(const TCompileProject& project) {
    elements_.clear();
    for (TNameKind kind : kResolveOrder) {
        const int count = project.Count(kind);
        for (int n = 1; n <= count; ++n) {
            std::string upper = UpperCaseStr(project.Name(kind, n));
            if (upper.empty()) continue;  // an empty name is never written in a text
            TResolved r;
            r.token = OperandClassOfKind(kind);
            r.number = n;
            elements_.try_emplace(std::move(upper), r);
        }
    }
}

void TResolveIndex::BuildKeywords(const TKeywordTable& table) {
    keywords_.clear();
    for (int t = kFirstToken; t <= kLastToken; ++t) {
        std::string upper = UpperCaseStr(table.Entry(t));
        if (!upper.empty()) keywords_.try_emplace(std::move(upper), t);
    }
    // Copies the raw bytes, padding included, because KeywordsMatch uses memcmp; a memberwise copy
    // could leave the padding different and make an equal table look changed.
    std::memcpy(static_cast<void*>(&table_), &table, sizeof(table_));
    haveKeywords_ = true;
}

bool TResolveIndex::KeywordsMatch(const TKeywordTable& table) const {
    return haveKeywords_ && std::memcmp(&table_, &table, sizeof(table_)) == 0;
}

int TResolveIndex::Keyword(const std::string& upper) const {
    const auto it = keywords_.find(upper);
    return it == keywords_.end() ? 0 : it->second;
}

const TResolved* TResolveIndex::Element(const std::string& upper) const {
    const auto it = elements_.find(upper);
    return it == elements_.end() ? nullptr : &it->second;
}

// Each stage returns at its first match. out is reset at the start and filled only on success, so
// after false it holds the defaults and the error text is set.
bool TCompileContext::ResolveLexeme(std::string_view lexeme, TResolved& out) {
    out = TResolved{};
    const std::string upper = UpperCaseStr(lexeme);
    if (!upper.empty()) {
        TResolveIndex& index = Index();
        if (const int t = index.Keyword(upper); t != 0) {
            out.token = out.number = t;
            return true;
        }
        // A parameter hides an element of the same name but not a keyword. The stored names must
        // already be in upper case; the second parameter (i = 1) gets number 2.
        if (parameterMode_) {
            for (int i = 0; i < paramNameCount_; ++i) {
                if (paramNamesUpper_[i] == upper) {
                    out.token = ocParam;
                    out.number = i + 1;
                    return true;
                }
            }
        }
        if (const TResolved* e = index.Element(upper)) {
            out = *e;
            return true;
        }
        if (upper.front() == '\'') {
            // Text constants keep the letter case they are written in.
            const std::size_t n = tables_.FindOrAddTextConstant(WithoutEnclosing(lexeme, '\''));
            if (n != 0) {
                out.token = ocTextConst;
                out.number = static_cast<int>(n);
                return true;
            }
        } else if (upper.front() == '"') {
            // The search and a new entry use the same upper-cased, clipped name, so spellings that
            // differ only in letter case or behind the capacity share one entry.
            const std::string name = ClipText(WithoutEnclosing(upper, '"'), kAddInVarNameCapacity);
            std::size_t n = tables_.FindAddInVar(name);
            if (n == 0) {
                if (tables_.AddInVarCount() >= kMaxAddInVars) {
                    ShowMessageText(name + ": zu viele DllVars:" + "80");
                } else {
                    // LIB.VAR gives the library LIB; without a dot, find returns npos and the
                    // whole name is taken as the library.
                    const std::string library = name.substr(0, name.find('.'));
                    n = tables_.AddAddInVar(name, AddInLibraries().LibraryByName(library));
                }
            }
            if (n != 0) {
                out.token = ocAddInVar;
                out.number = static_cast<int>(n);
                return true;
            }
        }
    }
    // A quoted lexeme that got no table entry also arrives here and, not being a number, ends in
    // the error below.
    TReal6 value;
    if (!lexeme.empty() && StrToValueNumber(lexeme, value) == 0) {
        out.token = ocNumConst;
        out.number = 1;
        out.value = value;
        return true;
    }
    SetError("Unbekannter Bezeichner: *" + ClipText(lexeme, kUnknownLexemeShown) + "*");
    return false;
}

TVariableHit FindVariableByName(const TCompileProject& project, const TCompilerTables& tables,
                                std::string_view name) {
    const std::string upper = UpperCaseStr(name);
    // Without this, an empty request would match the first element that has no name.
    if (upper.empty()) return {};
    // Routines are left out, so a text variable that shares its name with a routine is found here,
    // while ResolveLexeme gives the routine.
    constexpr TNameKind kinds[] = {TNameKind::SysVar, TNameKind::UserVar, TNameKind::IOVar,
                                   TNameKind::TextVar};
    for (TNameKind kind : kinds) {
        const int count = project.Count(kind);
        for (int n = 1; n <= count; ++n) {
            if (UpperCaseStr(project.Name(kind, n)) == upper)
                return {true, OperandClassOfKind(kind), n};
        }
    }
    if (const std::size_t n = tables.FindAddInVar(upper); n != 0)
        return {true, ocAddInVar, static_cast<int>(n)};
    return {};
}

}  // namespace valdoran
