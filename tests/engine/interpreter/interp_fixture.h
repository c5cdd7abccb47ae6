#pragma once
// A model with a few variables, the system routines and an interpreter, and
// token code written in a small notation, one token per word:
//
//   + - * / mod div = , ( ) ; < > <= >= <> ! [ ] or and
//   if then else case while do repeat until for to begin end
//   pvar avar iovar waehle machbis wennsonst, built-in names (sqrt ...)
//   vN user variable N   sN system variable N   ioN IO variable N
//   tN text variable N   'N text constant N      pN parameter N
//   PN user procedure N  FN user function N      R function result
//   JN system procedure N  KN system function N  a number: a constant

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interpreter/interpreter.h"
#include "engine/language/keywords.h"
#include "engine/tables/sys_routines.h"
#include "engine/language/tokens.h"
#include "project/model/model.h"

namespace valdoran::testing_interp {

inline TCodeRec Code(const std::string& text) {
    static const std::map<std::string, int> words = {
        {"+", tkPlus},        {"-", tkMinus},         {"*", tkTimes},
        {"/", tkDivide},      {"mod", tkMod},         {"div", tkDiv},
        {"=", tkEqual},       {",", tkComma},         {"(", tkOpenParen},
        {")", tkCloseParen},  {";", tkSemicolon},     {"<", tkLess},
        {">", tkGreater},     {"<=", tkLessEqual},    {">=", tkGreaterEqual},
        {"<>", tkNotEqual},   {"!", tkNotEqualBang},  {"[", tkIndexOpen},
        {"]", tkIndexClose},  {"or", tkOr},           {"and", tkAnd},
        {"if", tkIf},         {"then", tkThen},       {"else", tkElse},
        {"case", tkCase},     {"while", tkWhile},     {"do", tkDo},
        {"repeat", tkRepeat}, {"until", tkUntil},     {"for", tkFor},
        {"to", tkTo},         {"begin", tkBegin},     {"end", tkEnd},
        {"pvar", tkPVar},     {"avar", tkAVar},       {"iovar", tkIOVar},
        {"waehle", tkWaehle}, {"machbis", tkMachBis}, {"wennsonst", tkWennSonst},
        {"abs", tkAbs},       {"sqrt", tkSqrt},       {"ln", tkLn},
        {"gdiv", tkGDiv},     {"exp", tkExp},         {"CR", tkLineEnd},
    };
    static const std::vector<std::pair<std::string, int>> prefixes = {
        {"io", ocIOVar}, {"v", ocUserVar},  {"s", ocSysVar},   {"t", ocTextVar}, {"'", ocTextConst},
        {"p", ocParam},  {"P", ocUserProc}, {"F", ocUserFunc}, {"J", ocSysProc}, {"K", ocSysFunc},
    };
    TCodeRec code;
    code.Clear();
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        const std::size_t k = code.tokenCount;
        int token = 0, operand = 0;
        if (auto it = words.find(w); it != words.end()) {
            token = operand = it->second;
        } else if (w == "R") {
            token = ocFuncResult;
            operand = 1;
        } else if (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '.') {
            code.constants[code.constantCount++] = TReal6::From(std::stold(w));
            token = ocNumConst;
            operand = code.constantCount;
        } else {
            for (const auto& [prefix, cls] : prefixes)
                if (w.rfind(prefix, 0) == 0 && w.size() > prefix.size() &&
                    std::isdigit(static_cast<unsigned char>(w[prefix.size()]))) {
                    token = cls;
                    operand = std::stoi(w.substr(prefix.size()));
                    break;
                }
        }
        if (token == 0) ADD_FAILURE() << "unknown word " << w;
        code.tokens[k] = static_cast<std::uint8_t>(token);
        code.operands[k] = static_cast<std::uint16_t>(operand);
        ++code.tokenCount;
    }
    return code;
}

class InterpreterTest : public ::testing::Test {
  protected:
    InterpreterTest() {
        m.variablen.SetCount(6);
        m.iovars.SetCount(3);
        m.sysvars.SetCount(200);
        m.textvars.SetCount(3);
        m.param.prozessZahl = 1;
        m.prozesse.SelectCurrent(1);
        m.varAccessProzess = 1;
        in.hooks.textConstant = [this](int n, std::string& text) {
            if (n < 1 || n > static_cast<int>(texts.size())) return false;
            text = texts[static_cast<std::size_t>(n - 1)];
            return true;
        };
    }

    Extended V(int n) { return m.variablen[static_cast<std::size_t>(n)].wert.ToExtended(); }
    void SetV(int n, Extended x) { m.variablen[static_cast<std::size_t>(n)].wert = x; }

    TCodeRun Run(const std::string& text) {
        code = Code(text);
        return in.RunCode(code);
    }
    bool Cond(const std::string& text, bool& value) {
        code = Code(text);
        return in.EvalConditionCode(code, value);
    }

    // A user routine with a body and parameter kinds.
    procfunctyp& DefineRoutine(bool isFunction, int n, const std::string& body,
                               std::vector<TSysParamKind> kinds = {}) {
        TProcFuncTable& table = isFunction ? *m.ufuncs : *m.uprocs;
        if (table.count < n) table.count = static_cast<std::uint16_t>(n);
        procfunctyp& rec = *table.Find(n);
        rec.head.isFunction = isFunction;
        rec.head.paramCount = static_cast<std::uint8_t>(kinds.size());
        for (std::size_t k = 0; k < kinds.size(); ++k) rec.head.paramKinds[k] = kinds[k];
        rec.code = Code(body);
        return rec;
    }

    // The protocol's text lines, oldest first.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (std::uint16_t n = 1; n <= m.protokoll.Count(); ++n) out.push_back(m.protokoll.Line(n));
        return out;
    }
    bool HasLine(const std::string& part) const {
        for (const auto& l : Lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    ProjectModel m;
    SysRoutines routines;
    Interpreter in{m, routines};
    std::vector<std::string> texts;
    TCodeRec code{};
};

}  // namespace valdoran::testing_interp
