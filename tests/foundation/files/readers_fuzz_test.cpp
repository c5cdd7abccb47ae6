// Every file reader of the foundation fed truncated and random files: none
// may copy past its buffer, hang, or lose a file that was already there.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/byte_stream.h"
#include "foundation/files/container.h"
#include "foundation/support/file_test_support.h"
#include "foundation/messages/messages.h"
#include "foundation/files/record_file.h"
#include "foundation/files/text_file.h"
#include "foundation/files/text_records.h"

namespace valdoran {
namespace {

using testing_support::FolderEntries;
using testing_support::ReadAll;
using testing_support::TempFolder;
using testing_support::Win;

constexpr int kRandomFiles = 120;
// std::mt19937 yields the same sequence for the same seed, so an input that fails once comes back
// unchanged on the next run.
constexpr unsigned kSeed = 20261216;

class ReadersFuzz : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetMessageService();
        HeadlessBoxes().Clear();
        std::string container;
        for (int i = 0; i < 4; ++i) {
            const std::string data(static_cast<std::size_t>(i * 37 + 3),
                                   static_cast<char>('a' + i));
            container += ContainerEntryHeader(static_cast<std::uint32_t>(data.size()),
                                              "e" + std::to_string(i) + ".bin") +
                         data;
        }
        std::string text;
        for (int i = 0; i < 30; ++i) {
            text += "key" + std::to_string(i) + "=#65#" + std::to_string(i * 9) + ";c\r\n";
        }
        // Read as 81-byte text records, the third sample is five records whose length byte 0x50 is
        // 80, the largest that fits, while the 0xFF run claims 255 characters. The container holds
        // entries of 3, 40, 77 and 114 data bytes.
        samples_ = {container, text, std::string(81 * 5, '\x50'), std::string(300, '\xFF')};
    }
    void TearDown() override { HeadlessBoxes().Clear(); }

    // Truncations of the samples at many points, then random files.
    std::vector<std::string> Inputs() {
        std::vector<std::string> inputs;
        for (const std::string& s : samples_) {
            // The step grows with the sample: 405 bytes give a step of 11 and cuts at 0, 11, 22 up
            // to 396. Cut 0 makes an empty file, and the uncut sample itself is never among the
            // inputs.
            for (std::size_t cut = 0; cut < s.size(); cut += 1 + s.size() / 40) {
                inputs.push_back(s.substr(0, cut));
            }
        }
        std::mt19937 rng(kSeed);
        for (int i = 0; i < kRandomFiles; ++i) {
            // Lengths run from 0 to 1999. The container start copied in below needs 7 bytes, hence
            // the size test there: data size 4 as a little-endian 32-bit number, name length 2,
            // name "ab".
            std::string s(rng() % 2000, '\0');
            for (char& c : s) c = static_cast<char>(rng());
            // Some random files start like a container with a plausible entry.
            if (i % 3 == 0 && s.size() > 8)
                std::memcpy(s.data(),
                            "\x04\0\0\0\x02"
                            "ab",
                            7);
            inputs.push_back(s);
        }
        return inputs;
    }

    void Check(const std::string& input) {
        const std::string path = dir_.Write("in.bin", input);
        const std::string win = Win(path);
        CheckRecordTable(win, input.size());
        CheckText(win);
        CheckByteStream(path);
        CheckContainer(win, input);
        const TFileByteSums sums = FileByteSums(win);
        EXPECT_EQ(sums.size, static_cast<std::int64_t>(input.size()));
        EXPECT_LE(sums.even, 100000000);
    }

    void CheckRecordTable(const std::string& win, std::size_t size) {
        std::array<std::uint8_t, 7 * 12> all{};
        all.fill(0xA5);
        // The buffer has 12 slots of 7 bytes. The table handed over is slots 1 to 10, and reading
        // starts at file record 1, so slots 0 and 11 serve as guards.
        const TRecordTableRead r = ReadRecordTableBytes(win, 7, all.data() + 7, 10, 1);
        ASSERT_TRUE(r.ok);
        EXPECT_LE(r.records, 10u);
        // The skipped record and those read must all lie inside the file: 20 bytes hold two whole
        // records, so at most one may be reported. The max covers files shorter than one record,
        // where the left side is still 7.
        EXPECT_LE((r.records + 1) * 7, std::max<std::size_t>(size, 7));
        for (std::size_t i = 0; i < 7; ++i) ASSERT_EQ(all[i], 0xA5);
        // Starting right after the last reported record also catches a partial record that was
        // copied but not counted.
        for (std::size_t i = 7 * (1 + r.records); i < all.size(); ++i) ASSERT_EQ(all[i], 0xA5);
        std::array<std::uint8_t, 20> single{};
        single.fill(0xA5);
        EXPECT_TRUE(ReadSingleRecordBytes(win, single.data(), 10).ok);
        for (std::size_t i = 10; i < single.size(); ++i) ASSERT_EQ(single[i], 0xA5);
        TText80 t;
        for (std::size_t k = 0; k < 3; ++k) {
            if (ReadText80Record(win, k, t)) {
                EXPECT_LE(t.size(), 80u);
            }
        }
    }

