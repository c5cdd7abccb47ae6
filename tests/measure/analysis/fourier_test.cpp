// The Fourier transform against the trigonometric sums it stands for, the
// amplitude of a sine at its frequency, short inputs, and the spectrum file
// of a measurement file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "measure/analysis/fourier.h"
#include "measure/support/measurement_file_fixture.h"

namespace valdoran {
namespace {

using testing_support::Rows;

// Expected coefficients come from Direct, a plain double sum, and are compared index by index with
// what FourierTransform returns. In those comparisons the inputs are read back from their 6-byte
// form first, so both sides work on the same rounded numbers. The count argument goes in as the
// number of values and comes back as the highest coefficient index, which is why result loops run
// up to and including n. The file tests build a small measurement file through the fixture,
// transform it or fill a column in it, and check the rows read back.
constexpr Extended kPi = std::numbers::pi_v<Extended>;

std::vector<TReal6> Reals(const std::vector<Extended>& values) {
    std::vector<TReal6> v;
    for (Extended x : values) v.push_back(TReal6::From(x));
    return v;
}

// The coefficients by their definition over the first len values.
void Direct(const std::vector<Extended>& x, std::size_t len, std::vector<Extended>& a,
            std::vector<Extended>& b) {
    // Index h is the highest frequency len values can show, so both arrays need h + 1 entries: 8
    // values give indices 0 to 4.
    const std::size_t h = len / 2;
    a.assign(h + 1, 0);
    b.assign(h + 1, 0);
    for (std::size_t k = 0; k <= h; ++k) {
        // The first and last index carry half the weight of the others. With len = 8 the factor is
        // 1/8 for k = 0 and k = 4 and 2/8 between, so a constant 1 gives a[0] = 1 and a
        // full-period cosine of height 1 gives a[k] = 1.
        const Extended w = k == 0 || k == h ? Extended(1) / len : Extended(2) / len;
        for (std::size_t j = 0; j < len; ++j) {
            // The product starts with kPi, so the division by len is done in Extended and not in
            // integers.
            a[k] += w * x[j] * std::cos(2 * kPi * j * k / len);
            // At k = 0 and k = h the sine is zero for every j; skipping them keeps b at exactly 0
            // instead of rounding noise.
            if (k != 0 && k != h) b[k] += w * x[j] * std::sin(2 * kPi * j * k / len);
        }
    }
}

TEST(Fourier, TheTransformGivesTheTrigonometricCoefficients) {
    // 10 is the one count here that is not a multiple of 4; it covers the cut to a shorter length.
    for (std::size_t count : {4u, 8u, 10u, 12u, 16u, 20u, 100u, 1000u}) {
        std::vector<Extended> x(count);
        for (std::size_t j = 0; j < count; ++j)
            x[j] = std::sin(0.37L * j * j) * 5 + std::cos(1.3L * j) + 0.25L * (j % 3);
        std::vector<TReal6> xs = Reals(x), a, b;
        // Reading the rounded values back keeps the 6-byte rounding of the input out of the
        // comparison.
        for (std::size_t j = 0; j < count; ++j) x[j] = xs[j].ToExtended();
        std::uint16_t n = static_cast<std::uint16_t>(count);
        FourierTransform(n, xs, a, b);
        // The transform uses the largest multiple of 4 that fits: 10 values are taken as 8, and n
        // comes back as 4.
        const std::size_t len = count / 4 * 4;
        ASSERT_EQ(n, len / 2) << count;
        std::vector<Extended> da, db;
        Direct(x, len, da, db);
        for (std::size_t k = 0; k <= n; ++k) {
            EXPECT_NEAR(static_cast<double>(a[k].ToExtended()), static_cast<double>(da[k]), 1e-9)
                << count << " a" << k;
            EXPECT_NEAR(static_cast<double>(b[k].ToExtended()), static_cast<double>(db[k]), 1e-9)
                << count << " b" << k;
        }
    }
}

TEST(Fourier, RandomValuesAgreeWithTheDirectSumsInLongDouble) {
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (std::size_t count : {4u, 36u, 101u, 512u, 2000u}) {
        std::vector<Extended> x(count);
        std::vector<TReal6> xs(count), a, b;
        for (std::size_t j = 0; j < count; ++j) {
            xs[j] = TReal6::From(value(random));
            x[j] = xs[j].ToExtended();
        }
        std::uint16_t n = static_cast<std::uint16_t>(count);
        FourierTransform(n, xs, a, b);
        std::vector<Extended> da, db;
        Direct(x, count / 4 * 4, da, db);
        // da has one entry per index from 0, so this checks n and also keeps the loop below inside
        // da and db.
        ASSERT_EQ(n + 1u, da.size()) << count;
        for (std::size_t k = 0; k <= n; ++k) {
            // 6-byte reals keep about 11 digits of values up to 1000.
            EXPECT_NEAR(static_cast<double>(a[k].ToExtended()), static_cast<double>(da[k]), 1e-6)
                << count << " a" << k;
            EXPECT_NEAR(static_cast<double>(b[k].ToExtended()), static_cast<double>(db[k]), 1e-6)
                << count << " b" << k;
        }
    }
}

TEST(Fourier, KnownSignals) {
    // amplitude lists the expected values for index 0 to n, so its length also states the n that
    // must come back. In the ten-value case the two sevens are dropped, and the eight values left
    // hold two periods, hence the 1 at index 2.
    struct Case {
        const char* what;
        std::vector<Extended> x;
        std::vector<Extended> amplitude;
    } cases[] = {
        {"constant", {1, 1, 1, 1}, {1, 0, 0}},
        {"cosine", {1, 0, -1, 0}, {0, 1, 0}},
        {"ten values as eight", {0, 1, 0, -1, 0, 1, 0, -1, 7, 7}, {0, 0, 1, 0, 0}},
        {"too short", {3, 3, 3}, {0}},
        {"one value", {3}, {0}},
        {"none", {}, {0}},
    };
    for (const Case& c : cases) {
        std::vector<TReal6> x = Reals(c.x), amp;
        std::uint16_t n = static_cast<std::uint16_t>(c.x.size());
        AmplitudeSpectrum(n, x, amp);
        // With fewer than four values n comes back as 0 and amp still holds one entry, a zero,
        // even for an empty input.
        ASSERT_EQ(n + 1u, c.amplitude.size()) << c.what;
        for (std::size_t k = 0; k <= n; ++k)
            EXPECT_NEAR(static_cast<double>(amp[k].ToExtended()),
                        static_cast<double>(c.amplitude[k]), 1e-9)
                << c.what << " " << k;
    }
}

TEST(Fourier, ASinePeaksAtItsFrequency) {
    std::vector<TReal6> y;
    // A count of 100 fills indices 0 to 100. One period spans them, so index 25 is the crest and
    // index 100 is back at zero.
    SineArray(100, y, 1);
    ASSERT_EQ(y.size(), 101u);
    EXPECT_EQ(y[0].ToExtended(), 0);
    EXPECT_NEAR(static_cast<double>(y[25].ToExtended()), 1, 1e-9);
    EXPECT_NEAR(static_cast<double>(y[100].ToExtended()), 0, 1e-9);

    SineArray(400, y, 7);
    // The 400 values passed on hold exactly seven periods, so the amplitude falls on index 7
    // alone; a broken period would spread into the neighbouring indices.
    std::uint16_t n = 400;
    std::vector<TReal6> amp;
    AmplitudeSpectrum(n, y, amp);
    ASSERT_EQ(n, 200);
    for (std::size_t k = 0; k <= n; ++k)
        EXPECT_NEAR(static_cast<double>(amp[k].ToExtended()), k == 7 ? 1.0 : 0.0, 1e-9) << k;
}

class SpectrumFileTest : public testing_support::MessdateiFixture {};

TEST_F(SpectrumFileTest, TheSpectrumFileHoldsHalfTheRowsOverTheFrequencyIndex) {
    Rows rows;
    for (int r = 0; r < 1000; ++r)
        rows.push_back({Extended(r), 2 + std::sin(2 * kPi * 5 * r / 1000), 3});
    const std::string source = MakeFile("m.sdt", 2, rows);
    TMessdateiHeaderRec h{};
    std::int32_t count = 0;
    // The header is read, changed and written back as a whole, so the fields not touched here keep
    // what MakeFile gave them.
    ASSERT_TRUE(ReadMessdateiHeader(source, h, count));
    h.namen[0] = "Welle";
    ASSERT_TRUE(WriteMessdateiHeader(source, h));

    std::string target;
    ASSERT_TRUE(MakeSpectrumFile(source, target));
    EXPECT_EQ(target, Name("mFFT.SDT"));
    ASSERT_TRUE(ReadMessdateiHeader(target, h, count));
    // 1000 rows yield coefficients 0 to 500, but the file holds 500 rows, so the last index, 500,
    // is not written.
    EXPECT_EQ(count, 500);
    EXPECT_EQ(+h.wertzahl, 500);
    EXPECT_EQ(+h.zeitart, kZeitSpektrum);
    EXPECT_EQ(h.namen[0].str(), "FFT Welle");
    // Only the first column was given a name above; the second shows the bare prefix.
    EXPECT_EQ(h.namen[1].str(), "FFT ");
    EXPECT_EQ(+h.formate[1], 1);
    EXPECT_EQ(h.intervall.ToExtended(), 1);
    const Rows spectrum = ReadRows(target, 2);
    ASSERT_EQ(spectrum.size(), 500u);
    for (std::size_t r = 0; r < spectrum.size(); ++r) {
        EXPECT_EQ(spectrum[r][0], Extended(r));
        // The first column is 2 plus a sine with five periods over the rows: its mean appears at
        // index 0 and its amplitude 1 at index 5.
        EXPECT_NEAR(static_cast<double>(spectrum[r][1]), r == 0 ? 2 : r == 5 ? 1 : 0, 1e-6) << r;
        EXPECT_NEAR(static_cast<double>(spectrum[r][2]), r == 0 ? 3 : 0, 1e-6) << r;
    }
    EXPECT_EQ(ReadRows(source, 2).size(), 1000u);  // the source stays
    EXPECT_FALSE(MakeSpectrumFile(Name("missing.sdt"), target));
}

TEST_F(SpectrumFileTest, FewerThanFourRowsAreRefusedWithAMessage) {
    std::vector<std::string> shown;
    // The listener refers to the local vector, so it has to be cleared before the test returns.
    MessageListener = [&shown](const std::string& text) { shown.push_back(text); };
    const std::string source = MakeFile("k.sdt", 1, {{0, 1}, {1, 2}, {2, 3}});
    std::string target;
    EXPECT_FALSE(MakeSpectrumFile(source, target));
    MessageListener = nullptr;
    EXPECT_EQ(shown, std::vector<std::string>{Cp1252(kFourierTooFewRows)});
    // The refusal must not leave an empty target file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "kFFT.SDT"));
}

TEST_F(SpectrumFileTest, AColumnBeyondTheLimitIsTransformedOverItsFirst10000Values) {
    Rows rows;
    // The cosine has exactly three periods in 10000 rows. Were the 50 further rows included, the
    // period count would no longer be whole and index 4 would not be zero.
    for (int r = 0; r < 10050; ++r) rows.push_back({Extended(r), std::cos(2 * kPi * 3 * r / 10000)});
    const std::string source = MakeFile("lang.sdt", 1, rows);
    std::string target;
    ASSERT_TRUE(MakeSpectrumFile(source, target));
    const Rows spectrum = ReadRows(target, 1);
    ASSERT_EQ(spectrum.size(), 5000u);
    EXPECT_NEAR(static_cast<double>(spectrum[3][1]), 1, 1e-6);
    EXPECT_NEAR(static_cast<double>(spectrum[4][1]), 0, 1e-6);
}

TEST_F(SpectrumFileTest, ASineFillsAColumnOverTheRows) {
    const std::string name =
        MakeFile("s.sdt", 2, {{0, 9, 9}, {1, 9, 9}, {2, 9, 9}, {3, 9, 9}, {4, 9, 9}});
    // Columns count from 0 with X first, so column 2 is the last of the three; column 1 must keep
    // its nines.
    ASSERT_TRUE(FillSineColumn(2, name, 1));
    const Rows rows = ReadRows(name, 2);
    // SineArray over 5 rows: y[d] = sin(2π/5 · d) for the rows the file has.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r][1], 9);
        EXPECT_NEAR(static_cast<double>(rows[r][2]), std::sin(2 * std::numbers::pi * r / 5), 1e-9);
    }
}

}  // namespace
}  // namespace valdoran
