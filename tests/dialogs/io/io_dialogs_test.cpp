// The IO variable dialogs and the IO card dialog: channels the card's
// driver offers, ranges, simulation, the address forms and checks, and
// what cancel leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "dialogs/io/io_card_dialog.h"
#include "dialogs/io/io_variable_dialog.h"
#include "project/code/routine_records.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::DialogTest;
using testing_support::TDialogDriver;

// A model with one simulated card as card 1, and a record that passes the dialog's checks as it
// stands, so each test varies just what it is about.
class IODialogs : public DialogTest {
  protected:
    IODialogs() : model(std::make_unique<ProjectModel>()) {
        TIOKarteRec card;
        card.treiber = "simcard.so";
        card.kartenname = "Simulationskarte";
        model->ioKarten.Append(card);
        // The card's driver offers 8 analog inputs and outputs.
        model->IOKarteRun(1).anaIn = 8;
        model->IOKarteRun(1).anaOut = 8;
        // Channel 1 of card 1 with type 8, an analog input, which the eight channels set above
        // cover.
        rec.name = "Fuehler";
        rec.karte = 1;
        rec.kanal = 1;
        rec.ioType = 8;
    }
    // The next dialog gets the entries and OK; cancel when OK is refused.
    void OkWith(std::function<void(TDialogDriver&)> entries) {
        // Queues a script without opening a dialog. A refused OK leaves the dialog open, so the
        // script cancels to let the modal call return; accepted tells the test which of the two
        // happened.
        dialogs.Then([this, entries](TDialogDriver& d) {
            entries(d);
            accepted = d.Press(kIdOk) != 0;
            if (!accepted) d.Press(kIdCancel);
        });
    }
    // Leaves out notes and questions; a test that needs those goes through HeadlessBoxes().shown
    // itself.
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const TShownBox& b : HeadlessBoxes().shown)
            if (b.kind == TMessageDlgKind::Error) out.push_back(b.text);
        return out;
    }
    std::unique_ptr<ProjectModel> model;
    IOVAR rec{};
    bool accepted = false;
};

TEST_F(IODialogs, AChannelTheCardOffersIsTakenOneBeyondIsRefused) {
    const struct {
        const char* channel;
        bool simulated;
        bool accepted;
    } cases[] = {
        {"8", false, true},
        {"9", false, false},
        {"400", true, true},  // a simulated variable needs no channel of the card
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        // The dialog gets a copy, so rec remains the reference for the byte comparison after a
        // refusal.
        IOVAR v = rec;
        OkWith([&](TDialogDriver& d) {
            d.SetText(ivKanal, c.channel);
            d.SetChecked(ivSimulieren, c.simulated);
        });
        EXPECT_EQ(ShowIOVarDlg(nullptr, *model, v, 1), c.accepted) << c.channel;
        if (c.accepted) {
            EXPECT_EQ(v.kanal, std::atoi(c.channel));
        } else {
            EXPECT_EQ(std::memcmp(&v, &rec, sizeof v), 0);
            const auto errors = Errors();
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors[0], "Ungültige Kanalnr.: Bereich von  1 bis 8"_cp);
        }
    }
    // A type the card has no channels of.
    HeadlessBoxes().Clear();
    // The card has analog channels and no others, so type 0 is refused whatever the channel
    // number.
    IOVAR v = rec;
    OkWith([](TDialogDriver& d) { d.Select(ivIOTyp, 0); });
    EXPECT_FALSE(ShowIOVarDlg(nullptr, *model, v, 1));
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(Errors()[0], "Karte besitzt keine Kanäle des angebenen Typs"_cp);
}

TEST_F(IODialogs, AStoredChannelZeroIsShownAndStoredAsOne) {
    // Must be set before rec is copied to v. The script types nothing, so the 1 stored later is
    // the value the dialog itself put into the field.
    rec.kanal = 0;
    std::string shown;
    OkWith([&](TDialogDriver& d) { shown = d.Text(ivKanal); });
    IOVAR v = rec;
    EXPECT_TRUE(ShowIOVarDlg(nullptr, *model, v, 1));
    EXPECT_EQ(shown, "1");
    EXPECT_EQ(v.kanal, 1);
}

