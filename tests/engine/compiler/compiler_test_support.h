#pragma once
// The project the compiler tests compile against, and the keyword language
// of a test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/compiler/compile_context.h"
#include "engine/compiler/fake_compile_project.h"
#include "engine/language/keywords.h"
#include "engine/language/tokens.h"

namespace valdoran {

// user variables
inline constexpr int kX = 1, kY = 2, kA = 3, kB = 4, kI = 7, kKonstV = 8;
// IO variables
inline constexpr int kMotor = 1, kSchalter = 2;
// system procedures and functions
inline constexpr int kHolen = 1, kAusgeben = 2, kPiep = 3, kSetze = 4, kWarte = 5;
inline constexpr int kJetzt = 1, kMax = 2;

// Where a text is compiled: as a statement, a condition, or the body of a
// procedure or a function.
enum CompileEntry { Statement, Condition, ProcBody, FuncBody };

inline FakeCompileProject MakeTestProject() {
    FakeCompileProject p;
    p.Add(TNameKind::SysVar, "SysA");
    p.Add(TNameKind::SysVar, "SysKonst");
    p.refused.insert({ocSysVar, 2});
    for (const char* n : {"x", "y", "a", "b", "c", "d", "i", "KonstV", "Dup"})
        p.Add(TNameKind::UserVar, n);
    p.refused.insert({ocUserVar, kKonstV});
    p.Add(TNameKind::IOVar, "Motor");
    p.ioKinds[kMotor] = 1;  // an output
    p.Add(TNameKind::IOVar, "Schalter");
    p.ioKinds[kSchalter] = 0;  // an input
    p.AddRoutine(TNameKind::SysProcedure, "Holen", {pkVar});
    p.AddRoutine(TNameKind::SysProcedure, "Ausgeben", {pkVar});
    p.AddRoutine(TNameKind::SysProcedure, "Piep", {});
    p.AddRoutine(TNameKind::SysProcedure, "Setze", {pkValue, pkConstant, pkVar, pkRef});
    p.AddRoutine(TNameKind::SysProcedure, "Warte", {pkCondition, pkValue});
    p.AddRoutine(TNameKind::SysFunction, "Jetzt", {});
    p.AddRoutine(TNameKind::SysFunction, "Max", {pkValue, pkValue});
    p.AddRoutine(TNameKind::UserProcedure, "MeinProc", {pkValue, pkVar}, {"wert", "ziel"});
    p.AddRoutine(TNameKind::UserFunction, "Doppel", {pkValue}, {"w"});
    p.AddRoutine(TNameKind::UserFunction, "Halb", {pkValue}, {"SysA"});
    p.Add(TNameKind::TextVar, "Meldung");
    p.Add(TNameKind::TextVar, "Dup");
    p.Add(TNameKind::StorageProcess, "Messung");
    return p;
}

// Puts the keyword language back after a test that switched it.
class KeywordLanguageGuard {
  public:
    KeywordLanguageGuard() : saved_(KeywordLanguage()) {}
    ~KeywordLanguageGuard() { SetKeywordLanguage(saved_); }

  private:
    int saved_;
};

struct Tok {
    int token;
    int operand;
    bool operator==(const Tok&) const = default;
};

// A keyword token: its operand word repeats it.
inline Tok K(int t) {
    return {t, t};
}

inline std::vector<Tok> Tokens(const TCodeRec& code) {
    std::vector<Tok> out;
    for (std::size_t k = 1; k <= code.tokenCount && k <= kMaxCodeTokens; ++k)
        out.push_back({code.Token(k), code.Operand(k)});
    return out;
}

inline std::vector<double> Constants(const TCodeRec& code) {
    std::vector<double> out;
    for (std::size_t j = 1; j <= code.constantCount && j <= kMaxCodeConstants; ++j)
        out.push_back(static_cast<double>(code.Constant(j).ToExtended()));
    return out;
}

inline void PrintTo(const Tok& t, std::ostream* os) {
    *os << "{" << t.token << "," << t.operand << "}";
}

}  // namespace valdoran
