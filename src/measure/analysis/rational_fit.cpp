/*
 * Fits a quotient of two polynomials to sampled points by solving a linear system.
 * FitRationalFunction sets up one equation per chosen sample, GaussJordanInvert inverts the matrix
 * in place, and MatrixTimesVector turns the right-hand sides into coefficients. Progress and
 * results go out as text through the replaceable RationalFitMessage. The polynomial helpers
 * evaluate, compare and print such quotients, with coefficients stored from the constant term
 * upwards.
 */
#include "measure/analysis/rational_fit.h"

#include <algorithm>
#include <cmath>

#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/short_string.h"

namespace valdoran {

namespace {

TPolynom MakeOne() {
    TPolynom p;
    p.c[0] = TReal6::From(1);
    return p;
}

Extended Get(const TReal6& r) { return r.ToExtended(); }

void Report(std::string_view text) {
    // An empty hook silences the output without affecting the calculation.
    if (RationalFitMessage) RationalFitMessage(text);
}

std::string Terms(std::string_view variable, const TPolynom& p) {
    std::string text;
    // Tracked separately from i because zero coefficients are skipped, so the first printed term
    // need not be the constant. If all are zero, the text stays empty.
    bool first = true;
    for (int i = 0; i <= std::min<int>(p.degree, 8); ++i) {
        const Extended c = Get(p.c[std::size_t(i)]);
        if (c == 0) continue;
        text += first ? " " : "+";
        first = false;
        text += RealToStrDefault(c);
        if (i > 0) text += "*" + std::string(variable) + "^" + std::to_string(i);
    }
    return text;
}

}  // namespace

const TPolynom ZeroPolynom{};
// Must stand before the rational constants: objects in one source file are initialized from top to
// bottom, and those below copy this one.
const TPolynom OnePolynom = MakeOne();
const TRationaleFunktion ZeroRational{ZeroPolynom, OnePolynom};
const TRationaleFunktion OneRational{OnePolynom, OnePolynom};
const Extended Ln10 = std::log(Extended(10));
const Extended DbPerLn10 = 20 / std::log(Extended(10));

std::function<void(std::string_view)> RationalFitMessage = [](std::string_view text) { InfoMessageBox(text); };

bool PolynomEqual(const TPolynom& a, const TPolynom& b) {
    // Compares the stored form, not the mathematical value: 1 with degree 0 and 1 + 0*x with
    // degree 1 count as different.
    if (a.degree != b.degree) return false;
    for (int i = 0; i <= std::min<int>(a.degree, 8); ++i)
        if (!(a.c[std::size_t(i)] == b.c[std::size_t(i)])) return false;
    return true;
}

Extended PolynomValue(const TPolynom& p, Extended x) {
    const int d = std::min<int>(p.degree, 8);
    Extended v = Get(p.c[std::size_t(d)]);
    // Horner's scheme from the highest coefficient down: 1 + 2x + 3x² at x = 2 runs 3, then 3 * 2
    // + 2 = 8, then 8 * 2 + 1 = 17.
    for (int i = d - 1; i >= 0; --i) v = v * x + Get(p.c[std::size_t(i)]);
    return v;
}

Extended RationalValue(const TRationaleFunktion& r, Extended x) {
    const Extended q = PolynomValue(r.denominator, x);
    // A pole yields 0, which a caller cannot tell from a real zero of the function.
    return q == 0 ? 0 : PolynomValue(r.numerator, x) / q;
}

void RationalText(std::string_view variable, const TRationaleFunktion& r, std::string& text) {
    const std::string v(variable.substr(0, 10));
    if (PolynomEqual(r.numerator, ZeroPolynom)) text = " 0 ";
    else if (PolynomEqual(r.numerator, r.denominator)) text = " 1 ";
    else text = " ( " + Terms(v, r.numerator) + ")/( " + Terms(v, r.denominator) + " )";
    text = ClipText(text, 255);
}

void ClearVector(TMatrixVector& v) {
    v.fill(TReal6{});
}

// The result is stored while v is still being read, so out and v must be different vectors.
// Entries of out beyond rows keep their old values.
void MatrixTimesVector(int rows, int columns, const TMatrix& m, TMatrixVector& out, const TMatrixVector& v) {
    rows = std::clamp(rows, 0, kMatrixSize);
    columns = std::clamp(columns, 0, kMatrixSize);
    for (int i = 0; i < rows; ++i) {
        Extended sum = 0;
        for (int j = 0; j < columns; ++j) sum += Get(m[std::size_t(i)][std::size_t(j)]) * Get(v[std::size_t(j)]);
        out[std::size_t(i)] = TReal6::From(sum);
    }
}

// Gauss-Jordan inversion in place with full pivoting: each step takes the largest remaining entry
// in the unused rows and columns, and the column freed by the elimination stores part of the
// inverse. Rows and columns are not swapped on the way; pivotColumn records the pairing, and the
// end of the method puts them in order. When singular is set, m is left half reduced and must not
// be used as an inverse.
void GaussJordanInvert(bool trace, int n, TMatrix& m, Extended& det, bool& singular, int& rank,
                       Extended threshold) {
    n = std::clamp(n, 0, kMatrixSize);
    det = 1;
    singular = false;
    rank = n;
    std::array<bool, kMatrixSize> rowUsed{}, columnUsed{};
    std::array<int, kMatrixSize> pivotColumn{};
    const auto at = [&m](int r, int c) -> TReal6& { return m[std::size_t(r)][std::size_t(c)]; };
    for (int s = 1; s <= n; ++s) {
        // Starts below zero so that a remainder of nothing but zeros still selects an unused
        // position.
        Extended maximum = -1;
        int pr = 0, pc = 0;
        for (int r = 0; r < n; ++r) {
            if (rowUsed[std::size_t(r)]) continue;
            for (int c = 0; c < n; ++c) {
                if (columnUsed[std::size_t(c)]) continue;
                const Extended a = std::fabs(Get(at(r, c)));
                if (a > maximum) {
                    maximum = a;
                    pr = r;
                    pc = c;
                }
            }
        }
        if (maximum < threshold && !singular) {
            singular = true;
            // The number of pivots accepted so far: a failure in step 3 gives rank 2. The
            // remaining steps only search and trace, without changing m.
            rank = s - 1;
            det = 0;
        }
        if (trace)
            Report("Schritt:" + std::to_string(s) + " Spalte:" + std::to_string(pc + 1) + " Zeile:" +
                   std::to_string(pr + 1) + " Max:" + RealToStrDefault(std::max<Extended>(maximum, 0)));
        if (singular) continue;
        rowUsed[std::size_t(pr)] = columnUsed[std::size_t(pc)] = true;
        pivotColumn[std::size_t(pr)] = pc;
        const Extended pivot = Get(at(pr, pc));
        // The pivot column is left out, because its old entries are still needed as factors for
        // the other rows.
        for (int c = 0; c < n; ++c)
            if (c != pc) at(pr, c) = TReal6::From(Get(at(pr, c)) / pivot);
        // Once the magnitude has reached 1e9, further pivots are left out, so det is then no
        // longer the full product.
        if (std::fabs(det) < 1e9) det *= pivot;
        const Extended reciprocal = 1 / pivot;
        at(pr, pc) = TReal6::From(reciprocal);
        for (int r = 0; r < n; ++r) {
            if (r == pr) continue;
            // Must be read before the entry is replaced below. The other columns use the pivot row
            // already divided by the pivot.
            const Extended f = Get(at(r, pc));
            for (int c = 0; c < n; ++c)
                if (c != pc) at(r, c) = TReal6::From(Get(at(r, c)) - f * Get(at(pr, c)));
            at(r, pc) = TReal6::From(-f * reciprocal);
        }
    }
    if (trace) Report("t2");
    if (singular) return;
    // Row r now stands for unknown pivotColumn[r] and column pivotColumn[j]
    // for right-hand side j: rows into their natural order, then columns.
    TMatrix rows = m;
    // For the matrix (0 2; 4 0) the steps leave (0 0.5; 0.25 0), with pivot columns 1 for row 0
    // and 0 for row 1. Ordering the rows gives (0.25 0; 0 0.5), and ordering the columns gives the
    // inverse (0 0.25; 0.5 0).
    for (int r = 0; r < n; ++r) rows[std::size_t(pivotColumn[std::size_t(r)])] = m[std::size_t(r)];
    if (trace) Report("t3");
    TMatrix inverse = rows;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            inverse[std::size_t(i)][std::size_t(j)] = rows[std::size_t(i)][std::size_t(pivotColumn[std::size_t(j)])];
    if (trace) Report("t4");
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) at(i, j) = inverse[std::size_t(i)][std::size_t(j)];
    if (trace) Report("t5");
}

