/*
 * Checks the connection record in memory and as a file: the setters that fill it, the load that
 * copes with short, long, older and damaged files, and the save. The load tests write raw bytes at
 * fixed offsets and look at the fields that come out, so they pin the file layout: a field that
 * moves breaks them. Values that belong to a running connection, such as the port handle, must not
 * come in from a file.
 */
#include "comm/record/com_param_rec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace valdoran {
namespace {

std::string TempFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

TEST(ComParamRec, DefaultsAndHandshakeAndLinkKind) {
    TComParamRec r;
    DefaultComParam(2, 9600, 8, 0, 0, 1000, 1000, 50, r);
    EXPECT_EQ(r.Portid, -1);
    EXPECT_EQ(r.timeoutMs, 500);
    EXPECT_EQ(r.comseparatorbyte, 255);
    EXPECT_EQ(r.modem.useCommand[0], 0);
    EXPECT_EQ(r.modem.useCommand[1], 1);
    EXPECT_EQ(r.modem.useCommand[13], 0);
    // Three flags are checked at once; with values of 0 or 1 the sum is 3 only if all are set.
    EXPECT_EQ(r.modem.ignoreResult[0] + r.modem.ignoreResult[5] + r.modem.ignoreResult[11], 3);
    EXPECT_EQ(r.modem.beantwortklingelzahl, 3);
    EXPECT_EQ(r.modem.verbindaufbauzeitsec, 60);
    SetComHandshake(2, r);
    EXPECT_EQ(r.modem.xcomprotokollart, 2);
    EXPECT_EQ(r.RtsStatus, 2);
    EXPECT_EQ(r.OutCtsFlow, 1);
    SetComHandshake(1, r);  // kind 1 resets what kind 2 set
    EXPECT_EQ(r.RtsStatus, 1);
    EXPECT_EQ(r.OutCtsFlow, 0);
    EXPECT_EQ(r.Dtrstatus, 2);
    EXPECT_EQ(r.OutDsrFlow, 1);
    SetComHandshake(5, r);
    EXPECT_EQ(r.OutXflow + r.InXflow, 2);
    r.modem.modembenutzen = lkModem;
    SetComLinkKind(lkNullModem, r);
    EXPECT_EQ(r.modem.modembenutzen, 0);
    EXPECT_EQ(r.modem.xcomprotokollart, 0);
    // a time-out above 6553 hundredths wraps the 16-bit millisecond copy only
    SetComLineParams(1, 9600, 8, 0, 0, 10, 10, 7000, r);
    EXPECT_EQ(r.timeoutHs, 7000);
    // 7000 hundredths are 70000 ms; less 65536 the 16-bit field keeps 4464. 6553 hundredths, 65530
    // ms, still fit.
    EXPECT_EQ(r.timeoutMs, std::uint16_t(70000));
}

TEST(ComParamRec, LoadReadsMoreThan100BytesAndNeverTakesLiveState) {
    const std::string path = TempFile("rec.MCM");
    TComParamRec r;
    DefaultComParam(3, 19200, 8, 0, 0, 1000, 1000, 50, r);
    const TComParamRec before = r;
    // ok starts true and the record is compared as a whole: a refused file must set ok to false
    // and leave no byte changed. 100 bytes are one too few, 101 are accepted below.
    bool ok = true;
    WriteBytes(path, std::vector<std::uint8_t>(100, 7));
    LoadComParam(path, r, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);

    std::vector<std::uint8_t> bytes(101, 0);
    bytes[34] = 4;   // port
    bytes[28] = 5;   // a port handle from the file
    // With mark 0 the load raises layoutMark to 1 and fills in the command switches, 0 for the
    // first and 1 for the next nineteen, and sets kennwortok.
    bytes[64] = 0;   // an older layout
    WriteBytes(path, bytes);
    LoadComParam(path, r, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.Port, 4);
    EXPECT_EQ(r.Portid, -1);
    EXPECT_EQ(r.layoutMark, 1);
    EXPECT_EQ(r.modem.useCommand[0], 0);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(r.modem.useCommand[i], 1);
    EXPECT_EQ(r.modem.kennwortok, 1);

    // Of a file longer than the record the first 1130 bytes count: index 1129 is the last one
    // taken, and 1200 lies behind the end.
    std::vector<std::uint8_t> longer(1500, 0);
    longer[64] = 1;
    longer[1108] = 1;  // verbindaktiv from the file
    longer[1129] = 9;
    longer[1200] = 9;
    WriteBytes(path, longer);
    LoadComParam(path, r, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r.modem.verbindaktiv, 0);
    EXPECT_EQ(ComParamBytes(r)[1129], 9);
    std::remove(path.c_str());
}

TEST(ComParamRec, SaveWritesOneRecordOnlyForTheOwner) {
    const std::string path = TempFile("rec.SCM");
    TComParamRec r;
    DefaultComParam(1, 9600, 8, 0, 0, 1000, 1000, 50, r);
    SetComText(r.modem.password, "geheim");
    ASSERT_TRUE(SaveComParam(path, r));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 1130);
    // The record can hold a password, so group and others get no access to the file.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    TComParamRec back;
    bool ok = false;
    LoadComParam(path, back, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ComText(back.modem.password), "geheim");
    EXPECT_EQ(back.modem.kennwortok, 0);
    EXPECT_FALSE(SaveComParam("/nonexistent-dir/x.SCM", r));
    std::remove(path.c_str());
}

