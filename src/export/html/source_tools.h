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

}  // namespace valdoran
