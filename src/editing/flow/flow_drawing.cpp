/*
 * Paints a process as a flow chart on a canvas, either in detail for a range of steps or as a
 * compact picture of the whole process. Positions come from a finished layout record in columns
 * and rows; the code here turns them into pixels and does not move anything. The long connecting
 * lines are drawn first so that the filled boxes cover them, then the steps with conditions, jumps
 * and actions, then the branch connections. The cell sizes have to be set before drawing, since
 * every pixel position is derived from them.
 */
#include "editing/flow/flow_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "editing/flow/flow_objects.h"

namespace valdoran {

namespace {

// Colours of the flow chart's entries (line, jumps, fills, text background).
constexpr TColorRef kLine = MakeColorRef(0, 0, 0);
constexpr TColorRef kJumpForward = MakeColorRef(0, 0, 192);
constexpr TColorRef kJumpBackward = MakeColorRef(192, 0, 0);
constexpr TColorRef kMark = MakeColorRef(255, 0, 0);       // mark 2: "Markieren"
constexpr TColorRef kHighlight = MakeColorRef(0, 0, 255);  // mark 1: the current object's text
constexpr TColorRef kFillStartEnd = MakeColorRef(255, 255, 160);
constexpr TColorRef kFillWait = MakeColorRef(255, 220, 160);
constexpr TColorRef kFillStepCondition = MakeColorRef(160, 220, 255);
constexpr TColorRef kFillStepPlain = MakeColorRef(200, 200, 200);
constexpr TColorRef kFillGate = MakeColorRef(220, 255, 220);
constexpr TColorRef kFillActionBlock = MakeColorRef(230, 230, 255);
constexpr TColorRef kFillAction = MakeColorRef(255, 255, 255);
constexpr TColorRef kFillCondition = MakeColorRef(255, 255, 230);

// Translates columns and rows to pixels relative to the first visible cell: with firstColumn 10
// and cellWidth 8, column 12 lies at 16. Boxes reach half a row height up and down from Y(row), so
// Y gives the middle of a row. The canvas and the drawing data are only referenced and must
// outlive the painter.
struct Painter {
    ICanvas& c;
    const TFlowDrawing& d;
    int X(int column) const { return (column - d.firstColumn) * d.cellWidth; }
    int Y(int row) const { return (row - d.firstRow) * d.rowHeight; }
    void Pen(TColorRef colour, int width) { c.SetPen(TPen{colour, width, TPenStyle::Solid}); }
    void Line(int x0, int y0, int x1, int y1) {
        c.MoveTo(x0, y0);
        c.LineTo(x1, y1);
    }
    // A filled, framed box with a text; align 0 left, 1 centred, 2 right.
    // A box with a mark gets a frame 4 pixels wide: mark 1 (highlighted)
    // in the line colour with its text in the highlight colour, mark 2
    // (marked) frame and text in the mark colour.
    void Box(const TRect& r, TColorRef fill, int frame, int mark, std::string_view text, int align = 1) {
        c.SetBrush(TBrush{fill, TBrushStyle::Solid, nullptr});
        Pen(mark >= 2 ? kMark : kLine, mark != 0 ? 4 : frame);
        c.Rectangle(r);
        if (text.empty()) return;
        // The positions below are computed for the upper left corner of the text, so the alignment
        // is switched for this call and put back at the end.
        const std::uint32_t old = c.SetTextAlign(TA_LEFT | TA_TOP);
        const TPoint size = c.TextExtent(text);
        int x = r.left + 2;
        // In a box from 0 to 100 a text 40 pixels wide starts at 30.
        if (align == 1) x = (r.left + r.right - size.x) / 2;
        if (align == 2) x = r.right - 2 - size.x;
        const TFont font = c.Font();
        if (mark != 0) {
            // Only the colour differs from the current font, so the text extent measured before
            // stays valid.
            TFont coloured = font;
            coloured.color = mark >= 2 ? kMark : kHighlight;
            c.SetFont(coloured);
        }
        c.TextOut(x, (r.top + r.bottom - size.y) / 2, text);
        if (mark != 0) c.SetFont(font);
        c.SetTextAlign(old);
    }
    // The pen of a line with a mark: width 3, mark 2 in the mark colour.
    void MarkPen(int mark) { Pen(mark >= 2 ? kMark : kLine, mark != 0 ? 3 : 1); }
    // The clear brush keeps the text from painting a background over lines. It stays selected
    // afterwards, which is why Box chooses its own brush each time.
    void Text(int x, int y, std::string_view text) {
        c.SetBrush(TBrush{kFillAction, TBrushStyle::Clear, nullptr});
        c.TextOut(x, y, text);
    }
    // Cut to fit the width in pixels.
    std::string Fit(std::string text, int width) {
        while (!text.empty() && c.TextExtent(text).x > width) text.pop_back();
        // With a width below zero the loop runs until the text is empty.
        return text;
    }
};

// Without a callback the number stands in for the text, so statement 7 reads "Anweisung7".
std::string ActionText(const TFlowDrawing& d, int nr) {
    if (d.actionText) return d.actionText(nr);
    return "Anweisung" + std::to_string(nr);
}

std::string ConditionText(const TFlowDrawing& d, int nr) {
    if (d.conditionText) return d.conditionText(nr);
    return "Bed." + std::to_string(nr);
}

// The lines of a source text (CR, LF or CR LF ended), each cut into
// pieces of the width; at most maxLines.
std::vector<std::string> WrappedLines(std::string_view text, int width, std::size_t maxLines) {
    // A width of 0 would take nothing off the line and fill the result with empty pieces up to
    // maxLines.
    const std::size_t w = std::size_t(std::max(1, width));
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < maxLines) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The body runs at least once, so an empty source line keeps its own empty entry. With
        // width 4, "abcdefghij" becomes "abcd", "efgh" and "ij".
        do {
            lines.emplace_back(line.substr(0, w));
            line.remove_prefix(std::min(w, line.size()));
        } while (!line.empty() && lines.size() < maxLines);
        // CR LF counts as one line end; without this step the LF would add an empty line.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

// A null table means that no step is expanded. The table is indexed by the 1-based step number
// itself.
bool IsExpanded(const TFlowDrawing& d, int s) { return d.expanded != nullptr && (*d.expanded)[std::size_t(s)] != 0; }

}  // namespace

// A linked operand is named only when the callback for its text is set; otherwise the fixed time
// is shown. A waitTime of 500 with waitCycles 5 gives "Warten 500 ms (5 Takte)", and 1 or fewer
// cycles give "Takt".
std::string FlowWaitText(const TLogikblockRec& block, const TFlowDrawing& d) {
    if (block.waitLinkNr > 0 && d.operandText)
        return "Warten " + d.operandText(block.waitLinkClass, block.waitLinkNr);
    const int cycles = block.waitCycles;
    return "Warten " + std::to_string(block.waitTime) + " ms (" + std::to_string(cycles) + " Takt" +
           (cycles > 1 ? "e" : "") + ")";
}

// Both sizes are raised to at least 1 before the other fields are derived from them. Text height
// 16 gives rowHeight 26, halfBoxHeight 13 and a textOffset of 8 or -8; a textDirection of 0 counts
// as positive. Change the sizes through this function, or the derived fields no longer fit them.
void SetFlowChartCellSize(TFlowDrawing& d, int cellWidth, int textHeight, int textDirection) {
    d.cellWidth = std::max(1, cellWidth);
    d.textHeight = std::max(1, textHeight);
    d.halfCellWidth = d.cellWidth / 2;
    d.halfTextHeight = d.textHeight / 2;
    d.textDirection = textDirection < 0 ? -1 : 1;
    d.textOffset = d.halfTextHeight * d.textDirection;
    d.rowHeight = FlowChartBoxHeight(d.textHeight);
    d.halfBoxHeight = d.rowHeight / 2;
}

// 1.6 text heights, rounded and then raised to an even number so that half a box is a whole number
// of pixels: 10 gives 16, while 13 gives 20.8, then 21, then 22.
int FlowChartBoxHeight(int textHeight) {
    int h = int(std::lround(std::max(1, textHeight) * 1.6));
    if (h % 2 != 0) ++h;
    return h;
}

// The box ends 3 columns left of the gate's centre and a short line bridges the last column to the
// gate's edge. With gateColumn 40 and conditionWidth 20 the box covers columns 17 to 37 and the
// line runs from 37 to 38.
void DrawInputCondition(ICanvas& canvas, const TFlowChartMetrics& m, const TFlowDrawing& d, int gateColumn,
                        int row, const TLBEingangRec& in, bool expanded) {
    Painter g{canvas, d};
    const int half = d.rowHeight / 2;
    const int xg = g.X(gateColumn);
    const int yi = g.Y(row);
    const int right = xg - 3 * d.cellWidth;
    const int left = right - m.conditionWidth * d.cellWidth;
    // Sources 0 and 1 keep the one-row box even in an expanded step, and so does any condition
    // while the source callback is not set.
    if (expanded && in.source > 1 && d.conditionSource) {
        // Three rows, up to 5 lines of the condition's source.
        g.Box({left, yi - half + 2, right, yi - half + 3 * d.rowHeight - 2}, kFillCondition, 1, in.mark, "", 0);
        int y = yi - half + 3;
        // The wrapping counts characters, one per column, but a proportional font can make a piece
        // wider than the box, so Fit cuts it again in pixels.
        for (const std::string& line : WrappedLines(d.conditionSource(in.source), m.conditionWidth, 5)) {
            g.Text(left + 2, y, g.Fit(line, right - left - 4));
            y += d.textHeight;
        }
    } else {
        g.Box({left, yi - half + 2, right, yi + half - 2}, kFillCondition, 1, in.mark,
              g.Fit(ConditionText(d, in.source), right - left - 4), 0);
    }
    g.Pen(kLine, 1);
    g.Line(right, yi, xg - 2 * d.cellWidth, yi);
    // The default pen is put back, so a caller that draws more lines has to choose its pen again.
    canvas.SetPen(TPen{});
}

// The box begins 5 columns left of the step line and is stepBoxWidth wide, which the jump and
// branch lines rely on to find its right edge.
void DrawTransitionOfStep(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m, const TFlowDrawing& d,
                          int s, int stepLineColumn, int row) {
    Painter g{canvas, d};
    const auto& step = p.Schritt(s);
    const auto& blk = p.Logikblock(s);
    const int half = d.rowHeight / 2;
    const int ye = g.Y(row);
    const int boxLeft = g.X(stepLineColumn) - 5 * d.cellWidth;
    const int boxRight = boxLeft + m.stepBoxWidth * d.cellWidth;
    // The whole step counts as marked when its action block and its
    // logic block carry the same mark.
    const int stepMark = step.mark != 0 && step.mark == blk.mark ? step.mark : 0;
    if (blk.condKind == kCondWait) {
        g.Box({boxLeft, ye - half, boxRight, ye + half}, kFillWait, 1, stepMark, GetStepLabelMarked(p, s));
    } else {
        // Two text heights tall, where a wait box takes one row. Kinds below kCondIgnored are
        // those with a condition; DrawFlowChart uses the same comparison to decide whether gates
        // are drawn.
        g.Box({boxLeft, ye - d.textHeight, boxRight, ye + d.textHeight},
              blk.condKind < kCondIgnored ? kFillStepCondition : kFillStepPlain, 1, stepMark, GetStepLabelMarked(p, s));
    }
    canvas.SetPen(TPen{});
}

// Draws action k of step s between two layout rows, as one line of text or, in an expanded step,
// as a header with the statement's source. A k outside 1..actionCount draws nothing, so callers
// need not check it.
void DrawActionBox(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m, const TFlowDrawing& d, int s,
                   int k, int stepLineColumn, int topRow, int bottomRow) {
    const auto& step = p.Schritt(s);
    if (k < 1 || k > std::clamp<int>(step.actionCount, 0, kMaxAktionen)) return;
    Painter g{canvas, d};
    const int half = d.rowHeight / 2;
    const auto& a = step.actions[k - 1];
    const int left = g.X(stepLineColumn) + d.cellWidth;
    const int right = left + m.actionWidth * d.cellWidth;
    // The block's mark frames every action; else the action's own.
    const int actionMark = step.mark != 0 ? step.mark : a.mark;
    const int top = g.Y(topRow) - half;
    // bottomRow is the row where the next action starts, so neighbouring boxes share an edge. The
    // box stays at least one row high even if both rows are equal.
    const int bottom = std::max(g.Y(bottomRow) - half, top + d.rowHeight);
    const std::string locked = a.locked != 0 ? "GESPERRT " : "";
    if (IsExpanded(d, s) && a.statementNr > 0 && d.statementSource) {
        // The header, then the statement's source lines below it.
        const bool named = d.statementNamed && d.statementNamed(a.statementNr);
        // An unnamed statement 7 in action 2 is headed "Aktion 2(Anw:7):"; a locked action has
        // "GESPERRT " in front.
        const std::string head =
            locked +
            (named ? ActionText(d, a.statementNr)
                   : "Aktion " + std::to_string(k) + "(Anw:" + std::to_string(a.statementNr) + ")") +
            ":";
        g.Box({left, top, right, bottom}, kFillAction, 1, actionMark, "", 0);
        g.Text(left + 2, top + 2, g.Fit(head, right - left - 4));
        int y = top + 2 + d.textHeight;
        // The 1000 is only an upper bound. The rows the layout gave this action decide how many
        // lines appear, because the loop stops before a line would cross the lower edge.
        for (const std::string& line : WrappedLines(d.statementSource(a.statementNr), m.actionWidth + 2, 1000)) {
            if (y + d.textHeight > bottom) break;
            g.Text(left + 2, y, g.Fit(line, right - left - 4));
            y += d.textHeight;
        }
    } else {
        g.Box({left, top, right, bottom}, kFillAction, 1, actionMark,
              g.Fit(locked + ActionText(d, a.statementNr), right - left - 4), 0);
    }
    canvas.SetPen(TPen{});
}

// Draws steps first..last in detail, all on the one column stepLineColumn, together with the parts
// of jumps and branches that touch this range. The order matters: a later box hides what lies
// under it, so the step lines come before the boxes.
void DrawFlowChart(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m,
                   const TAblaufLayoutRec& l, const TFlowDrawing& d, int first, int last) {
    Painter g{canvas, d};
    const int steps = p.UsedSteps();
    // The upper end may be given generously, as it is cut to the steps in use; the lower end is
    // raised to 1 only in the step loop.
    last = std::min(last, steps);
    const int sl = m.stepLineColumn;
    const int xs = g.X(sl);
    const int mainLast = p.branches[0].lastStep;
    const int half = d.rowHeight / 2;

    // The main step line.
    if (mainLast >= first) {
        g.Pen(kLine, 1);
        // The line starts at the "Start" box only if step 1 is drawn, otherwise at the upper edge
        // of the picture. Below, it runs on to the row of step last + 1 while main steps remain,
        // so a partial picture shows that the chart continues.
        const int top = first == 1 ? l.startRow : d.firstRow;
        const int bottom = last < mainLast ? l.StepRowOf(last + 1) : l.endRow;
        g.Line(xs, g.Y(top), xs, g.Y(bottom));
    }
    // Branch lines.
    for (int b = 1; b <= p.UsedLastBranch(); ++b) {
        const auto& z = p.branches[b];
        if ((z.firstStep >= first && z.firstStep <= last) || (z.lastStep >= first && z.lastStep <= last)) {
            g.Pen(kLine, 1);
            const int x = g.X(l.branchColumn[b]);
            g.Line(x, g.Y(l.branchTopRow[b]), x, g.Y(l.branchBottomRow[b]));
        }
    }
    const auto markerBox = [&](int row, std::string_view text) {
        g.Box({xs - 5 * d.cellWidth, g.Y(row) - half, xs + 5 * d.cellWidth, g.Y(row) + half}, kFillStartEnd,
              2, 0, text);
    };
    if (first == 1) markerBox(l.startRow, "Start");
    // Tests mainLast and not the last step in use, since branch 0 is the main line and the steps
    // of other branches may follow it.
    if (mainLast >= first && mainLast <= last) markerBox(l.endRow, "Ende");

    for (int s = std::max(first, 1); s <= last; ++s) {
        const auto& step = p.Schritt(s);
        const auto& blk = p.Logikblock(s);
        const int er = l.StepRowOf(s);
        const int ye = g.Y(er);
        const int boxLeft = xs - 5 * d.cellWidth;
        const int boxRight = boxLeft + m.stepBoxWidth * d.cellWidth;
        // The wait box fills the row directly above the transition, from 1.5 to 0.5 row heights
        // above its centre, so the layout has to keep that row free.
        if (blk.waitBeforeStep != 0)
            g.Box({boxLeft, ye - d.rowHeight - half, boxRight, ye - half}, kFillWait, 1, 0,
                  FlowWaitText(blk, d), 0);
        const bool hasCondition = blk.condKind < kCondIgnored;
        // Gate 0 is the one whose output leads into the step. The line leaves its right edge, 2
        // columns from its centre, and is drawn before the transition box.
        if (hasCondition) {
            g.Pen(kLine, 1);
            g.Line(g.X(l.gateColumn[s][0]) + 2 * d.cellWidth, ye, boxLeft, ye);
        }
        DrawTransitionOfStep(canvas, p, m, d, s, sl, er);
        if (blk.condKind == kCondJumpToStep) {
            const int t = blk.jumpStep;
            // A jump to the step itself or to step 0 takes the backward colour, as only a higher
            // target counts as forward.
            g.Pen(t > s ? kJumpForward : kJumpBackward, 2);
            const int xj = g.X(l.jumpColumn[s]);
            g.Text(boxRight + 2 * d.cellWidth, ye - d.textHeight,
                   t == 0 ? std::string("nein") : "nein: zu " + GetStepLabelMarked(p, t));
            g.Text(xs + d.cellWidth, ye + half, "ja");
            g.Line(boxRight, ye, xj, ye);
            // The target last + 1 is still accepted, matching the main line that can run down to
            // that step's row. Jump step 0 has no arrival to draw, and its text is a plain "nein".
            if (t >= first && t <= last + 1 && t >= 1) {
                const int ya = g.Y(l.jumpArrivalRow[s]);
                g.Text(xs + d.cellWidth, ya - d.textHeight, "von " + GetStepLabelMarked(p, s));
                g.Line(xj, ya, xs, ya);
                // The two short strokes open to the right, so the arrow points left at the step
                // line.
                g.Line(xs, ya, xs + 6, ya - 4);
                g.Line(xs, ya, xs + 6, ya + 4);
            }
        }
        if (hasCondition) {
            // lastGate is an index and not a count, so the loop includes it; the cap keeps a
            // damaged value inside the gate array.
            for (int gi = 0; gi <= std::min<int>(blk.lastGate, kLogikbausteine - 1); ++gi) {
                const auto& gate = blk.gates[gi];
                const int xg = g.X(l.gateColumn[s][gi]);
                const int top = g.Y(l.gateTopRow[s][gi]) - half;
                // A gate whose input rows leave less than one row of height still gets a box of
                // one row.
                const int bottom = std::max(g.Y(l.gateBottomRow[s][gi]) + half, top + d.rowHeight);
                std::string op = gate.kind == kGateOder ? ">=1" : "&";
                // With fewer than two inputs gate 0 combines nothing, so its box shows the kind of
                // evaluation instead: A for the positive edge, Z for the state, ? for any other.
                if (gi == 0 && gate.inputCount < 2)
                    op = blk.evaluation == kEvalPositiveEdge ? " A" : (blk.evaluation == kEvalState ? " Z" : "?");
                g.Box({xg - 2 * d.cellWidth, top, xg + 2 * d.cellWidth, bottom}, kFillGate, 1, gate.mark, op);
                for (int i = 1; i <= std::min<int>(gate.inputCount, kMaxLBEingaenge); ++i) {
                    const auto& in = gate.inputs[i - 1];
                    const int yi = g.Y(l.inputRow[s][gi][i]);
                    g.Pen(kLine, 1);
                    // Values below kGateInputBase are condition numbers, the rest name another
                    // gate of the same block: kGateInputBase + 2 draws a line from the right edge
                    // of gate 2.
                    if (in.source < kGateInputBase) {
                        DrawInputCondition(canvas, m, d, l.gateColumn[s][gi], l.inputRow[s][gi][i], in, IsExpanded(d, s));
                    } else {
                        const int k = in.source - kGateInputBase;
                        // A gate number past the array is skipped, since gateColumn has no valid
                        // entry to read for it.
                        if (k < kLogikbausteine) g.Line(g.X(l.gateColumn[s][k]) + 2 * d.cellWidth, yi, xg - 2 * d.cellWidth, yi);
                    }
                    if (in.invert != 0) {
                        // The circle is 10 pixels wide and its right side touches the gate's left
                        // edge, sitting on the end of the input line.
                        const int xc = xg - 2 * d.cellWidth - 5;
                        canvas.Ellipse({xc - 5, yi - 5, xc + 5, yi + 5});
                    }
                }
            }
        }
        // Actions.
        const int ya = g.Y(l.actionRow[s]);
        char number[16];
        // The number is padded to five places with a blank behind it, so step 7 becomes four
        // blanks, 7 and a blank, and right alignment keeps the digits off the frame.
        std::snprintf(number, sizeof number, "%5d ", s);
        // The block ends one column right of the step line, exactly where DrawActionBox begins, so
        // the actions join it without a gap.
        g.Box({xs - 5 * d.cellWidth, ya - half, xs + d.cellWidth, ya + half}, kFillActionBlock, 1, step.mark, number, 2);
        for (int k = 1; k <= std::clamp<int>(step.actionCount, 0, kMaxAktionen); ++k) {
            // The entry after an action gives its lower edge, so the layout has to fill actionRows
            // up to actionCount + 1.
            DrawActionBox(canvas, p, m, d, s, k, sl, l.actionRows[s][k], l.actionRows[s][k + 1]);
        }
    }
    // Vertical jump lines.
    for (int s = 1; s <= steps; ++s) {
        const auto& blk = p.Logikblock(s);
        if (blk.condKind != kCondJumpToStep) continue;
        // A jump to step 0 is treated as one to step 1 in the range test.
        const int t = std::max<int>(blk.jumpStep, 1);
        if (std::max(s, t) < first || std::min(s, t) > last) continue;
        g.Pen(t > s ? kJumpForward : kJumpBackward, 2);
        const int xj = g.X(l.jumpColumn[s]);
        g.Line(xj, g.Y(l.StepRowOf(s)), xj, g.Y(l.jumpArrivalRow[s]));
    }
    // Branch markers.
    const int branchTextOffset = m.actionWidth + 5;
    // dir 1 points right and -1 left: the strokes run 6 pixels back from the tip, against the
    // direction.
    const auto arrow = [&](int x, int y, int dir) {
        g.Line(x, y, x - 6 * dir, y - 4);
        g.Line(x, y, x - 6 * dir, y + 4);
    };
    for (int b = 1; b <= p.UsedLastBranch(); ++b) {
        const auto& z = p.branches[b];
        char nr[4];
        std::snprintf(nr, sizeof nr, "%02d", b);
        // One byte carries two marks, the upper four bits for the branch's start and the lower
        // four for its end: 0x21 gives startMark 2 and endMark 1.
        const int startMark = z.colourMark >> 4;
        const int endMark = z.colourMark & 0x0f;
        if (z.branchStep >= first && z.branchStep <= last) {
            const int y = g.Y(l.branchForkRow[b]);
            // A transition box starts 5 columns left of its step line, so stepBoxWidth - 5 columns
            // to the right is its right edge, where the fork line leaves.
            const int x = g.X(l.branchColumn[b] + m.stepBoxWidth - 5);
            g.Text(x + 2 * d.cellWidth, y - d.textHeight,
                   "nein: zu " + GetStepLabelMarked(p, z.firstStep) + "(P-Zweig" + nr + ")");
            g.MarkPen(startMark);
            // The fork is not joined to the branch by a continuous line. It ends in an arrow at
            // jumpLaneBase, and the texts at both ends name the other side.
            const int xl = g.X(sl + m.jumpLaneBase);
            g.Line(x, y, xl, y);
            arrow(xl, y, 1);
            // Back to the plain pen, so that a marked connection does not thicken or colour the
            // lines drawn after it.
            g.Pen(kLine, 1);
            g.Text(xs + d.cellWidth, y + half, "ja");
        }
        if (z.continueStep >= first && z.continueStep <= last) {
            const int y = g.Y(l.branchJoinRow[b]);
            g.Text(xs + 2 * d.cellWidth, y - d.textHeight,
                   "von " + GetStepLabelMarked(p, z.lastStep) + "(P-Zweig" + nr + ")");
            g.MarkPen(endMark);
            // The join comes in from the same column where forks go out, but its arrow points left
            // at the step line.
            g.Line(g.X(sl + m.jumpLaneBase), y, xs, y);
            arrow(xs, y, -1);
            g.Pen(kLine, 1);
        }
        const int xb = g.X(l.branchColumn[b]);
        if (z.firstStep >= first && z.firstStep <= last) {
            // The branch's top: where it comes from.
            const int y = g.Y(l.branchTopRow[b]);
            // The text and its line start actionWidth + 5 columns left of the branch, so the arrow
            // reaches the branch line from the left.
            const int xt = g.X(l.branchColumn[b] - branchTextOffset);
            g.Text(xt, y - d.textHeight,
                   std::string("P-Zweig") + nr + " von " + GetStepLabelMarked(p, z.branchStep));
            g.MarkPen(startMark);
            g.Line(xt, y, xb, y);
            arrow(xb, y, 1);
            g.Pen(kLine, 1);
        }
        if (z.lastStep >= first && z.lastStep <= last) {
            // The branch's bottom: where it goes on.
            const int y = g.Y(l.branchBottomRow[b]);
            // The text names the step after continueStep, whereas the arrow at the join is drawn
            // with continueStep itself.
            const int xt = g.X(l.branchColumn[b] - branchTextOffset);
            g.Text(xt, y + 2, "zu " + GetStepLabelMarked(p, z.continueStep + 1));
            g.MarkPen(endMark);
            g.Line(xb, y, xt, y);
            arrow(xt, y, -1);
            g.Pen(kLine, 1);
        }
    }
    // Pen and brush go back to their defaults, so nothing chosen here carries over to the next
    // drawing on this canvas.
    canvas.SetPen(TPen{});
    canvas.SetBrush(TBrush{});
}

// Draws the whole process without a step range, placing each step on its own stepColumn so that
// branches stand side by side. Boxes are drawn with mark 0, so selections do not show here, and
// gates are reduced to one condition box.
void DrawFlowChartOverview(ICanvas& canvas, const Prozess& p, const TFlowChartMetrics& m,
                           const TAblaufLayoutRec& l, const TFlowDrawing& d) {
    Painter g{canvas, d};
    const int half = d.rowHeight / 2;
    const int cw = d.cellWidth;
    const int branches = p.UsedLastBranch();
    // Starts at 0 because branch 0 is the main line, which is drawn like the others.
    for (int b = 0; b <= branches; ++b) {
        g.Pen(kLine, 1);
        const int x = g.X(l.branchColumn[b]);
        g.Line(x, g.Y(l.branchTopRow[b]), x, g.Y(l.branchBottomRow[b]));
    }
    const int xm = g.X(l.branchColumn[0]);
    g.Box({xm - 5 * cw, g.Y(l.branchTopRow[0]) - half, xm + 5 * cw, g.Y(l.branchTopRow[0]) + half}, kFillStartEnd, 2,
          0, "Start");
    g.Box({xm - 10 * cw, g.Y(l.branchBottomRow[0]) - half, xm + 10 * cw, g.Y(l.branchBottomRow[0]) + half},
          kFillStartEnd, 2, 0, "Ende ");
    for (int s = 1; s <= p.UsedSteps(); ++s) {
        const auto& step = p.Schritt(s);
        const auto& blk = p.Logikblock(s);
        const int xs = g.X(l.stepColumn[s]);
        const int y = g.Y(l.actionRow[s]);
        // The transition box with the step label, the first statement below it.
        if (blk.waitBeforeStep != 0)
            g.Box({xs - 8 * cw, y - d.rowHeight - half, xs + 8 * cw, y - half}, kFillWait, 1, 0, FlowWaitText(blk, d), 0);
        // The transition is 16 columns wide and one row high; the statement box below shares its
        // lower edge and spans 22 columns.
        g.Box({xs - 8 * cw, y - half, xs + 8 * cw, y + half},
              blk.condKind == kCondWait ? kFillWait : (blk.condKind < kCondIgnored ? kFillStepCondition : kFillStepPlain),
              1, 0, GetStepLabelMarked(p, s));
        // Only the first action is named, and the dots are added even if it is the only one; a
        // step without actions shows just the dots.
        const std::string first = step.actionCount > 0 ? ActionText(d, step.actions[0].statementNr) + " .." : " ..";
        g.Box({xs - 11 * cw, y + half, xs + 11 * cw, y + d.rowHeight + half}, kFillAction, 1, 0,
              g.Fit(first, 22 * cw - 4), 0);
        if (blk.condKind < kCondIgnored) {
            const auto& g0 = blk.gates[0];
            // A single plain condition is shown by its text. Several inputs, or one fed by another
            // gate, do not fit in one box and become "Bedingung".
            const bool single = g0.inputCount == 1 && g0.inputs[0].source < kGateInputBase;
            const std::string text = single ? ConditionText(d, g0.inputs[0].source) : "Bedingung";
            const int right = xs - 10 * cw;
            const int left = right - m.conditionWidth * cw;
            g.Box({left, y - half + 2, right, y + half - 2}, kFillCondition, 1, 0, g.Fit(text, right - left - 4), 0);
            g.Pen(kLine, 1);
            g.Line(right, y, xs - 8 * cw, y);
        }
        if (blk.condKind == kCondJumpToStep) {
            const int t = blk.jumpStep;
            g.Pen(t > s ? kJumpForward : kJumpBackward, 2);
            const int xj = xs + (l.jumpColumn[s] - m.jumpLaneBase + 8) * cw;
            g.Line(xs + 8 * cw, y, xj, y);
            g.Text(xj + cw, y - d.textHeight, "zu " + GetStepLabelMarked(p, t));
            // A target outside the used steps has no row in the layout, so the jump stays a
            // horizontal line with its text.
            if (t >= 1 && t <= p.UsedSteps()) {
                // The vertical line ends level with the top edge of the target's transition box.
                const int ya = g.Y(l.actionRow[t]) - half;
                g.Line(xj, y, xj, ya);
                g.Text(xj + cw, ya - d.textHeight, "von " + GetStepLabelMarked(p, s));
            }
        }
    }
    for (int b = 1; b <= branches; ++b) {
        const auto& z = p.branches[b];
        const int xb = g.X(l.branchColumn[b]);
        g.Pen(kLine, 1);
        // The step number serves as an index into stepColumn, so a branch without a valid start
        // gets no connection; the end below is tested separately.
        if (z.branchStep >= 1 && z.branchStep <= p.UsedSteps()) {
            const int y = g.Y(l.branchTopRow[b]);
            g.Line(g.X(l.stepColumn[z.branchStep]), y, xb, y);
            g.Text(xb + cw, y - d.textHeight, "zu " + GetStepLabelMarked(p, z.firstStep));
        }
        if (z.continueStep >= 1 && z.continueStep <= p.UsedSteps()) {
            const int y = g.Y(l.branchBottomRow[b]);
            // Runs from the foot of the branch across to the column of the step it joins.
            g.Line(xb, y, g.X(l.stepColumn[z.continueStep]), y);
            g.Text(xb + cw, y, "von " + GetStepLabelMarked(p, z.lastStep));
        }
    }
    canvas.SetPen(TPen{});
    canvas.SetBrush(TBrush{});
}

}  // namespace valdoran
