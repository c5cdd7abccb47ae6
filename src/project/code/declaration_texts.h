#pragma once
// Declaration texts of procedure and function parameters and the writing of
// generated Pascal source lines (the code export and the editor's code file).
//
// A parameter list is the count and, per parameter, its kind (a
// TSysParamKind word), its name (at most 10 characters) and, where the
// caller has them, its value type (display kind). The count is cut to 0..8.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/short_string.h"
#include "foundation/files/text_file.h"
#include "project/code/routine_descriptor.h"

namespace valdoran {

// The number of blanks in front of every generated line (program-wide).
extern std::uint8_t CodeIndentDepth;

// True when the text starts with the prefix, both compared in upper case.
bool HasPrefixNoCase(std::string_view text, std::string_view prefix);

struct TParamList {
    int count = 0;
    std::array<std::uint16_t, kMaxRoutineParams> kinds{};
    std::array<std::string, kMaxRoutineParams> names;
    std::array<std::uint16_t, kMaxRoutineParams> types{};
    bool hasTypes = false;

    // The parameters of a routine descriptor, with their value types.
    static TParamList Of(const TSysRoutineRec& r);
};

// For each parameter its kind name and a blank (unless the kind is 0) and
// its name, separated by ";".
std::string MakeParamDeclList(const TParamList& params);
// The same, each entry followed by ":" + its value type's name when
// withTypes is set and value types are given.
std::string MakeParamList(bool withTypes, const TParamList& params);
// Appends "(" + MakeParamList + ")" when there are parameters, then ":" +
// the result type's name when withTypes is set and a result type is given.
void AppendCallParams(std::optional<int> resultType, bool withTypes, const TParamList& params,
                      std::string& text);
// AppendCallParams for a routine descriptor: a function's result type is given.
void AppendRoutineCallParams(const TSysRoutineRec& r, bool withTypes, std::string& text);
// Appends "(" + MakeParamDeclList + ")".
void AppendParamBrackets(const TParamList& params, std::string& text);

// One generated line: umlauts and sharp s written out, CodeIndentDepth
// blanks in front.
void WriteCodeLine(TTextFile& file, std::string_view text);
// WriteCodeLine when convert is set, else the text unchanged.
void WriteGenLine(bool convert, TTextFile& file, std::string_view text);
// The text in lines of at most the width, each written as it stands.
void WriteTextLines(std::size_t width, TTextFile& file, std::string_view text);

enum class TGenRoutineKind { Procedure, Function, Statement };

// The head line of a generated routine: "Procedure", "Function" (or, for a
// statement without conversion, "Anweisung"), a blank and the name; with
// parameters "(" + each as ("var " unless its kind is 0) + name + ":real",
// separated by ";" + ")"; a function adds ":real"; then ";". Before a
// parameter that would make the line reach the width, the line is written
// and the next one starts with two blanks.
void WriteProcHeader(std::size_t lineWidth, bool convert, TTextFile& file, TGenRoutineKind kind,
                     const TSysRoutineRec& routine);

// The source text (at most 1000 characters) line by line, split at line
// ends and at the width; at most 301 lines, of which empty ones count but
// are not written.
void WriteSourceLines(bool convert, std::size_t width, std::string_view source, TTextFile& file);

}  // namespace valdoran