TEST(ComParamRec, PinKeepsItsLeadingZeros) {
    TComParamRec r;
    ClearComParam(r);
    SetComPinText(r, "0042");
    EXPECT_EQ(ComPinText(r), "0042");
    EXPECT_EQ(r.modem.pinNumber, 42);  // the number the slave side reads
    ClearComParam(r);
    // With the number alone and no text stored, the text is made from the number. Zeros in front
    // cannot survive that way, which is why the text is kept beside the number.
    r.modem.pinNumber = 1234;          // a record of an older writer
    EXPECT_EQ(ComPinText(r), "1234");
}

// A record file whose length byte says more than its field holds: the text
// read is the field's characters, never what follows the field or the record.
TEST(ComParamRec, ADamagedLengthByteNeverReadsPastItsField) {
    struct Case {
        const char* file;
        std::size_t at;        // the field's length byte in the file
        std::size_t capacity;  // the field's characters
        std::string (*read)(const TComParamRec&);
    };
    // A string takes one length byte and its characters, so init string 19 starts at 197 + 19*41 =
    // 976.
    const Case cases[] = {
        {"pin.MCM", 1112, 8, [](const TComParamRec& r) { return ComPinText(r); }},
        {"pin.SCM", 1112, 8, [](const TComParamRec& r) { return ComPinText(r); }},
        {"pin.ACM", 1112, 8, [](const TComParamRec& r) { return ComPinText(r); }},
        {"password.SCM", 176, 20, [](const TComParamRec& r) { return ComText(r.modem.password); }},
        {"own.ACM", 134, 20, [](const TComParamRec& r) { return ComText(r.modem.ownNumber); }},
        {"init.MCM", 197 + 19 * 41, 40, [](const TComParamRec& r) { return ComText(r.modem.initStrings[19]); }},
    };
    for (const Case& c : cases) {
        // every byte after the length byte a digit, up to the record's end
        std::vector<std::uint8_t> bytes(kComParamRecSize, 0);
        // The digit depends on the offset, so a text from the wrong place or of the wrong length
        // differs: for the field at 1112 the eight characters are 34567890.
        for (std::size_t k = c.at + 1; k < bytes.size(); ++k) bytes[k] = std::uint8_t('0' + k % 10);
        // 200 is over the largest capacity of 40, and counted from 1112 it would run past the
        // record's end at 1130.
        bytes[c.at] = 200;
        const std::string path = TempFile(c.file);
        WriteBytes(path, bytes);
        TComParamRec r;
        bool ok = false;
        LoadComParam(path, r, ok);
        std::remove(path.c_str());
        ASSERT_TRUE(ok) << c.file;
        const std::string expected(reinterpret_cast<const char*>(&bytes[c.at + 1]), c.capacity);
        EXPECT_EQ(c.read(r), expected) << c.file << " at " << c.at;
    }
}

}  // namespace
}  // namespace valdoran
