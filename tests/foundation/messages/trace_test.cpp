/*
 * Checks that trace texts reach a dialog, a file or both according to the mode, and how the trace
 * file is opened, emptied, closed and recovered after failures. The trace file name is relative,
 * so each test works in its own current folder and reads the file back from there. The modes and
 * the open file are global state, which the fixture puts back between tests.
 */
#include "foundation/messages/trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/files/io_error.h"
#include "foundation/messages/messages.h"

namespace valdoran {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF as two bytes, so the comparisons see the exact file. A file that cannot
// be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs each test in a fresh temporary current folder.
class TraceFile : public testing::Test {
  protected:
    void SetUp() override {
        oldDir = fs::current_path();
        std::string tmpl = testing::TempDir() + "trace_XXXXXX";
        // mkdtemp replaces the X characters inside the buffer, so the folder name may be taken
        // from tmpl only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        ResetMessageService();
        HeadlessBoxes().Clear();
        TraceMode = 0;
        DebugMessagesOn = 0;
    }
    void TearDown() override {
        // Closing may throw after a failed write. The error is swallowed so that the modes and the
        // folder are still restored.
        try {
            CloseTraceFile();
        } catch (const RunTimeIOError&) {
        }
        TraceMode = 0;
        DebugMessagesOn = 0;
        HeadlessBoxes().Clear();
        // Leave the temporary folder before removing it, or the process would be left in a folder
        // that no longer exists.
        fs::current_path(oldDir);
        fs::remove_all(dir);
    }
    // Reads through a separate stream, so it sees only what the trace code has already flushed.
    std::string Trace() const { return ReadAll(dir / kTraceFileName); }
    std::size_t Dialogs() const { return HeadlessBoxes().shown.size(); }

    fs::path oldDir, dir;
};

TEST_F(TraceFile, ModeDecidesBetweenDialogAndFile) {
    struct Case {
        std::uint8_t mode;
        bool dialog;
        bool line;
    };
    const Case cases[] = {{0, true, false}, {1, true, true}, {2, false, true}, {3, false, true}};
    // Grows over the cases as the file does: empty after mode 0, one line after mode 1, three
    // lines after mode 3.
    std::string expectedFile;
    for (const Case& c : cases) {
        TraceMode = c.mode;
        const std::size_t before = Dialogs();
        const std::string text = "mode " + std::to_string(c.mode);
        // silent mode and system-box style do not change the trace dialog
        MessagesOn = 0;
        UseWindowsMessageBoxes();
        WriteTraceText(nullptr, text);
        EXPECT_EQ(Dialogs() - before, c.dialog ? 1u : 0u) << text;
        if (c.dialog) {
            EXPECT_FALSE(HeadlessBoxes().shown.back().systemBox);
            EXPECT_EQ(HeadlessBoxes().shown.back().kind, TMessageDlgKind::Information);
        }
        if (c.line) expectedFile += text + "\r\n";
        // Mode 0 must not even create the file; it opens with the first line written and stays
        // open.
        EXPECT_EQ(TraceFileOpen(), !expectedFile.empty());
        if (TraceFileOpen()) {
            EXPECT_EQ(Trace(), expectedFile) << text;  // flushed at once
        }
    }
}

TEST_F(TraceFile, DebugAndConditionalTraceOnlyWhenSwitchedOn) {
    TraceMode = 2;
    DebugMessage("off");
    TraceIf(false, "not asked");
    EXPECT_FALSE(TraceFileOpen());
    DebugMessagesOn = 1;
    DebugMessage("debug");
    DebugMessageOwner(nullptr, "owner");
    TraceIf(true, "asked");
    EXPECT_EQ(Trace(), "debug\r\nowner\r\nasked\r\n");
    EXPECT_EQ(Dialogs(), 0u);
}

TEST_F(TraceFile, FirstLineEmptiesAnOldFileAndReopeningStartsAgain) {
    // The temporary stream is destroyed at the end of this statement, so the old contents are on
    // disk before tracing starts.
    std::ofstream(kTraceFileName, std::ios::binary) << "old contents\r\n";
    WriteTraceLine("one");
    EXPECT_EQ(Trace(), "one\r\n");
    // Opening while the file is already open starts it again, so the line "one" is gone
    // afterwards.
    OpenTraceFile();
    WriteTraceLine("two");
    EXPECT_EQ(Trace(), "two\r\n");
    CloseTraceFile();
    EXPECT_FALSE(TraceFileOpen());
    CloseTraceFile();  // closing a closed file does nothing
    WriteTraceLine("three");
    EXPECT_EQ(Trace(), "three\r\n");
}

TEST_F(TraceFile, LongTextsAreCutAndBytesKept) {
    // Only the text is cut to 255 characters; the line break comes after the cut, which makes 257
    // bytes in the file.
    WriteTraceLine(std::string(300, 'x'));
    WriteTraceLine("\xC4rger\t");  // Windows-1252 bytes as they are
    EXPECT_EQ(Trace(), std::string(255, 'x') + "\r\n\xC4rger\t\r\n");
}

TEST_F(TraceFile, FailedCreationIsReportedAndTriedAgain) {
    fs::create_directory(kTraceFileName);  // a folder in the way
    EXPECT_THROW(WriteTraceLine("lost"), RunTimeIOError);
    EXPECT_FALSE(TraceFileOpen());
    fs::remove(kTraceFileName);
    WriteTraceLine("next");
    EXPECT_TRUE(TraceFileOpen());
    EXPECT_EQ(Trace(), "next\r\n");
}

TEST_F(TraceFile, FailedWriteIsReportedAndTheFileStaysOpen) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The device opens normally but fails each write with ENOSPC, which separates a write error
    // from a creation error.
    fs::create_symlink("/dev/full", kTraceFileName);
    OpenTraceFile();
    try {
        WriteTraceLine("full");
        // FAIL returns from the test, so a write that wrongly succeeds is reported here and the
        // last check is not reached.
        FAIL() << "a full device must fail";
    } catch (const RunTimeIOError& e) {
        EXPECT_EQ(e.code(), ENOSPC);
    }
    EXPECT_TRUE(TraceFileOpen());
}

}  // namespace
}  // namespace valdoran