    void CheckText(const std::string& win) {
        const std::string out = dir_ / "out.t80";
        ASSERT_TRUE(TextToText80File(win, Win(out)));
        const std::string records = ReadAll(out);
        ASSERT_EQ(records.size() % 81, 0u);
        ASSERT_GE(records.size(), 81u);
        for (std::size_t i = 0; i < records.size(); i += 81) {
            ASSERT_LE(static_cast<unsigned char>(records[i]), 80);
        }
        const TSettingRecordsResult s = TextToSettingRecords(win, Win(out));
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(ReadAll(out).size(), 81 * (s.count + 1));
        EXPECT_TRUE(NumberTextLines(win, Win(dir_ / "n.txt")));
        EXPECT_TRUE(StripTextLineKeys(win, Win(dir_ / "s.txt")));
        std::string line;
        if (ReadFirstLine(win, line)) {
            EXPECT_LE(line.size(), 255u);
        }
    }

    void CheckByteStream(const std::string& path) {
        TFile f;
        ASSERT_TRUE(f.Open(path, TFileMode::Read));
        // The flag is global and still true from the previous input. Without the reset the loop
        // would be skipped and the check after it would pass with nothing read.
        ByteFileEof = false;
        std::size_t guard = 0;
        // All inputs are shorter than 2000 bytes, so a reader that takes at least one byte per
        // round is done long before 5000. One that stands still leaves through the guard with
        // ByteFileEof false and fails below.
        while (!ByteFileEof && guard++ < 5000) {
            TShortStr<7> s;
            std::int16_t w = 0;
            TReal6 r;
            ReadFileStr(f, s);
            ReadFileWord(f, w);
            ReadFileReal(f, r);
            // The length byte comes from the file and may be 255, yet the string has room for 7
            // characters.
            ASSERT_LE(s.len, 7);
        }
        EXPECT_TRUE(ByteFileEof);
    }

    void CheckContainer(const std::string& win, const std::string& input) {
        const TContainerListing listing = ListContainer(win);
        ASSERT_TRUE(listing.ok);
        std::int64_t end = 0;
        for (const TContainerEntry& e : listing.entries) {
            // Entries lie back to back: 5 header bytes, the name, then the data. An entry "ab" of
            // size 4 at the start has its data at 7, and the next header is due at 11.
            EXPECT_EQ(e.dataOffset, end + 5 + static_cast<std::int64_t>(e.name.size()));
            end = e.dataOffset + e.size;
        }
        EXPECT_LE(end, static_cast<std::int64_t>(input.size()));
        // A problem must be reported exactly when the listed entries do not reach the last byte of
        // the file.
        EXPECT_EQ(listing.problem.empty(), end == static_cast<std::int64_t>(input.size()));

        const std::string out = dir_ / "out";
        // Files extracted from the previous input would be compared with the wrong bytes below, so
        // the folder has to go first.
        std::filesystem::remove_all(out);
        // The target lies two levels down, so a file that climbs one level shows up in "out" and
        // one that climbs two in the test folder.
        dir_.MakeFolder("out/sub");
        const std::vector<std::string> before = FolderEntries(dir_.path());
        std::string names;
        ASSERT_EQ(ExtractContainer(true, win, Win(out + "/sub"), names), 1);
        EXPECT_EQ(FolderEntries(dir_.path()), before);  // nothing left the target folder
        EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"sub"});
        for (const auto& e : std::filesystem::recursive_directory_iterator(out + "/sub")) {
            if (!e.is_regular_file()) continue;
            // Every extracted file holds exactly the bytes of a listed entry.
            const std::string got = ReadAll(e.path().string());
            bool matches = false;
            for (const TContainerEntry& entry : listing.entries) {
                matches |=
                    got == input.substr(static_cast<std::size_t>(entry.dataOffset), entry.size);
            }
            EXPECT_TRUE(matches) << e.path();
        }
    }

    TempFolder dir_;
    std::vector<std::string> samples_;
};

TEST_F(ReadersFuzz, TruncatedAndRandomFiles) {
    for (const std::string& input : Inputs()) {
        Check(input);
        // An ASSERT in a helper leaves just that helper, and Check carries on with its next step.
        // The loop has to ask for itself, or the remaining inputs would still run after a fatal
        // failure.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace valdoran
