#pragma once
// Polynomials and rational functions of 6-byte reals, the 8 × 8 matrix
// routines and the fit of a rational function y = P(x)/Q(x) through
// sample points of a curve: one linear equation per point, solved by
// Gauss-Jordan elimination with full pivoting.
//
// Hook (RationalFitMessage): the fit's messages (the pivot steps, the
// function found, the values at the sample points, a singular system); by
// default the information box of the message service.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/files/records.h"
#include "foundation/numbers/real6.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN
// Coefficients c0..c8; those above the degree are ignored.
struct VALDORAN_PACKED TPolynom {
    TReal6 c[9];
    std::uint16_t degree = 0;
};
struct VALDORAN_PACKED TRationaleFunktion {
    TPolynom numerator;
    TPolynom denominator;
};
VALDORAN_PACKED_END
static_assert(sizeof(TPolynom) == 56);
static_assert(offsetof(TPolynom, degree) == 54);
static_assert(sizeof(TRationaleFunktion) == 112);
static_assert(offsetof(TRationaleFunktion, denominator) == 56);

inline constexpr int kMatrixSize = 8;
using TMatrixVector = std::array<TReal6, kMatrixSize>;
using TMatrix = std::array<TMatrixVector, kMatrixSize>;  // row by row, 48 bytes a row
static_assert(sizeof(TMatrix) == 384);

// The constants of the numeric unit.
extern const TPolynom ZeroPolynom;  // all 0, degree 0
extern const TPolynom OnePolynom;   // c0 = 1, degree 0
extern const TRationaleFunktion ZeroRational;  // 0/1
extern const TRationaleFunktion OneRational;   // 1/1
extern const Extended Ln10;
extern const Extended DbPerLn10;  // 20 / ln 10

bool PolynomEqual(const TPolynom& a, const TPolynom& b);
// Horner over c(degree) .. c0.
Extended PolynomValue(const TPolynom& p, Extended x);
// P(x)/Q(x); 0 where Q(x) = 0.
Extended RationalValue(const TRationaleFunktion& r, Extended x);
// " 0 ", " 1 " or " ( " numerator terms ")/( " denominator terms " )"; the
// variable at most 10 characters, coefficients in the default number format.
void RationalText(std::string_view variable, const TRationaleFunktion& r, std::string& text);

void ClearVector(TMatrixVector& v);
// out[i] := Σ_j M[i][j]·v[j], i < rows, j < columns.
void MatrixTimesVector(int rows, int columns, const TMatrix& m, TMatrixVector& out, const TMatrixVector& v);

// The leading n × n part of m (n ≤ 8) replaced by its inverse. A pivot
// below the threshold makes the system singular: rank is the number of
// steps done, det 0 and m is left as far as the elimination came. det is
// the product of the pivots while its magnitude stays below 1e9. With
// trace each step is reported through RationalFitMessage.
void GaussJordanInvert(bool trace, int n, TMatrix& m, Extended& det, bool& singular, int& rank,
                       Extended threshold);

// The fit of numCount numerator and denCount denominator coefficients (each
// 1..4) through m = numCount + denCount − 1 sample points of the curve Y
// over X: point v (1..m) is index round((last div m) · v). ok false, with
// the rank message and r unchanged, for a singular system or counts out of
// range; otherwise r is the function found.
void FitRationalFunction(int numCount, int denCount, int last, bool& ok, TRationaleFunktion& r,
                         const TReal6* Y, const TReal6* X);

extern std::function<void(std::string_view text)> RationalFitMessage;

}  // namespace valdoran