// p and q are the numbers of coefficients, 1 to 4 each, not the degrees. On failure ok is false
// and r keeps its old value.
void FitRationalFunction(int p, int q, int last, bool& ok, TRationaleFunktion& r, const TReal6* Y,
                         const TReal6* X) {
    ok = false;
    if (p < 1 || p > 4 || q < 1 || q > 4 || !X || !Y) return;
    // The denominator's constant term is fixed at 1, which leaves p + q - 1 unknowns and needs as
    // many samples: p = q = 2 gives 3.
    const int m = p + q - 1;
    // Whole-number division spreads the samples evenly: last = 10 and m = 3 give a step of 3 and
    // the indices 3, 6 and 9. With last below m the step is 0 and the same sample fills each
    // equation. X and Y must be readable up to index last.
    const int step = last / m;
    TMatrix matrix{};
    TMatrixVector right{};
    std::array<Extended, kMatrixSize + 1> xs{}, ys{};
    try {
        for (int v = 1; v <= m; ++v) {
            const int index = int(std::lround(Extended(step) * v));
            const Extended x = Get(X[index]), y = Get(Y[index]);
            xs[std::size_t(v)] = x;
            ys[std::size_t(v)] = y;
            // Powers up to those the denominator needs too, so that q > p
            // reads no entry beyond the list.
            std::array<Extended, kMatrixSize> power{};
            power[0] = 1;
            for (int k = 1; k < std::max(p, q); ++k) power[std::size_t(k)] = power[std::size_t(k - 1)] * x;
            TMatrixVector& row = matrix[std::size_t(v - 1)];
            for (int k = 0; k < p; ++k) row[std::size_t(k)] = TReal6::From(power[std::size_t(k)]);
            // Multiplying y = P(x) / Q(x) by Q makes it linear: a0 + a1*x - b1*x*y = y. With p = q
            // = 2, the sample x = 2, y = 3 gives the row 1, 2, -6 and the right side 3.
            for (int j = 1; j < q; ++j) row[std::size_t(p - 1 + j)] = TReal6::From(-y * power[std::size_t(j)]);
            right[std::size_t(v - 1)] = TReal6::From(y);
        }
        Extended det = 0;
        bool singular = false;
        int rank = 0;
        // Tracing is on, so each elimination step is reported. A largest remaining entry below
        // 1e-6 counts as singular; this limit is absolute and not scaled to the data.
        GaussJordanInvert(true, m, matrix, det, singular, rank, 1e-6L);
        if (singular) {
            Report("Analyse erfolglos, Rang :" + std::to_string(rank));
            return;
        }
        TMatrixVector solution{};
        MatrixTimesVector(m, m, matrix, solution, right);
        TRationaleFunktion found;
        found.numerator.degree = std::uint16_t(p - 1);
        for (int k = 0; k < p; ++k) found.numerator.c[std::size_t(k)] = solution[std::size_t(k)];
        found.denominator.degree = std::uint16_t(q - 1);
        found.denominator.c[0] = TReal6::From(1);
        // The solution holds the p numerator coefficients first, then the denominator's from x^1
        // on, in the column order of the matrix.
        for (int j = 1; j < q; ++j) found.denominator.c[std::size_t(j)] = solution[std::size_t(p - 1 + j)];
        r = found;
    } catch (const Real6Overflow&) {
        // A number too large for the 6-byte format ends the fit; the rank is reported as 0 because
        // none is available here.
        Report("Analyse erfolglos, Rang :0");
        return;
    }
    ok = true;
    std::string text;
    RationalText("x", r, text);
    Report("berechnete Funktion:" + text);
    // Shows the fitted value Z beside the Y of each sample used, so a poor solution can be seen.
    for (int v = 1; v <= m; ++v)
        Report("X=" + RealToStrDefault(xs[std::size_t(v)]) + " Y=" + RealToStrDefault(ys[std::size_t(v)]) +
               " Z=" + RealToStrDefault(RationalValue(r, xs[std::size_t(v)])) + "\n");
}

}  // namespace valdoran