TEST_F(IODialogs, AnOperatingRangeWiderThanTheAllowedOneIsRefused) {
    IOVAR v = rec;
    // The operating range -10 to 10 reaches beyond the allowed -5 to 5 at both ends, and
    // monitoring is switched on for both ranges.
    OkWith([](TDialogDriver& d) {
        d.SetText(ivBetrVon, "-10");
        d.SetText(ivBetrBis, "10");
        d.SetChecked(ivBetrUeberwachen, true);
        d.SetText(ivZulVon, "-5");
        d.SetText(ivZulBis, "5");
        d.SetChecked(ivZulUeberwachen, true);
    });
    EXPECT_FALSE(ShowIOVarDlg(nullptr, *model, v, 1));
    EXPECT_EQ(std::memcmp(&v, &rec, sizeof v), 0);
}

TEST_F(IODialogs, TheUserModeDialogChangesOnlyStartValueUnitAndUserName) {
    IOVAR v = rec;
    dialogs.Then([](TDialogDriver& d) {
        d.SetText(uiAnfangswert, "12.5");
        d.SetText(uiEinheit, "bar");
        d.SetText(uiAnwendername, "Druck");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowUserIOVarDlg(nullptr, v));
    EXPECT_EQ(double(v.anfangswert.ToExtended()), 12.5);
    EXPECT_EQ(v.einheit.str(), "bar");
    EXPECT_EQ(v.anwendername.str(), "Druck");
    // The channel stands for the settings this dialog does not offer.
    EXPECT_EQ(v.kanal, rec.kanal);
}

// The simulation list holds the functions without parameters for an input
// type and the procedures with one parameter for an output type, as the
// dialog opened; a routine read back for a type of the other direction is
// not taken.
TEST_F(IODialogs, TheSimulationListFollowsTheTypeItWasBuiltFor) {
    // Raises the count and fills the new last place. The returned number, counted from 1, is what
    // simFunktion holds when the routine is chosen.
    const auto add = [](TProcFuncTable& t, const char* name, int params) {
        const int n = ++t.count;
        procfunctyp& r = *t.Find(n);
        ClearProcFuncRec(r);
        r.head.name = name;
        r.head.paramCount = std::uint8_t(params);
        return n;
    };
    // MitParam and OhneParam must not appear in the list. Because they come first, the suitable
    // routines have number 2 in their tables but position 1 in the list, so a mix-up of the two
    // would show.
    add(*model->ufuncs, "MitParam", 1);
    const int fn = add(*model->ufuncs, "Fuehlerwert", 0);
    add(*model->uprocs, "OhneParam", 0);
    const int proc = add(*model->uprocs, "Stellwert", 1);

    const struct {
        int storedType;
        int chosenType;  // the IO type list's index
        int position;
        int routine;     // stored
        bool refused;    // the routine given up with a note
    } cases[] = {
        {8, 8, 1, fn, false},    // analog input: the one function without parameters
        {9, 9, 1, proc, false},  // analog output: the one procedure with a parameter
        {8, 8, 0, 0, false},     // "keine"
        {9, 8, 1, 0, true},      // a procedure chosen, then an input type
    };
    for (const auto& c : cases) {
        HeadlessBoxes().Clear();
        IOVAR v = rec;
        v.ioType = std::int16_t(c.storedType);
        std::vector<std::string> listed;
        OkWith([&](TDialogDriver& d) {
            // Read before the type is changed: it shows the list as built for the stored type.
            listed = d.Entries(ivSimulFunktion);
            d.Select(ivIOTyp, c.chosenType);
            // In the last row the list was built for output type 9, so position 1 is Stellwert.
            // With input type 8 chosen, that procedure no longer fits; OK is still accepted, but
            // simFunktion becomes 0 and a note appears.
            d.Select(ivSimulFunktion, c.position);
        });
        ASSERT_TRUE(ShowIOVarDlg(nullptr, *model, v, 1)) << c.storedType;
        // Entry 0 stands for no routine and entry 1 is the single one that fits the direction.
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[1], IsIOOutputType(c.storedType) ? "Stellwert" : "Fuehlerwert");
        EXPECT_EQ(v.simFunktion, c.routine) << c.storedType << " " << c.chosenType;
        EXPECT_EQ(v.ioType, c.chosenType);
        bool noted = false;
        for (const TShownBox& b : HeadlessBoxes().shown)
            noted |= b.text.find("Simulationsroutine") != std::string::npos;
        EXPECT_EQ(noted, c.refused);
    }
}

