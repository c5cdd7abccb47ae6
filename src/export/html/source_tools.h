#pragma once
// Source tools around the export: a text searched in a file block by
// block (a hit across two blocks is found once), and a line of an
// external-procedure source whose "#name" references become accessor
// calls of the project's variables.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valdoran {

struct TTextSearch {
    bool ok = false;          // the file could be read
    std::string firstLine;    // the line of the first hit (at most 250, line breaks as blanks)
    int firstLineNumber = 0;  // counted from 1
    int hits = 0;
};
// Without caseSensitive both sides compare in upper case; with wholeWord
// the characters around a hit must be separators; the search stops at
// hitLimit hits (0: no limit).
TTextSearch SearchTextInFile(std::string_view path, std::string_view text, bool caseSensitive,
                             int hitLimit, bool wholeWord);
// The same on the bytes of a file, read in blocks of blockSize.
TTextSearch SearchTextInBytes(std::string_view bytes, std::string_view text, bool caseSensitive,
                              int hitLimit, bool wholeWord, std::size_t blockSize = 65531);

// A variable of the project by its upper-case name: its class and number.
struct TSourceVar {
    int operandClass = 0;
    int number = 0;
};
using TSourceVarLookup = std::function<std::optional<TSourceVar>(const std::string& upperName)>;

enum class TSourceLineResult { Ok, NameMissing, TwoAssignments };
// One line: outside comments "#name :=" becomes "Put(ptr<c>,<c>,<n>," and
// "#name" becomes "Get(ptr<c>,<c>,<n>)"; an assignment's final ";" becomes
// ");". inComment carries the brace state from line to line; failing is
// the name (or the text after "#") that is no variable.
TSourceLineResult ConvertSourceLine(const std::string& line, const TSourceVarLookup& lookup,
                                    bool& inComment, std::string& out, std::string& failing);

// ---- A source of external procedures and functions ----------------------------

// A user routine marked external, checked against the headers of the source.
struct TExternalRoutine {
    bool function = false;
    std::string name;
    int paramCount = 0;
};

struct TSourceConversion {
    int result = 0;         // 0 converted, 1 no source, 2 source empty, 3 target not written, 4 line failed
    int line = 0;           // the failing line (result 4)
    std::string failing;    // the name (or the text after "#") that is no variable
    int definitionErrors = 0;
    std::vector<std::string> notes;  // one per routine checked
};
// Converts the source line by line into the target (written whole, so a
// failed conversion leaves an older target as it was); every line whose
// upper-case text holds "EXPORT" and "PROCEDURE" or "FUNCTION" adds its
// header; then each routine is looked up among the headers of its kind
// and its parameters checked (all VAR, all REAL, the routine's count).
TSourceConversion ConvertSourceFile(std::string_view source, std::string_view target,
                                    const TSourceVarLookup& lookup,
                                    const std::vector<TExternalRoutine>& routines);

// ---- The assembler source tool -------------------------------------------------

struct TAsmAdaption {
    bool ok = false;
    std::vector<std::string> messages;  // in the order they arose
};
// The labels of the source checked for duplicates ("Dupli:" or "Labels:"
// and their number), the include "m103def.inc" replaced by "m128defn.inc",
// the texts of "intvekt1.txt" and "intvekt2.txt" (in the source's folder)
// inserted after the lines of the labels "intvekt1_:" and "RESET:"; the
// source is replaced only when every step succeeded.
TAsmAdaption AdaptAsmSource(std::string_view path);

}  // namespace valdoran
