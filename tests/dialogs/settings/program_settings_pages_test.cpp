/*
 * Runs the pages of the program settings, first as single dialogs and then together in the
 * notebook, on one settings record. Lists of byte offsets say which part of the record belongs to
 * which page, and comparing the record before and after shows whether a page kept to its part.
 * Other tests check limits, messages and what a page puts into effect beyond the record, such as
 * the date format and the text alignment. In the notebook the pages are taken over together, so
 * one bad page holds back the others.
 */
#include "dialogs/settings/program_settings_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "dialogs/dialog_show.h"
#include "dialogs/settings/program_notebook.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_locale.h"
#include "platform/window.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "dialogs/support/record_offsets.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;
using testing_support::ChangedOffsets;
using testing_support::Fields;
using testing_support::TOffsets;
using testing_support::Within;

// Each pair is an offset in the settings record and a number of bytes: {433, 21} covers 433 to
// 453, and {454, 21} follows directly. When a field of the record moves, its pair has to move with
// it.
const TOffsets kEinstellFields = Fields({{40, 1}, {65, 1}, {161, 1}, {162, 1}, {168, 1},
                                         {430, 1}, {521, 1}});
const TOffsets kZeitFields = Fields({{431, 1}, {432, 1}, {433, 21}, {454, 21}});
const TOffsets kEditorFields = Fields({{13, 1}, {14, 1}, {38, 1}, {67, 1}, {172, 1}, {610, 1},
                                       {611, 1}, {1734, 4}, {1738, 1}, {1739, 1}});
const TOffsets kSpracheFields = Fields({{41, 1}, {74, 1}, {525, 1}, {1202, 1}});
const TOffsets kDarstellFields = Fields({{66, 1}, {165, 1}, {167, 1}, {171, 1}, {1730, 1},
                                         {1732, 1}, {1733, 1}, {5017, 12}});
const TOffsets kOpenGlFields = Fields({{1955, 2}, {1957, 1}, {1961, 1}});

// Prepares a settings record with valid values for the pages and puts back the number format and
// the date locale after each test.
class ProgramSettingsPages : public testing_support::DialogTest {
  public:
    ProgramSettingsPages() {
        InitProgParam(data->param);
        SetProgLong(data->param, kAutosaveInterval, 150);  // 10 minutes
        // Colour and depth bits must be values that the OpenGL page accepts, or its OK would be
        // refused in tests that change something else there.
        data->param.openGlBits[0] = 32;
        data->param.openGlBits[1] = 16;
        // The own format and the system's differ, so a test can tell which of the two is in use.
        data->param.ownDateFormat = "dd.mm.yyyy";
        data->param.systemDateFormat = "d.M.yy";
        data->param.systemTimeFormat = "h:mm";
    }
    // The pages take their values over into program-wide state.
    ~ProgramSettingsPages() override {
        // All tests of a run share these globals, so a format left behind would change the results
        // of later tests.
        DefaultNumberFormat = savedFormat;
        SystemDateTimeLocale() = savedLocale;
        BeepingOn = 0;
    }
    // Member initialisers run before the constructor's body, so both copies hold the state from
    // before the test.
    const TNumberFormat savedFormat = DefaultNumberFormat;
    const TDateTimeLocale savedLocale = SystemDateTimeLocale();
    // Shows one page as a dialog of its own, without an owner window. The result is true after an
    // accepted OK and false after Cancel.
    template <class Page>
    bool Show() {
        return ShowDialogAndRepaint<Page>(nullptr, *data);
    }
    // Gives an empty text when there was no such box, so a failing test prints that instead of
    // reading past an empty list.
    std::string LastInputError() {
        const auto boxes = BoxTexts("Eingabefehler");
        return boxes.empty() ? std::string() : boxes.back();
    }
    // Searches all boxes whatever their caption, unlike LastInputError, which takes the last one
    // for bad input.
    static bool Told(const std::string& part) {
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (b.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<TProgramData> data = std::make_unique<TProgramData>();
};

TEST_F(ProgramSettingsPages, EachPageChangesOnlyItsFieldsAndCancelNothing) {
    // One row per page: how to show it, the bytes it may change, and an item on it for the script
    // to mark.
    struct TCase {
        const char* page;
        std::function<bool(ProgramSettingsPages&)> show;
        const TOffsets* owned;
        int checkId;
    };
    const TCase cases[] = {
        {"Einstellungen", [](ProgramSettingsPages& t) { return t.Show<Tprgeinstelldlg>(); },
         &kEinstellFields, pePascalstil},
        {"Zeit", [](ProgramSettingsPages& t) { return t.Show<TzeitdatDlg>(); }, &kZeitFields,
         zdEigenes},
        {"Editor", [](ProgramSettingsPages& t) { return t.Show<Teditordlg>(); }, &kEditorFields,
         edAutospeichern},
        {"Sprachausgabe", [](ProgramSettingsPages& t) { return t.Show<Tsprachausgabdlg>(); },
         &kSpracheFields, saBenutzen},
        {"Darstellung", [](ProgramSettingsPages& t) { return t.Show<Tdarstelldlg>(); },
         &kDarstellFields, dsRunden},
        {"OPEN-GL", [](ProgramSettingsPages& t) { return t.Show<Topengldlg>(); }, &kOpenGlFields,
         ogHintergrund},
    };
    auto* bytes = reinterpret_cast<std::uint8_t*>(&data->param);
    // These bytes belong to the first page. 9 is neither on nor off, so finding 0 in bytes 40 and
    // 168 at the end shows that the page wrote them.
    for (std::size_t i : {40u, 65u, 161u, 168u}) bytes[i] = 9;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.page);
        // Serves both runs of the row: Cancel must leave the record equal to it, and OK is then
        // measured against the same state.
        const TProgParamRec before = data->param;
        dialogs.Then([&](TDialogDriver& d) {
            d.SetChecked(c.checkId, true);
            d.Press(kIdCancel);
        });
        EXPECT_FALSE(c.show(*this));
        EXPECT_TRUE(ChangedOffsets(before, data->param).empty());

        dialogs.Then([&](TDialogDriver& d) {
            d.SetChecked(c.checkId, true);
            EXPECT_EQ(d.Press(kIdOk), kIdOk);
        });
        EXPECT_TRUE(c.show(*this));
        const TOffsets changed = ChangedOffsets(before, data->param);
        // An empty set would lie within any list, so a page that stored nothing has to be caught
        // here.
        EXPECT_FALSE(changed.empty());
        EXPECT_TRUE(Within(changed, *c.owned));
    }
    EXPECT_EQ(bytes[40], 0);
    EXPECT_EQ(bytes[168], 0);
    // This setting is also kept in the options, outside the record, where comparing offsets would
    // not show it.
    EXPECT_TRUE(data->options.pascalStyleRoutineInput);
}