TEST_F(IODialogs, TheTypeNamesMapBothWays) {
    // Each of the types 0 to 11 must come back from its name, which also requires the names to
    // differ from one another.
    for (int t = 0; t < 12; ++t) EXPECT_EQ(IOTypeFromName(GetIOVarTypeName(t)), t);
    // An unknown name yields 0, which is also a valid type, so the result alone does not reveal
    // the failure.
    EXPECT_EQ(IOTypeFromName("nichts"), 0);
}

TEST_F(IODialogs, CardAddressesAreShownAndCheckedByPortKind) {
    // For 768 the text is hexadecimal, 768 being $300; the small number 2 is shown in decimal.
    EXPECT_EQ(CardAddressText(768), " $0300");
    EXPECT_EQ(CardAddressText(2), "  2");
    // The bus limits are $100 = 256 and $1000 = 4096, so 255 and 4097 are the nearest values
    // outside. Serial port 5 and parallel port 3 likewise lie one past their ranges.
    const struct {
        int kind, address;
        bool ok;
        const char* message;
    } cases[] = {
        {0, 256, true, ""},
        {0, 255, false, "Die Kartenadresse muß im Bereich von $100 bis $1000 liegen"},
        {0, 4097, false, "Die Kartenadresse muß im Bereich von $100 bis $1000 liegen"},
        {1, 4, true, ""},
        {1, 5, false, "Es sind nur serielle Ports von 1 bis 4 zulässig"},
        {2, 3, false, "Es sind nur parallele Ports 1 und 2 zulässig"},
    };
    for (const auto& c : cases) {
        // Preset to the wrong answer, so that the check has to set it.
        bool ok = !c.ok;
        std::string message;
        CheckCardAddress(c.kind, c.address, ok, message);
        EXPECT_EQ(ok, c.ok) << c.kind << " " << c.address;
        EXPECT_EQ(message, Cp1252(c.message));
    }
    std::uint16_t a = 0;
    // The form written by CardAddressText, with its leading blank, must be readable again.
    EXPECT_TRUE(ReadAddressText(" $0300", a));
    EXPECT_EQ(a, 768);
    EXPECT_TRUE(ReadAddressText("12", a));
    EXPECT_EQ(a, 12);
    EXPECT_FALSE(ReadAddressText("$xyz", a));
}

TEST_F(IODialogs, TheCardDialogChangesTheRecordOnlyOnOk) {
    TTreiberRec first;
    first.text1 = "andere.so";
    first.text2 = "Andere";
    TTreiberRec second;
    second.text1 = "simcard.so";
    second.text2 = "Simulationskarte";
    model->treiber.Append(first);
    model->treiber.Append(second);
    TIOKarteRec card = model->ioKarten[1];
    // Number 1 points to andere.so while the card names simcard.so. The dialog must go by the
    // driver's name, select the second entry and store its number 2 on OK.
    card.treiberNummer = 1;  // stale: the table changed order
    const TIOKarteRec before = card;

    dialogs.ThenPress(kIdCancel);
    EXPECT_FALSE(ShowIOBoardDlg(nullptr, *model, model->IOKarteRun(1), card, 1));
    EXPECT_EQ(std::memcmp(&card, &before, sizeof card), 0);

    std::string selected;
    dialogs.Then([&](TDialogDriver& d) {
        selected = d.Text(ibTreiber);
        // $300 is 768, the value expected in portAdresse.
        d.SetText(ibAdresse, "$300");
        d.SetChecked(ibGesperrt, true);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowIOBoardDlg(nullptr, *model, model->IOKarteRun(1), card, 1));
    EXPECT_EQ(selected, "Simulationskarte (simcard.so)");
    EXPECT_EQ(card.treiberNummer, 2);
    EXPECT_EQ(card.portAdresse, 768);
    EXPECT_EQ(card.gesperrt, 1);
    EXPECT_EQ(card.kartenname.str(), "Simulationskarte");

    // An unreadable address keeps the dialog open and the record as it is.
    const TIOKarteRec taken = card;
    dialogs.Then([&](TDialogDriver& d) {
        d.SetText(ibAdresse, "$zz");
        // The refusal is checked inside the script, while the dialog is still open.
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.Press(kIdCancel);
    });
    EXPECT_FALSE(ShowIOBoardDlg(nullptr, *model, model->IOKarteRun(1), card, 1));
    EXPECT_EQ(std::memcmp(&card, &taken, sizeof card), 0);
}

// OK without a driver chosen says what is missing, never a bare "Fehler".
TEST_F(IODialogs, OkWithoutADriverSaysWhatIsMissing) {
    // The order of the rows matters: the driver entered for the second one stays in the model, so
    // the case without drivers has to run first. The texts are in code page 1252, where E4 is the
    // letter ä.
    const struct {
        bool driverEntered;
        const char* told;
    } cases[] = {
        {false, "Kein IO-Treiber eingetragen: zuerst unter Systemdaten \x9B IO-Treiber den Treiber eintragen"},
        {true, "Kein Typ gew\xE4hlt: den Treiber der Karte aus der Liste w\xE4hlen"},
    };
    for (const auto& c : cases) {
        if (c.driverEntered) {
            TTreiberRec entry;
            entry.text1 = "simcard.so";
            entry.text2 = "Simulationskarte";
            model->treiber.Append(entry);
        }
        HeadlessBoxes().Clear();
        TIOKarteRec card = model->ioKarten[1];
        // Removes the driver from the copy by name and by number, so the dialog has nothing to
        // preselect.
        card.treiber = "";
        card.treiberNummer = 0;
        OkWith([](TDialogDriver& d) { d.SetText(ibAdresse, "0"); });
        EXPECT_FALSE(ShowIOBoardDlg(nullptr, *model, model->IOKarteRun(1), card, 1));
        EXPECT_FALSE(accepted);
        std::vector<std::string> texts;
        for (const TShownBox& b : HeadlessBoxes().shown) texts.push_back(b.text);
        // The message must match as a whole, whatever the kind of the box it came in.
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(c.told)), texts.end()) << c.told;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), std::string("Fehler")), texts.end());
    }
}

