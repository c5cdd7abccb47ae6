/*
 * Computes spectra of value columns and writes them to measurement files. FourierTransform does
 * the numeric work and AmplitudeSpectrum reduces its two coefficient arrays to magnitudes;
 * ColumnSpectrum feeds it from a file column, and MakeSpectrumFile repeats that for each value
 * column over a copy of the source. The count passed by reference changes meaning on the way: it
 * goes in as the number of values and comes back as half the transform length. SineArray and
 * FillSineColumn produce test-like sine data independently of the transform.
 */
#include "measure/analysis/fourier.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "measure/files/measurement_file.h"

namespace valdoran {

namespace {

constexpr std::size_t kValues = kMessdateiMaxWerte;

Extended At(const std::vector<TReal6>& v, std::size_t i) {
    return i < v.size() ? v[i].ToExtended() : 0;
}

// One pair of sums: cosines of p over even and odd indices, sines of q.
struct Sums {
    Extended ce = 0, co = 0, se = 0, so = 0;
};

Sums Fold(const std::vector<Extended>& p, const std::vector<Extended>& q,
          const std::vector<Extended>& table, std::size_t f, std::size_t quarter, std::size_t len) {
    Sums s;
    for (std::size_t i = 0; i <= quarter; ++i) {
        // A sine shifted by a quarter period is the cosine, so one table serves both: with len 8,
        // f 1 and i 1, entry 3 is sin 135°, which equals cos 45°. The even and odd indices are
        // summed apart because the terms for frequency h - f differ from those for f only in sign
        // by parity, so one pass serves two frequencies.
        const Extended c = p[i] * table[(quarter + f * i) % len];
        const Extended si = q[i] * table[(f * i) % len];
        if (i % 2 == 0) {
            s.ce += c;
            s.se += si;
        } else {
            s.co += c;
            s.so += si;
        }
    }
    return s;
}

}  // namespace

void FourierTransform(std::uint16_t& n, std::vector<TReal6>& x, std::vector<TReal6>& a,
                      std::vector<TReal6>& b) {
    // Cuts to a multiple of 4, as both foldings need: 10 values are used as 8.
    const std::size_t len = std::min<std::size_t>(n, kFourierMaxLength) / 4 * 4;
    a.assign(kValues, TReal6{});
    b.assign(kValues, TReal6{});
    if (len == 0) {
        n = 0;
        return;
    }
    const std::size_t h = len / 2;
    const std::size_t q = len / 4;
    if (x.size() < len + 1) x.resize(len + 1);

    std::vector<Extended> table(len + 1);
    // Computes only the first quarter of the sine and mirrors it into the other three, which makes
    // the table exactly symmetric.
    for (std::size_t c = 0; c <= q; ++c) {
        const Extended s = std::sin(c * 2 * std::numbers::pi_v<Extended> / len);
        table[c] = s;
        table[h - c] = s;
        table[h + c] = -s;
        table[len - c] = -s;
    }
    // Indices 0 and h have no partner in the first folding. Halving x[0] and repeating it at
    // x[len], and halving x[h], which pairs with itself, makes each count once in the sums. The
    // caller's x is changed by this.
    x[0] = TReal6::From(At(x, 0) / 2);
    x[len] = x[0];
    x[h] = TReal6::From(At(x, h) / 2);

    std::vector<Extended> sum(h + 1), diff(h + 1);
    for (std::size_t k = 0; k <= h; ++k) {
        sum[k] = At(x, k) + At(x, len - k);
        diff[k] = At(x, k) - At(x, len - k);
    }
    // The middle entry pairs with itself in the second folding, so it is halved for the same
    // reason.
    sum[q] /= 2;
    diff[q] /= 2;
    std::vector<Extended> sa(q + 1), sb(q + 1), dc(q + 1), de(q + 1);
    for (std::size_t k = 0; k <= q; ++k) {
        sa[k] = sum[k] + sum[h - k];
        sb[k] = sum[k] - sum[h - k];
        dc[k] = diff[k] + diff[h - k];
        de[k] = diff[k] - diff[h - k];
    }

    Extended even = 0, odd = 0;
    // For the values 1, 2, 3, 4 the folded sums are 4 (even) and 6 (odd), so a[0] = 10 / 4 = 2.5,
    // the mean, and a[h] = -2 / 4 = -0.5.
    for (std::size_t k = 0; k <= q; ++k) (k % 2 == 0 ? even : odd) += sa[k];
    a[0] = TReal6::From((even + odd) / len);
    a[h] = TReal6::From((even - odd) / len);
    for (std::size_t f = 1; f <= q; ++f) {
        const bool oddF = f % 2 == 1;
        // Mirroring k to h - k keeps the cosine for even f and negates it for odd f; the sine
        // behaves the other way round. Hence odd f takes the differences for the cosine and the
        // sums for the sine.
        const Sums s = Fold(oddF ? sb : sa, oddF ? dc : de, table, f, q, len);
        a[f] = TReal6::From((s.ce + s.co) / h);
        // At f = q both writes hit the same index with equal values, since co and se are zero
        // there.
        a[h - f] = TReal6::From((s.ce - s.co) / h);
        b[f] = TReal6::From((s.se + s.so) / h);
        b[h - f] = TReal6::From((s.so - s.se) / h);
    }
    n = static_cast<std::uint16_t>(h);
}

void AmplitudeSpectrum(std::uint16_t& n, std::vector<TReal6>& x, std::vector<TReal6>& amp) {
    std::vector<TReal6> b;
    FourierTransform(n, x, amp, b);
    // Runs up to and including n, which is now h. Entry 0 becomes the absolute value of the mean,
    // so its sign is lost.
    for (std::size_t k = 0; k <= n; ++k)
        amp[k] = TReal6::From(std::hypot(amp[k].ToExtended(), b[k].ToExtended()));
}

void SineArray(std::uint16_t n, std::vector<TReal6>& y, Extended f) {
    y.assign(static_cast<std::size_t>(n) + 1, TReal6{});
    if (n == 0) return;
    const Extended step = f * 2 * std::numbers::pi_v<Extended> / n;
    // f is the number of periods over n steps: n = 4 and f = 1 give 0, 1, 0, -1, 0. The end point
    // d = n is included, so there are n + 1 values.
    for (std::size_t d = 0; d <= n; ++d) y[d] = TReal6::From(std::sin(step * d));
}

bool ColumnSpectrum(int column, const std::string& name, std::vector<TReal6>& amp,
                    std::int32_t& rowCount, std::uint16_t& h, int& n) {
    TMessdateiHeaderRec header{};
    if (!ReadMessdateiHeader(name, header, rowCount)) return false;
    n = header.spaltenzahl;
    TMessdateiFile file;
    std::vector<TReal6> values;
    std::int32_t count = 0;
    const bool ok =
        OpenMessdatei(name, n, file, count) && ReadMessdateiSpalte(n, column, values, count, file);
    file.Close();
    if (!ok) return false;
    // Only the first 10000 rows are analysed: 25000 rows go in as 10000 and h comes back as 5000,
    // while rowCount keeps the full number.
    h = static_cast<std::uint16_t>(std::clamp<std::int32_t>(rowCount, 0, kFourierMaxLength));
    AmplitudeSpectrum(h, values, amp);
    return true;
}

bool FillSineColumn(int column, const std::string& name, Extended f) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!ReadMessdateiHeader(name, header, rows) || rows <= 0) return false;
    std::vector<TReal6> y;
    SineArray(static_cast<std::uint16_t>(std::min<std::int32_t>(rows, 65535)), y, f);
    TMessdateiFile file;
    std::int32_t count = 0;
    const bool ok = OpenMessdatei(name, header.spaltenzahl, file, count) &&
                    WriteMessdateiSpalte(header.spaltenzahl, column, y, count, file);
    // Close comes first in the condition so that the file is closed even after a failed write.
    return file.Close() && ok;
}

