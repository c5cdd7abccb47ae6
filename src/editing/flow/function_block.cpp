/*
 * Draws statements as function blocks: a box with a caption, input pins on the left and output
 * pins on the right. DrawStatementBlocks walks the token record one printed line at a time, looks
 * for a routine call in it and collects the call's arguments with CallArguments. A user routine
 * gets its pins from its declared parameters through FunctionBlockOfRoutine; other calls get
 * unnamed pins sorted by whether the argument is a lone variable. DrawFunctionBlock then paints
 * the box and returns its height, by which y moves down for the next one. Token positions count
 * from 1, so 0 serves as "not found".
 */
#include "editing/flow/function_block.h"

#include <algorithm>

#include "engine/language/code_printer.h"
#include "engine/language/tokens.h"

namespace valdoran {

namespace {

constexpr TColorRef kFrame = MakeColorRef(0, 0, 0);
constexpr TColorRef kMarkFrame = MakeColorRef(255, 0, 0);

std::vector<std::string> Wrap(const std::string& text, int width) {
    // A width of 0 or less is raised to 1, since a step of 0 would never reach the end of the
    // text. The cut ignores word limits: 25 characters at width 10 give lines of 10, 10 and 5. An
    // empty text gives no line.
    const std::size_t w = std::size_t(std::max(1, width));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size(); at += w) lines.push_back(text.substr(at, w));
    return lines;
}

// Relies on the numbering of the tokens: everything from ocTextVar upward counts as an operand.
bool IsOperand(int t) { return t >= ocTextVar; }

// The text of an argument: its first operand named by its class.
std::string ArgumentText(CodePrinter& printer, const TCodeRec& code, int k) {
    const int t = code.Token(std::size_t(k));
    const int n = code.Operand(std::size_t(k));
    std::string text;
    switch (t) {
        case ocUserVar:
        case ocSysVar:
        case ocIOVar:
        case ocTextVar:
        case ocStorageProcess: text = printer.PrintOperand(t, n, code, k); break;
        case ocNumConst:
        case ocTextConst: text = "Konstante"; break;
        case ocParam: text = "par[" + std::to_string(n) + "]"; break;
        default: text = "PS[" + std::to_string(t) + "," + std::to_string(n) + "]"; break;
    }
    return text.substr(0, 20);
}

struct TCallArgument {
    std::string text;
    bool variable = false;  // a lone variable operand: the call may write it
};

// The arguments of the call whose routine token is at k, up to its ")".
std::vector<TCallArgument> CallArguments(CodePrinter& printer, const TCodeRec& code, int k, int end) {
    std::vector<TCallArgument> args;
    // A routine token not followed by "(" is a call without arguments and gives an empty list.
    if (k + 1 >= end || code.Token(std::size_t(k + 1)) != tkOpenParen) return args;
    int depth = 0;
    int argStart = k + 2, operands = 0, firstOperand = 0;
    for (int i = k + 1; i < end; ++i) {
        const int t = code.Token(std::size_t(i));
        if (t == tkOpenParen) {
            ++depth;
            continue;
        }
        // The ")" that ends the call is recognised while depth is still 1 and does not lower it,
        // so the test below also finishes the last argument. A nested ")" only lowers the depth,
        // and commas inside nested parentheses do not split.
        const bool close = t == tkCloseParen && depth == 1;
        if (t == tkCloseParen && !close) --depth;
        if (depth == 1 && (t == tkComma || close)) {
            if (firstOperand != 0) {
                const int ft = code.Token(std::size_t(firstOperand));
                // Lone means the argument consists of exactly one token. With the routine at 3 and
                // "(" at 4, argStart is 5; a variable at 5 and a comma at 6 give 6 - 5 = 1. A
                // longer expression such as a + 1 has no place the call could write to.
                const bool lone = operands == 1 && i - argStart == 1;
                args.push_back({ArgumentText(printer, code, firstOperand),
                                lone && (ft == ocUserVar || ft == ocIOVar || ft == ocTextVar || ft == ocSysVar)});
            }
            argStart = i + 1;
            operands = 0;
            firstOperand = 0;
            if (close) break;
            continue;
        }
        if (depth >= 1 && IsOperand(t)) {
            ++operands;
            if (firstOperand == 0) firstOperand = i;
        }
    }
    return args;
}

// Drops trailing blanks and semicolons and leading blanks. A text of nothing else becomes empty,
// which DrawStatementBlocks skips.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == ';')) s.pop_back();
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a);
}

}  // namespace

