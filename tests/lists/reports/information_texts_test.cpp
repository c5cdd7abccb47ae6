// The project file information of the file choice and the replay
// information: the rows each writes and the rows left out.
#include "lists/reports/information_texts.h"

#include <gtest/gtest.h>

#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "lists/support/list_model.h"
#include "lists/support/text_cells.h"

namespace valdoran {
namespace {

using testing_support::TextRows;

// Checks two information texts: the project file information, returned as one string with line
// breaks, and the replay information, drawn on the canvas and read back by row. Both have a part
// that appears only under a condition, the description when there is one and the distances while
// the replay moves.
class InformationTextsTest : public testing_support::ListModelTest {};

// Without a description the text ends directly after the date, which the comparison of the whole
// string proves. A description adds its own heading and block.
TEST_F(InformationTextsTest, TheProjectFileInformationWithAndWithoutDescription) {
    TProjektParamRec settings;
    settings.projektname = "Anlage";
    settings.projektVersion = 12;
    // The packed value is 1240403: day, month times 100, and years since 1900 times 10000.
    settings.speicherDatum = 3 + 100 * 4 + 10000 * 124;  // 3.4.2024
    EXPECT_EQ(GetProjektFileInfo("C:\\P\\ANLAGE.PRO", settings),
              "Pfad: C:\\P\\ANLAGE.PRO\r\nName: Anlage\r\nVersion:      12\r\nzuletzt geändert:"_cp +
                  DateToStr(TPackedDate(settings.speicherDatum)));
    settings.beschreibung = "Pumpen";
    EXPECT_NE(GetProjektFileInfo("x", settings).find("\r\nBeschreibung:\r\nPumpen\r\n"),
              std::string::npos);
}

TEST_F(InformationTextsTest, TheReplayShowsItsDistancesOnlyWhileItMoves) {
    TReplayInfo info;
    info.start = 1000;
    // The position lies 330 seconds after the start, 5.5 minutes, and is shown as 5: the distance
    // is cut to whole minutes, not rounded. The end lies exactly 20 minutes further on.
    info.position = 1000 + 5 * 60 + 30;
    info.end = info.position + 20 * 60;
    info.stateNumber = 7;
    struct TCase {
        int direction;
        const char* word;
        bool distances;
    };
    // The sign of the direction picks the word, so -2 reads as backwards just like any other
    // negative step would need to. At 0 rows 5 and 6 are not looked up, since at() would throw on
    // a missing row.
    for (const TCase c : {TCase{1, "Vorwärts", true}, TCase{-2, "Rückwärts", true},
                          TCase{0, "Stop", false}}) {
        SCOPED_TRACE(c.word);
        canvas.calls.clear();
        info.direction = c.direction;
        ShowReplayInfo(info);
        const auto rows = TextRows(canvas);
        EXPECT_NE(rows.at(2).find("ZustandsNr:"), std::string::npos);
        EXPECT_NE(rows.at(2).find("7"), std::string::npos);
        EXPECT_NE(rows.at(4).find(Cp1252(c.word)), std::string::npos) << rows.at(4);
        EXPECT_EQ(rows.count(5) == 1, c.distances);
        if (c.distances) {
            EXPECT_EQ(rows.at(5), " Abstand vor(Min): 5");
            EXPECT_EQ(rows.at(6), " Abstand nach(Min): 20");
        }
    }
}

}  // namespace
}  // namespace valdoran