bool MakeSpectrumFile(const std::string& source, std::string& target) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!ReadMessdateiHeader(source, header, rows)) return false;
    // Below 4 values the transform has no length: refused, nothing written.
    if (rows < 4) {
        ShowError(nullptr, Cp1252(kFourierTooFewRows));
        return false;
    }
    const int n = header.spaltenzahl;
    target = StripFileExt(source) + "FFT" + ".SDT";
    // The copy supplies a file with the right columns; the spectra then overwrite its values and
    // the surplus rows are cut off afterwards.
    if (!CopyMessdatei(source, target)) return false;

    std::uint16_t h = 0;
    TMessdateiFile file;
    std::int32_t count = 0;
    if (!OpenMessdatei(target, n, file, count)) return false;
    bool ok = true;
    for (int c = 1; c <= n; ++c) {
        std::vector<TReal6> amp;
        std::int32_t columnRows = 0;
        int columns = 0;
        if (!ColumnSpectrum(c, source, amp, columnRows, h, columns)) continue;
        // Drops the entry at index h, so the file gets the frequencies 0 to h - 1.
        amp.resize(h);
        // The write stands before ok, so one failed column does not keep the later ones from being
        // written. The same order is used below.
        ok = WriteMessdateiSpalte(n, c, amp, count, file) && ok;
    }
    file.Close();

    header.zeitart = kZeitSpektrum;
    header.wertzahl = h;
    for (int c = 0; c < n && c < kMessdateiMaxSpalten; ++c) {
        // Names are indexed from 0 but formats from 1, because format 0 belongs to the index
        // column. The prefixed name is cut to 20 characters.
        header.namen[c] = ClipText("FFT " + header.namen[c].str(), 20);
        header.formate[c + 1] = 1;
    }
    header.intervall = TReal6::From(1.0L);
    ok = WriteMessdateiHeader(target, header) && CutMessdatei(target, n, h) && ok;

    std::vector<TReal6> index(h);
    for (std::size_t r = 0; r < h; ++r) index[r] = TReal6::From(static_cast<Extended>(r));
    // Reopens the file once it has been cut and puts the frequency index into column 0.
    ok = OpenMessdatei(target, n, file, count) && WriteMessdateiSpalte(n, 0, index, count, file) &&
         ok;
    return file.Close() && ok;
}

}  // namespace valdoran