TFunctionBlock FunctionBlockOfRoutine(const procfunctyp& r, bool function, const std::vector<std::string>& arguments) {
    TFunctionBlock b;
    b.caption = r.head.name.str();
    b.parameterColumns = true;
    // The result must be the first output, because DrawStatementBlocks writes the assignment
    // target into outputs.front().
    if (function) b.outputs.push_back({b.caption, ""});
    const int params = std::min<int>(r.head.paramCount, int(kMaxRoutineParams));
    for (int k = 0; k < params; ++k) {
        // Parameters beyond the given arguments still get a pin, with an empty argument text.
        TFunctionBlockPin pin{r.head.paramNames[k].str(), std::size_t(k) < arguments.size() ? arguments[k] : ""};
        (r.head.paramKinds[k] == pkVar ? b.outputs : b.inputs).push_back(pin);
    }
    return b;
}

int DrawFunctionBlock(ICanvas& canvas, const TFlowDrawing& d, int x, int widthColumns, int y,
                      const TFunctionBlock& block, int mark, TColorRef fill) {
    const int cw = d.cellWidth;
    const int th = d.textHeight;
    // The 16 columns taken off are the two parameter columns of 8 at the sides, so the caption
    // stays between them.
    const std::vector<std::string> caption = Wrap(block.caption, widthColumns - 16);
    // The tallest of the pin lists and the caption sets the height, at least one row: 3 inputs, 1
    // output and a one-line caption give 3 rows.
    const int rows = std::max({1, int(block.inputs.size()), int(block.outputs.size()), int(caption.size())});
    const int height = rows * th;
    // x is the centre of the box: with x 400, 40 columns and a cell width of 8, it reaches from
    // 240 to 560.
    const int left = x - widthColumns * cw / 2;
    const int right = left + widthColumns * cw;
    canvas.SetBrush(TBrush{fill, TBrushStyle::Solid, nullptr});
    // Any mark thickens the frame from 2 to 4; only marks from 2 upward also turn it red.
    canvas.SetPen(TPen{mark >= 2 ? kMarkFrame : kFrame, mark != 0 ? 4 : 2, TPenStyle::Solid});
    canvas.Rectangle({left, y, right, y + height});
    canvas.SetPen(TPen{kFrame, 1, TPenStyle::Solid});
    const auto line = [&](int x0, int y0, int x1, int y1) {
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
    };
    if (block.parameterColumns) {
        line(left + 8 * cw, y, left + 8 * cw, y + height);
        line(right - 8 * cw, y, right - 8 * cw, y + height);
    }
    canvas.SetBrush(TBrush{fill, TBrushStyle::Clear, nullptr});
    const std::uint32_t oldAlign = canvas.SetTextAlign(TA_LEFT | TA_TOP);
    for (std::size_t k = 0; k < caption.size(); ++k) {
        const int w = canvas.TextExtent(caption[k]).x;
        canvas.TextOut((left + right - w) / 2, y + int(k) * th, caption[k]);
    }
    // Pins spread evenly over the height; dir -1 left (inputs), +1 right.
    const auto pins = [&](const std::vector<TFunctionBlockPin>& list, int edge, int dir) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            // Puts each pin in the middle of an equal share of the height: two pins at height 32
            // sit at 8 and 24. An empty list never gets here, so the divisor is not 0.
            const int py = y + int((2 * k + 1) * std::size_t(height) / (2 * list.size()));
            const int outer = edge + dir * 5 * cw;
            line(outer, py, edge, py);
            // The arrow head points into the box for inputs, out of it for outputs.
            const int tip = dir < 0 ? edge : outer;
            line(tip, py, tip - 6, py - 4);
            line(tip, py, tip - 6, py + 4);
            const std::string name = list[k].name.substr(0, 8);
            const std::string argument = list[k].argument.substr(0, 20);
            const int nameWidth = canvas.TextExtent(name).x;
            canvas.TextOut(dir < 0 ? edge + 2 : edge - 2 - nameWidth, py - th / 2, name);
            const int argWidth = canvas.TextExtent(argument).x;
            if (!argument.empty())
                canvas.TextOut(dir < 0 ? outer - 2 - argWidth : outer + 2, py - th, argument);
        }
    };
    pins(block.inputs, left, -1);
    pins(block.outputs, right, 1);
    // The alignment found on entry is put back, while pen and brush are left at their defaults,
    // not at the caller's values.
    canvas.SetTextAlign(oldAlign);
    canvas.SetPen(TPen{});
    canvas.SetBrush(TBrush{});
    return height;
}

