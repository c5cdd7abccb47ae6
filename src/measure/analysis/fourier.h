#pragma once
// The Fourier analysis of value columns: a direct real transform that
// folds its input twice by symmetry and sums the rest over a sine table
// (exact for lengths that are multiples of 4), the amplitude spectrum, the
// spectrum of a measurement file's column and the spectrum file, and the
// sine generator.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/numbers/real6.h"

namespace valdoran {

inline constexpr std::uint16_t kFourierMaxLength = 10000;
// The error a spectrum file of fewer than 4 rows gives.
inline constexpr const char* kFourierTooFewRows =
    "Fourieranalyse: mindestens 4 Datensätze nötig!";

// N values x[0..N−1] (N at most 10000, used down to a multiple of 4; x gets
// room for N+1 values and is changed). Afterwards N is half the transform
// length h and a[0..h], b[0..h] hold the trigonometric coefficients:
// a[0] = (1/L) Σ x[j], a[h] = (1/L) Σ (−1)^j x[j], for 0 < k < h
// a[k] = (2/L) Σ x[j]·cos(2πjk/L) and b[k] = (2/L) Σ x[j]·sin(2πjk/L),
// L the transform length. a and b hold 10001 values. Fewer than 4 values
// give h = 0 and a[0] = b[0] = 0.
void FourierTransform(std::uint16_t& n, std::vector<TReal6>& x, std::vector<TReal6>& a,
                      std::vector<TReal6>& b);
// The transform, then amp[k] = √(a[k]² + b[k]²) for k = 0..h.
void AmplitudeSpectrum(std::uint16_t& n, std::vector<TReal6>& x, std::vector<TReal6>& amp);
// y[d] = sin(f · 2π/N · d) for d = 0..N.
void SineArray(std::uint16_t n, std::vector<TReal6>& y, Extended f);

// The amplitude spectrum of value column `column` of the named file: its
// column count n, row count and half transform length h. False when the
// header or the column cannot be read.
bool ColumnSpectrum(int column, const std::string& name, std::vector<TReal6>& amp,
                    std::int32_t& rowCount, std::uint16_t& h, int& n);
// Fills value column `column` with SineArray(rows, f).
bool FillSineColumn(int column, const std::string& name, Extended f);
// The spectrum file of a measurement file: its name without the extension
// + "FFT.SDT", the spectrum of every value column over the frequency
// indices 0..h−1 (time kind 2, interval 1.0, columns named "FFT " + name).
// False when the source's header cannot be read, and with an error and
// nothing written when it has fewer than 4 rows; the target's name.
bool MakeSpectrumFile(const std::string& source, std::string& target);

}  // namespace valdoran