TEST_F(ProgramSettingsPages, AutosaveMinutesAreStoredInUnitsOfFourSeconds) {
    struct TCase {
        const char* minutes;
        bool accepted;
        std::int32_t stored;
    };
    // One minute is 60 / 4 = 15 units, so 1000 minutes are 15000 and 1 minute is 15. 0 and 1001
    // are refused and leave the 150 from the start of the row.
    const TCase cases[] = {{"1000", true, 15000}, {"1", true, 15}, {"0", false, 150},
                           {"1001", false, 150}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.minutes);
        Reset();
        SetProgLong(data->param, kAutosaveInterval, 150);
        int result = -1;
        dialogs.Then([&](TDialogDriver& d) {
            // 150 units are 600 seconds, shown as 10 minutes. The text is read as a number, so its
            // count of decimals does not matter.
            EXPECT_DOUBLE_EQ(std::stod(d.Text(edAutospeicherAbstand)), 10.0);
            d.SetText(edAutospeicherAbstand, c.minutes);
            result = d.Press(kIdOk);
            if (result == 0) d.Press(kIdCancel);
        });
        EXPECT_EQ(Show<Teditordlg>(), c.accepted);
        EXPECT_EQ(result, c.accepted ? kIdOk : 0);
        EXPECT_EQ(ProgLong(data->param, kAutosaveInterval), c.stored);
        // The message names the upper limit for the 0 as well, so both refused rows can be checked
        // for the same part.
        if (!c.accepted)
            EXPECT_NE(LastInputError().find("<=1000"), std::string::npos) << LastInputError();
    }
}