void DrawStatementBlocks(ICanvas& canvas, const TFlowDrawing& d, const ProjectModel& m,
                         const SysRoutineTables& routines, int x, int widthColumns, int& y, const TCodeRec& code,
                         int mark, TColorRef fill) {
    CodePrinter printer(m, routines);
    const int count = std::min<int>(code.tokenCount, int(kMaxCodeTokens));
    int indent = 0;
    int position = 1;
    while (position <= count) {
        const int start = position;
        std::string text;
        int lastToken = 0;
        printer.PrintCodeLine(smStatement, code, position, text, lastToken);
        // Forces at least one token of progress, so the loop ends even if the printer does not
        // advance.
        if (position <= start) position = start + 1;  // never loop on a damaged record
        const int end = std::min(position, count + 1);
        const int keyword = code.Token(std::size_t(start));
        text = Trimmed(text);
        if (keyword == tkSemicolon || text.empty()) continue;
        TFunctionBlock block;
        block.caption = text;
        int routineAt = 0;
        // The first routine token of the line decides the block; calls nested in its arguments get
        // no block of their own.
        for (int k = start; k < end && routineAt == 0; ++k) {
            const int t = code.Token(std::size_t(k));
            if (t == ocUserProc || t == ocUserFunc || t == ocSysProc || t == ocSysFunc) routineAt = k;
        }
        const int rt = routineAt != 0 ? code.Token(std::size_t(routineAt)) : 0;
        const int rn = routineAt != 0 ? code.Operand(std::size_t(routineAt)) : 0;
        const procfunctyp* user = nullptr;
        if (rt == ocUserProc && m.uprocs) user = m.uprocs->Find(rn);
        if (rt == ocUserFunc && m.ufuncs) user = m.ufuncs->Find(rn);
        if (user != nullptr) {
            std::vector<std::string> texts;
            for (const TCallArgument& a : CallArguments(printer, code, routineAt, end)) texts.push_back(a.text);
            // Replaces the whole block, so the caption changes from the statement's source text to
            // the routine's name.
            block = FunctionBlockOfRoutine(*user, rt == ocUserFunc, texts);
            // A function's result goes where the statement assigns it.
            if (rt == ocUserFunc && !block.outputs.empty() && IsOperand(keyword) &&
                code.Token(std::size_t(start + 1)) == tkEqual)
                block.outputs.front().argument = ArgumentText(printer, code, start);
        } else if (routineAt != 0) {
            const std::vector<TCallArgument> args = CallArguments(printer, code, routineAt, end);
            if (!args.empty()) {
                block.parameterColumns = true;
                // A lone variable goes to the output side since the call may change it; constants
                // and expressions can only be inputs.
                for (const TCallArgument& a : args) (a.variable ? block.outputs : block.inputs).push_back({"", a.text});
            }
        }
        const int xi = x + indent * d.cellWidth;
        y += DrawFunctionBlock(canvas, d, xi, widthColumns, y, block, mark, fill) + 2;
        // The indent changes after drawing, so it applies from the next block on. An "end" without
        // a matching "begin" cannot push it below 0.
        if (keyword == tkBegin) indent += 2;
        if (keyword == tkEnd) indent = std::max(0, indent - 2);
    }
}

}  // namespace valdoran
