#pragma once
// The state of the compiler: one object per compiling session (a dialog's
// single compilation, or the project check's compilation of everything).
//
// It holds the code buffer, the error text, the parser step numbers, the
// source being compiled and the scanning position, the compile context of
// a procedure or function body, and the parser's counters. It reads names
// through a TCompileProject and enters text constants and add-in variables
// in the program-wide TCompilerTables.
//
// The resolver's name index is built on first use and kept for the
// session: a caller that changes element names, counts or routines between
// two compilations calls InvalidateNames (the keyword table is checked on
// every compilation).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/compiler/compile_project.h"
#include "engine/compiler/compiler_tables.h"
#include "foundation/numbers/real6.h"
#include "project/code/code_record.h"
#include "project/code/routine_descriptor.h"

namespace valdoran {

inline constexpr std::size_t kCompileErrorCapacity = 120;
inline constexpr std::size_t kCompileErrorContextCapacity = 80;

// Parser step numbers; they appear in the end-of-text messages.
enum TParserStep : std::uint16_t {
    psSeparator = 100,
    psConstantParam = 102,
    psBuiltinCall = 103,
    psListStatementCall = 104,
    psEmptyParamList = 105,
    psRoutineCall = 106,
    psOperand = 107,
    psExpression = 108,
    psProcedureCall = 109,
    psAssignment = 110,
    psStatement = 111,
};

// Routine kinds of a call.
enum TRoutineKind : int {
    rkSysProcedure = 0,
    rkUserProcedure = 1,
    rkSysFunction = 2,
    rkUserFunction = 3,
};

struct TRoutineCall {
    int kind = rkSysProcedure;
    int number = 0;
};

// A resolved lexeme.
struct TResolved {
    int token = 0;   // token number or operand class
    int number = 0;  // operand word
    TReal6 value;    // the value of a numeric constant
};

class TResolveIndex;

class TCompileContext {
  public:
    explicit TCompileContext(const TCompileProject& project,
                             TCompilerTables& tables = CompilerTables());
    ~TCompileContext();
    TCompileContext(const TCompileContext&) = delete;
    TCompileContext& operator=(const TCompileContext&) = delete;

    const TCompileProject& Project() const { return project_; }
    TCompilerTables& Tables() { return tables_; }
    void InvalidateNames();

    // --- compile context of a procedure or function body
    // Parameter mode on with the routine's head (its parameter names become
    // visible); functionNumber is the function whose body is compiled (0 for
    // a procedure); the result-assigned flag is cleared.
    void SetRoutineBody(const TSysRoutineRec& head, int functionNumber);
    void ClearRoutineBody();
    bool ParameterMode() const { return parameterMode_; }
    int FunctionNumber() const { return functionNumber_; }
    bool FunctionResultAssigned() const { return resultAssigned_; }
    void SetFunctionResultAssigned() { resultAssigned_ = true; }

    // --- results of the last compilation
    const std::string& ErrorText() const { return errorText_; }
    // The first 80 characters of the source when the text ended too early.
    const std::string& ErrorContext() const { return errorContext_; }

    // --- used by the compile entries and the grammar
    // Starts a compilation of a source: code cleared, error text empty,
    // position 0, parser counters reset.
    void Begin(std::string_view source);
    const std::string& Source() const { return source_; }
    int SourceLength() const { return sourceLength_; }  // index of the last character
    int position = 0;
    TCodeRec code{};

    void SetError(std::string_view text);
    // The step numbers: the current one becomes the previous one.
    void EnterStep(TParserStep step);
    std::uint16_t Step() const { return step_; }
    std::uint16_t PreviousStep() const { return previousStep_; }

    // Parser state of one compilation.
    int nesting = 0;         // open begin blocks
    int statementCount = 0;  // statements compiled, in blocks too
    bool textAssignment = false;
    TRoutineCall currentCall;

    // --- resolver (name_resolution.cpp)
    // Turns a lexeme into a token; false with the error text set when it is
    // unknown.
    bool ResolveLexeme(std::string_view lexeme, TResolved& out);

    // --- code buffer (code_buffer.cpp)
    // Appends one token; false at the token limit (nothing appended) and
    // when a numeric constant finds the constants full (the token is
    // written).
    bool AppendToken(int token, int number, TReal6 value);
    // Removes the last token (its operand word and constant too).
    void DropLastToken();
    // The source position behind token k (1..token count) of the code
    // buffer; the position now for any other k.
    int TokenEndPosition(std::size_t k) const;

    // --- token reader (token_reader.cpp); every one appends what it reads
    // unless it says otherwise
    bool ReadToken(TResolved& t);
    // Fails on "[" unless brackets are allowed here.
    bool ReadTokenChecked(bool bracketsAllowed, TResolved& t);
    // Resolves the next lexeme; appends nothing and keeps the position.
    bool PeekToken(TResolved& t);
    // The stop token is put back and not appended.
    bool ReadTokenUnless(int stopToken, TResolved& t);
    // Reads the next lexeme while the text has one; appends it when it is
    // the wanted token, else puts it back. True unless the wanted token was
    // found and could not be stored.
    bool ReadOptionalToken(int wantedToken, bool& found);
    // The next raw lexeme, neither resolved nor appended (comments).
    bool NextSourceLexeme(std::string& lexeme) { return NextRawLexeme(lexeme); }
    // Token k of the code buffer becomes another keyword token (its operand
    // word repeats the token) or another class with the same operand.
    void RecodeToken(std::size_t k, int token, bool keyword);

  private:
    const TCompileProject& project_;
    TCompilerTables& tables_;
    std::unique_ptr<TResolveIndex> index_;

    bool parameterMode_ = false;
    TSysRoutineRec head_{};
    std::string paramNamesUpper_[kMaxRoutineParams];
    int paramNameCount_ = 0;
    int functionNumber_ = 0;
    bool resultAssigned_ = false;

    std::string source_;
    int sourceLength_ = 0;
    std::array<int, kMaxCodeTokens> tokenEnds_{};
    std::string errorText_;
    std::string errorContext_;
    std::uint16_t step_ = 0;
    std::uint16_t previousStep_ = 0;

    TResolveIndex& Index();
    bool NextRawLexeme(std::string& lexeme);
};

}  // namespace valdoran
