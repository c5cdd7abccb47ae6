/*
 * Checks finished token code in two ways before it is accepted. Statements that give their length
 * as a number of lines must state constant lengths that fit into the rest of the code, and the
 * lines they cover may hold no structure keyword. After that, one pass over the tokens pairs block
 * openings with ends and ifs with their endings. Tokens are numbered from 1, and only the first
 * error is reported; a token position comes with it only from the pairing pass.
 */
#include "engine/compiler/structure_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/language/keywords.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"

namespace valdoran {

namespace {

// When constant is false, value is just the default 0. Callers therefore test constant first, or a
// missing number would be reported as a length of zero.
struct TLength {
    bool constant = false;
    Extended value = 0;
};

TLength LengthAt(const TCodeRec& code, std::size_t k) {
    if (k < 1 || code.Token(k) != ocNumConst) return {};
    return {true, code.Constant(code.Operand(k)).ToExtended()};
}

bool Integral(Extended v) {
    return std::floor(v) == v;
}

// The range test depends on the numeric order of the tokens: whatever is numbered between tkWaehle
// and tkThen is forbidden too.
bool IsForbiddenInList(int t) {
    return (t >= tkWaehle && t <= tkThen) || t == tkDo || t == tkBegin || t == tkEnd;
}

// The lines after the list statement's own ";" hold no structure keyword.
bool CheckListLines(const TCodeRec& code, std::size_t semicolon, long lines, std::string& error) {
    const std::size_t n = std::min<std::size_t>(code.tokenCount, kMaxCodeTokens);
    long done = 0;
    // Stops after the given number of line ends or at the end of the code; with 0 lines no token
    // is looked at.
    for (std::size_t k = semicolon + 1; k <= n && done < lines; ++k) {
        const int t = code.Token(k);
        if (IsForbiddenInList(t)) {
            error = std::string(CurrentKeywordTable().Entry(t)) + " hier nicht erlaubt!";
            return false;
        }
        if (IsCodeLineEnd(t)) ++done;
    }
    return true;
}

bool CheckOne(const TCodeRec& code, std::size_t at, int t, std::string& error) {
    const std::size_t n = std::min<std::size_t>(code.tokenCount, kMaxCodeTokens);
    long remaining = 0;
    for (std::size_t k = at; k <= n; ++k)
        if (IsCodeLineEnd(code.Token(k))) ++remaining;
    // One line end is taken off for the statement itself: five from the keyword on leave 4, so a
    // length of 4 fits and 5 is refused.
    if (remaining > 0) --remaining;
    std::size_t semicolon = 0;
    for (std::size_t k = at + 1; k <= n && semicolon == 0; ++k)
        if (code.Token(k) == tkSemicolon) semicolon = k;
    // Lengths are found by counting back from the first ";" behind the keyword. With it at token
    // 10, before(2) reads token 8 and before(4) token 6. Without a ";" the result is not constant,
    // so the checks below fail before CheckListLines is reached.
    const auto before = [&](std::size_t d) {
        return semicolon > d ? LengthAt(code, semicolon - d) : TLength{};
    };

    long lines = 0;
    if (t == tkWaehle) {
        const TLength b = before(2);
        // The comma operator stores the text in error and then returns false.
        if (!b.constant) return error = "SelectZahl not Konst!", false;
        if (!Integral(b.value)) return error = "SelectZahl not Ganzzahl!", false;
        if (b.value <= 0) return error = "SelectZahl<=0!", false;
        if (b.value > remaining) return error = "Select endet hinter Codeende!", false;
        lines = static_cast<long>(b.value);
    } else if (t == tkMachBis) {
        const TLength b = before(2);
        if (!b.constant) return error = "Whileschleifelänge nicht konstant!"_cp, false;
        if (!Integral(b.value) || b.value < 1)
            return error = "Whileschleifelänge <=0 oder nicht ganzzahlig!"_cp, false;
        if (std::nearbyint(b.value) > remaining)
            return error = "Whileschleife endet hinter Codeende!", false;
        lines = static_cast<long>(b.value);
    } else {
        const TLength b = before(4);
        const TLength c = before(2);
        if (!b.constant || !Integral(b.value) || b.value < 0)
            return error = "Iflänge Parameter falsch!"_cp, false;
        if (!c.constant || !Integral(c.value) || c.value < 0)
            return error = "Elselänge Parameter falsch!"_cp, false;
        // Either part may be 0, but both together must fit: 2 and 3 lines are refused when 4
        // remain.
        if (b.value + c.value > remaining) return error = "IfElse endet hinter Codeende!", false;
        lines = static_cast<long>(b.value + c.value);
    }
    return CheckListLines(code, semicolon, lines, error);
}

}  // namespace

bool CheckListStatements(const TCodeRec& code, int t, std::string& error) {
    const std::size_t n = std::min<std::size_t>(code.tokenCount, kMaxCodeTokens);
    for (std::size_t k = 1; k <= n; ++k) {
        if (code.Token(k) == t && !CheckOne(code, k, t, error)) return false;
    }
    return true;
}

// Keeps a block depth and two stacks that remember where blocks and ifs were opened, so that an
// error can point at the opening token. On success at stays 0.
bool CheckBalance(const TCodeRec& code, std::string& error, std::size_t& at) {
    const std::size_t n = std::min<std::size_t>(code.tokenCount, kMaxCodeTokens);
    const auto word = [](int t) { return std::string(CurrentKeywordTable().Entry(t)); };
    int depth = 0;
    std::vector<std::pair<int, std::size_t>> openIfs;  // depth and token of each open if
    std::vector<std::size_t> openBlocks;               // token of each open begin or case
    at = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        switch (code.Token(k)) {
            case tkCase:
            case tkBegin:
                ++depth;
                openBlocks.push_back(k);
                break;
            case tkEnd:
                --depth;
                if (!openBlocks.empty()) openBlocks.pop_back();
                break;
            case tkIf:
                openIfs.emplace_back(depth, k);
                break;
            case tkElse:
                if (openIfs.empty()) {
                    at = k;
                    error = "If .. Else !!!: " + word(tkElse) + " ohne offenes " + word(tkIf) +
                            " (ein ; vor " + word(tkElse) + " beendet das " + word(tkIf) + ")";
                    return false;
                }
                // An else ends the innermost open if whatever the depth, so the ";" that follows
                // later no longer finds that if.
                openIfs.pop_back();
                break;
            case tkSemicolon:
                // Only an if opened at the current depth ends here. In "if a then begin b; end;"
                // the first ";" is at depth 1 and leaves the if of depth 0 open; the one behind
                // end closes it.
                if (!openIfs.empty() && openIfs.back().first == depth) openIfs.pop_back();
                break;
            default:
                break;
        }
        // Tested after each token, since an end before its begin would still sum up to 0 at the
        // end of the code.
        if (depth < 0) {
            at = k;
            error = "Begin .. End !!!: " + word(tkEnd) + " ohne " + word(tkBegin);
            return false;
        }
    }
    if (depth != 0) {
        // The stack holds as many entries as depth, so its last one is the innermost block left
        // open, and the message names case or begin accordingly.
        at = openBlocks.empty() ? 0 : openBlocks.back();
        const int opened = at != 0 ? int(code.Token(at)) : int(tkBegin);
        error = "Begin .. End !!!: " + word(opened) + " ohne " + word(tkEnd);
        return false;
    }
    if (!openIfs.empty()) {
        at = openIfs.back().second;
        error = "If .. Else !!!: " + word(tkIf) + " ohne Abschluss (; oder " + word(tkElse) +
                " fehlt)";
        return false;
    }
    return true;
}

bool RunStructureChecks(const TCodeRec& code, std::string& error, std::size_t& at) {
    at = 0;
    // The && chain stops at the first failure, which keeps its error text from being overwritten
    // by a later check.
    return CheckListStatements(code, tkWennSonst, error) &&
           CheckListStatements(code, tkMachBis, error) &&
           CheckListStatements(code, tkWaehle, error) && CheckBalance(code, error, at);
}

}  // namespace valdoran
