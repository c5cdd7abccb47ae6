// The storage routines run as statements by the program object: opening,
// storing, replacing the last row, writing out, closing and stopping, each
// with the rows the file holds afterwards and the file state they leave.
#include <gtest/gtest.h>

#include "measure/recording/recording_program_fixture.h"
#include "measure/recording/storage_file_fields.h"
#include "project/records/storage_process.h"
#include "project/recording/storage_process_run.h"
#include "project/run/system_variables.h"

namespace valdoran {
namespace {

using testing_support::Rows;

class StorageRoutinesTest : public testing_support::RecordingProgramFixture {
  protected:
    void SetUp() override {
        RecordingProgramFixture::SetUp();
        x = testing_support::AddVariable(Model(), "x");
        testing_support::AddVariable(Model(), "y");
        Model().speicherprozesse.SetCount(1);
        TSpeicherprozRec& rec = Rec();
        InitSpeicherprozessRec(rec);
        rec.name = Name("r");
        rec.spaltenzahl = 1;
        rec.spalten[0] = {1, static_cast<std::uint16_t>(x), 0};
        SpeicherprozessRun(rec).SetFileState(kSpeichFileClosedOverwrite);
        SpeicherprozessRun(rec).SetTimeKind(0);
        SpeicherprozessFileFields(rec).SetOverwrite(true);
        Model().sysvars[kSysVarDateTime].wert = 1000;
    }
    TSpeicherprozRec& Rec() { return Model().speicherprozesse[1]; }
    Rows FileValues() {
        Rows rows;
        for (const auto& r : ReadRows(Name("r.SDT"), 1)) rows.push_back({r[1]});
        return rows;
    }
    int x = 0;
};

TEST_F(StorageRoutinesTest, EachRoutineLeavesTheFileWithItsRowsAndState) {
    struct Step {
        const char* source;
        bool ok;
        Rows values;         // column 1 of every row afterwards
        std::uint8_t state;  // file state
        std::uint8_t kind;   // activity kind
    } steps[] = {
        {"x = 1; SpeichOpen(1, 1);", true, {}, kSpeichFileOpen, kSpeichManual},
        {"Speichern(1, 0);", true, {{1}}, kSpeichFileOpen, kSpeichManual},
        {"x = 2; Speichern(1, 0);", true, {{1}, {2}}, kSpeichFileOpen, kSpeichManual},
        {"x = 3; AktuLastDs(1);", true, {{1}, {3}}, kSpeichFileOpen, kSpeichManual},
        {"y = SpDatDsZahl(1);", true, {{1}, {3}}, kSpeichFileOpen, kSpeichManual},
        // Written out: closed so that the next row appends, overwrite or not.
        {"WriteSpBuff(1);", true, {{1}, {3}}, kSpeichFileClosedAppend, kSpeichManual},
        {"x = 4; Speichern(1, 0);", true, {{1}, {3}, {4}}, kSpeichFileOpen, kSpeichManual},
        {"SpeichClose(1);", true, {{1}, {3}, {4}}, kSpeichFileClosedOverwrite, kSpeichIdle},
        // Storing an idle process fills the history and opens to append.
        {"x = 5; Speichern(1, 0);", true, {{1}, {3}, {4}, {5}}, kSpeichFileOpen, kSpeichHistory},
        {"SpeichStop(1);", true, {{1}, {3}, {4}, {5}}, kSpeichFileClosedAppend, kSpeichIdle},
        {"SpeichStart(2, 1);", false, {{1}, {3}, {4}, {5}}, kSpeichFileClosedAppend, kSpeichIdle},
        {"AktuLastDs(1);", false, {{1}, {3}, {4}, {5}}, kSpeichFileClosedAppend, kSpeichIdle},
        {"SpeichStart(1, 1);", true, {{1}, {3}, {4}, {5}}, kSpeichFileOpen, kSpeichStoring},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Run(s.source), s.ok) << s.source;
        EXPECT_EQ(FileValues(), s.values) << s.source;
        EXPECT_EQ(+SpeicherprozessRun(Rec()).FileState(), +s.state) << s.source;
        EXPECT_EQ(+SpeicherprozessRun(Rec()).Kind(), +s.kind) << s.source;
    }
    EXPECT_EQ(Model().variablen[2].wert.ToExtended(), 2);  // SpDatDsZahl
}

TEST_F(StorageRoutinesTest, StoringWithHistoryWritesTheNewestHistoryRowsFirst) {
    ASSERT_EQ(Run("SpeichHistOn(1);"), true);
    for (int v = 1; v <= 3; ++v) files->PushHistory(1, testing_support::Row({0, Extended(v)}));
    ASSERT_EQ(Run("x = 9; Speichern(1, 2);"), true);
    // The current row goes into the history too: the newest two are 3 and 9,
    // then the current row itself.
    EXPECT_EQ(FileValues(), (Rows{{3}, {9}, {9}}));
    EXPECT_EQ(SpeicherprozessFileFields(Rec()).HistoryCount(), 0);
}

}  // namespace
}  // namespace valdoran