TEST_F(IODialogs, TheCardAddressIsAskedInThePortKindsRangeAndWrittenOnlyWhenChanged) {
    TIOKarteRec card;
    card.portAdresse = 768;
    // The script presses OK and falls back to cancel when the value is refused. The return value
    // false can therefore mean unchanged or refused, and the stored address is checked as well.
    const auto enter = [this](const char* text) {
        dialogs.Then([text](TDialogDriver& d) {
            d.SetText(300, text);
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
    };
    enter("768");  // unchanged: nothing to write
    EXPECT_FALSE(AskCardAddress(nullptr, 0, card));
    EXPECT_EQ(card.portAdresse, 768);
    enter("255");  // below the bus range: refused, then cancelled
    EXPECT_FALSE(AskCardAddress(nullptr, 0, card));
    EXPECT_EQ(card.portAdresse, 768);
    enter("1024");
    EXPECT_TRUE(AskCardAddress(nullptr, 0, card));
    EXPECT_EQ(card.portAdresse, 1024);
    enter("5");  // serial ports 1 to 4
    // The same dialog with another port kind: 5 is refused for serial ports, while 3, far below
    // the bus range, is accepted.
    EXPECT_FALSE(AskCardAddress(nullptr, cpkSerial, card));
    enter("3");
    EXPECT_TRUE(AskCardAddress(nullptr, cpkSerial, card));
    EXPECT_EQ(card.portAdresse, 3);
}

TEST_F(IODialogs, ThePortRangeDialogReadsHexAndDecimalAndAsksAgain) {
    std::uint16_t first = 256, last = 512;
    std::string shown;
    // The unreadable "$zz" is confirmed with OK and not cancelled; the question then comes again
    // as a new dialog, which the second script answers.
    dialogs.Then([&](TDialogDriver& d) {
        shown = d.Text(prVon);
        d.SetText(prVon, "$zz");
        d.Press(kIdOk);
    });
    dialogs.Then([](TDialogDriver& d) {
        // One field in each notation: $300 is read as 768, and 800 without the dollar sign as
        // decimal.
        d.SetText(prVon, "$300");
        d.SetText(prBis, "800");
        d.Press(kIdOk);
    });
    bool ok = false;
    AskIOPortTestRange(nullptr, first, last, ok);
    EXPECT_TRUE(ok);
    // The preset 256 is shown in hexadecimal with four digits.
    EXPECT_EQ(shown, "$0100");
    EXPECT_EQ(first, 768);
    EXPECT_EQ(last, 800);
    dialogs.ThenPress(kIdCancel);
    AskIOPortTestRange(nullptr, first, last, ok);
    EXPECT_FALSE(ok);
    // Cancelling sets ok to false and leaves the range from the run before.
    EXPECT_EQ(first, 768);
}

}  // namespace
}  // namespace valdoran