TEST_F(ProgramSettingsPages, AnAutosaveIntervalLeftAsShownIsKept) {
    SetProgLong(data->param, kAutosaveInterval, 0);  // a new settings file
    dialogs.Then([](TDialogDriver& d) {
        // Another item is changed so that OK has something to store. A typed interval of 0 would
        // be refused, but here the field is left as shown, so OK passes and the 0 stays.
        d.SetChecked(edBestaetigen, true);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(Show<Teditordlg>());
    EXPECT_EQ(ProgLong(data->param, kAutosaveInterval), 0);
    EXPECT_EQ(data->param.confirmChanges, 1);
}

TEST_F(ProgramSettingsPages, OpenGlBitsAllowOnlySixteenTwentyFourOrThirtyTwo) {
    struct TCase {
        const char* colour;
        const char* depth;
        bool accepted;
    };
    // Every refused row has one wrong value beside a valid one, so both fields are shown to be
    // checked: 20 for the colour, 33 and 17 for the depth.
    const TCase cases[] = {{"24", "32", true}, {"20", "16", false}, {"16", "33", false},
                           {"32", "17", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.colour) + "/" + c.depth);
        Reset();
        const TProgParamRec before = data->param;
        dialogs.Then([&](TDialogDriver& d) {
            d.SetText(ogFarbbits, c.colour);
            d.SetText(ogTiefenbits, c.depth);
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
        EXPECT_EQ(Show<Topengldlg>(), c.accepted);
        if (c.accepted) {
            // Index 0 is the colour and 1 the depth. The accepted row uses two different numbers,
            // so mixing them up would fail.
            EXPECT_EQ(data->param.openGlBits[0], 24);
            EXPECT_EQ(data->param.openGlBits[1], 32);
        } else {
            EXPECT_TRUE(ChangedOffsets(before, data->param).empty());
            EXPECT_TRUE(Told("Nur 16,24,32 erlaubt"));
        }
    }
}

TEST_F(ProgramSettingsPages, TheTimePageChoosesTheFormatsInUse) {
    dialogs.Then([](TDialogDriver& d) {
        // The standard format has to be switched off for the own one to count.
        d.SetChecked(zdStandard, false);
        d.SetChecked(zdEigenes, true);
        d.SetText(zdDatumformat, "yyyy-mm-dd");
        d.Press(kIdOk);
    });
    ASSERT_TRUE(Show<TzeitdatDlg>());
    EXPECT_EQ(data->param.ownDateTimeFormat, 1);
    EXPECT_EQ(data->param.customDateTimeFormat, 1);
    // OK also puts the typed format into the program-wide locale, so it counts without a restart.
    EXPECT_EQ(SystemDateTimeLocale().shortDateFormat, "yyyy-mm-dd");

    dialogs.Then([](TDialogDriver& d) {
        d.SetChecked(zdStandard, true);
        d.Press(kIdOk);
    });
    ASSERT_TRUE(Show<TzeitdatDlg>());
    EXPECT_EQ(data->param.ownDateTimeFormat, 0);
    // With the standard format the locale goes back to the system's format, which the constructor
    // set in the record.
    EXPECT_EQ(SystemDateTimeLocale().shortDateFormat, "d.M.yy");
}

TEST_F(ProgramSettingsPages, SwitchingTheBoxStyleSaysSoOnEveryChange) {
    data->param.messageDlgStyle = 0;
    bool taken = false;
    // Page 5 is "Darstellung".
    dialogs.Then([](TDialogDriver& d) {
        // The cast is made on a reference, so it throws if the dialog on show is not the notebook.
        auto& n = dynamic_cast<TProgramNotebookDlg&>(d.dialog);
        n.ActivatePage(5);
        // The item lies on the page and not on the notebook itself, so it is reached through
        // Page(5).
        SetDlgItemChecked(n.Page(5), dsBoxstil, true);
        // This button takes the values over and leaves the notebook open, hence the 0. The Cancel
        // at the end does not undo it, so taken is true.
        EXPECT_EQ(d.Press(kIdExtra), 0);
        SetDlgItemChecked(n.Page(5), dsBoxstil, false);
        EXPECT_EQ(d.Press(kIdExtra), 0);
        d.Press(kIdCancel);
    });
    ShowProgramSettings(nullptr, *data, taken);
    EXPECT_TRUE(taken);
    EXPECT_TRUE(Told("Textbox im Kiln-Stil"));
    EXPECT_TRUE(Told("Textbox im Qt-Stil"));
    // The box was switched on and off again, so the style is back at 0 although both changes were
    // taken over.
    EXPECT_EQ(data->param.messageDlgStyle, 0);
}

// The speech and display pages name what the program uses: the speech
// engine it drives and the text alignment it draws with; the alignment box
// switches that alignment.
TEST_F(ProgramSettingsPages, SpeechAndDisplayPagesNameWhatTheProgramUses) {
    struct TCaption {
        int id;
        const char* caption;
    };
    const struct {
        std::function<bool(ProgramSettingsPages&)> show;
        std::vector<TCaption> captions;
        // The highest item id to search on this page; the search starts at 300.
        int lastId;
    } pages[] = {
        {[](ProgramSettingsPages& t) { return t.Show<Tprgeinstelldlg>(); }, {{peBaumlisten, "Baumlisten zeigen"}},
         peModDiv},
        {[](ProgramSettingsPages& t) { return t.Show<Tsprachausgabdlg>(); },
         {{saTreiber, "Sprachsynthese prüfen"}, {saErweitert, "Erweiterte Sprachparameter"}},
         saErweitert},
        {[](ProgramSettingsPages& t) { return t.Show<Tdarstelldlg>(); },
         {{dsTextausrichtung, "Textausrichtung von Qt benutzen"},
          {dsWindowstabellen, "Die Meßtabellen als Listen zeigen"}},
         dsBoxstil},
    };
    for (const auto& page : pages) {
        dialogs.Then([&](TDialogDriver& d) {
            for (const TCaption& c : page.captions) EXPECT_EQ(d.Text(c.id), Cp1252(c.caption));
            for (int id = 300; id <= page.lastId; ++id) {
                const TDlgItemRec* rec = d.Record(id);
                // Not every id in the range has to have a record, so the pointer is tested before
                // the hint is read.
                const std::string texts = d.Text(id) + "|" + (rec ? rec->hint : std::string());
                // The search tells upper from lower case, so both spellings are listed.
                for (const char* windows : {"Sapi", "SAPI", "Windows"})
                    EXPECT_EQ(texts.find(windows), std::string::npos) << id << ": " << texts;
            }
            d.Press(kIdCancel);
        });
        page.show(*this);
    }

    // The engine's button shows the engine, its data and voices (in a box
    // above the settings' window).
    dialogs.Then([](TDialogDriver& d) {
        d.Press(saTreiber);
        d.Press(kIdCancel);
    });
    TWindow owner;
    ShowDialogAndRepaint<Tsprachausgabdlg>(owner.Ref(), *data);
    // The settings page is in the list of shown dialogs too, so the engine's box is looked for by
    // caption and text.
    bool engineShown = false;
    for (const auto& seen : dialogs.shown)
        engineShown = engineShown || (seen.caption == "Sprachsynthese" &&
                                      seen.text.find("Sprachsynthese: eSpeak NG") != std::string::npos);
    EXPECT_TRUE(engineShown);

    for (const bool qt : {true, false}) {
        // Starts with the opposite alignment, so OK has to switch it in both passes.
        TextScreen.DeviceTextAlign = !qt;
        dialogs.Then([qt](TDialogDriver& d) {
            d.SetChecked(dsTextausrichtung, qt);
            d.Press(kIdOk);
        });
        ASSERT_TRUE(Show<Tdarstelldlg>());
        EXPECT_EQ(TextScreen.DeviceTextAlign, qt);
    }
}

TEST_F(ProgramSettingsPages, TheNotebookTakesOverAllPagesOrNoneAndReportsAGoodOk) {
    const TProgParamRec before = data->param;
    int firstOk = -1;
    int pageAfter = 0;
    dialogs.Then([&](TDialogDriver& d) {
        auto& n = dynamic_cast<TProgramNotebookDlg&>(d.dialog);
        EXPECT_EQ(n.PageCount(), 5);  // no OpenGL here
        // A valid change on page 1 goes together with a bad one on page 3, so the test sees
        // whether page 1 waits for page 3.
        SetDlgItemChecked(n.Page(1), peBaumlisten, true);
        SetDlgItemStr(n.Page(3), edAutospeicherAbstand, "0");
        firstOk = d.Press(kIdOk);
        // The refused OK brings the faulty page to the front, so this must be 3.
        pageAfter = n.CurrentPage();
        SetDlgItemStr(n.Page(3), edAutospeicherAbstand, "1000");
        d.Press(kIdOk);
    });
    bool taken = false;
    ShowProgramSettings(nullptr, *data, taken);
    EXPECT_EQ(firstOk, 0);
    EXPECT_EQ(pageAfter, 3);
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // "be" of "bernommen" would become part of it.
    EXPECT_TRUE(Told("Blatt 3 (Editor) ist fehlerhaft: es wurden keine Daten \xFC" "bernommen"));
    EXPECT_TRUE(taken);  // the good OK counts
    EXPECT_EQ(ProgLong(data->param, kAutosaveInterval), 15000);
    // The change on page 1 was made before the refused OK and must still be there for the good
    // one.
    EXPECT_EQ(data->param.listsAsTrees, 1);
    EXPECT_NE(ChangedOffsets(before, data->param).size(), 0u);
}

TEST_F(ProgramSettingsPages, ABadPageKeepsEveryPageUntaken) {
    const TProgParamRec before = data->param;
    dialogs.Then([&](TDialogDriver& d) {
        auto& n = dynamic_cast<TProgramNotebookDlg&>(d.dialog);
        // The opposite of the stored value is a change in any case. Had page 1 been stored before
        // page 3 was checked, the comparison at the end would find it.
        SetDlgItemChecked(n.Page(1), peBaumlisten, !before.listsAsTrees);
        SetDlgItemStr(n.Page(3), edAutospeicherAbstand, "1001");
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.Press(kIdCancel);
    });
    // Starts as true, so the call itself has to set it to false.
    bool taken = true;
    ShowProgramSettings(nullptr, *data, taken);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(ChangedOffsets(before, data->param).empty());
}

}  // namespace
}  // namespace valdoran
