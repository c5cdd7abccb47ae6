/*
 * Runs the text variable dialog and the storage process dialog with scripted entries and compares
 * the edited record with a copy taken before. Both fixtures build on RecordDialog: OkWith queues
 * the entries, the following Show call consumes them, and resultAfterOk and Shown tell how OK was
 * answered and which messages appeared. An accepted entry may change just the bytes of its own
 * fields, and a refused one must leave the record as it was. OkWith therefore has to come before
 * the Show call it is meant for.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "dialogs/storage/storage_process_dialog.h"
#include "dialogs/storage/text_variable_dialog.h"
#include "foundation/text/cp1252.h"
#include "project/records/storage_process.h"
#include "project/variables/text_var_refs.h"
#include "project/variables/value_texts.h"
#include "foundation/numbers/display_kinds.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::ChangedBytes;
using testing_support::DialogTest;
using testing_support::TDialogDriver;


class RecordDialog : public DialogTest {
  protected:
    // The entries are copied into the queued script because it runs after OkWith has returned.
    // What the entries themselves capture by reference must live until the Show call is over.
    void OkWith(std::function<void(TDialogDriver&)> entries) {
        dialogs.Then([this, entries](TDialogDriver& d) {
            entries(d);
            resultAfterOk = d.Press(kIdOk);
            // A result of 0 means that OK was refused and the dialog is still open; Cancel then
            // ends it, and the Show call returns false.
            if (resultAfterOk == 0) d.Press(kIdCancel);
        });
    }
    // Searches the boxes recorded since the last HeadlessBoxes().Clear(), so a test that shows
    // several dialogs clears them in between.
    bool Shown(const std::string& text) const {
        for (const auto& b : HeadlessBoxes().shown)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Stays -1 until a script has pressed OK, which keeps "never pressed" apart from the 0 of a
    // refusal.
    int resultAfterOk = -1;
};

// The model holds the variable "Wert" as number 1 and the text variable "Meldung" as number 1 of
// its own list. Tests edit copies of rec, not the entry in the model.
class TextVariableDialog : public RecordDialog {
  protected:
    TextVariableDialog() {
        AVAR v{};
        v.name = "Wert";
        model->variablen.Append(v);
        rec.name = "Meldung";
        rec.text = "alt";
        model->textvars.Append(rec);
    }
    std::unique_ptr<ProjectModel> model = std::make_unique<ProjectModel>();
    TTextVarRec rec{};
};

TEST_F(TextVariableDialog, ReferencesAreParsedAndOnlyNameTextAndReferencesChange) {
    TTextVarRec edited = rec;
    // Values other than zero, so that a dialog which resets these fields produces changed bytes.
    // With zeros a reset would go unnoticed.
    std::fill(std::begin(edited.spare275), std::end(edited.spare275), std::uint8_t(0x5A));
    edited.readPosition = 77;
    const TTextVarRec before = edited;
    OkWith([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(tvText), "alt");
        d.SetText(tvText, "Temperatur #Wert Grad");
        d.SetText(tvName, "Meldung");
    });
    // Number 1 is the place of "Meldung" itself, so entering its own name again does not count as
    // a duplicate.
    ASSERT_TRUE(ShowTextVarDlg(nullptr, *model, 1, edited));
    EXPECT_EQ(int(edited.refCount), 1);
    EXPECT_EQ(edited.refs[0].operandClass, 1);
    EXPECT_EQ(edited.refs[0].number, 1);
    EXPECT_EQ(FormatTextWithRefs(*model, 0, edited), "Temperatur #Wert Grad");
    // Offsets 0 to 20 and 271 to 276 must stay equal; the entered name is the old one, so it gives
    // no difference either.
    for (std::size_t at : ChangedBytes(before, edited))
        EXPECT_TRUE((at >= 21 && at < 271) || at >= 277) << at;
    // Shown with the variable's current value.
    model->textvars[1] = edited;
    model->variablen[1].wert = TReal6::From(21.5L);
    EXPECT_EQ(GetTextVarText(*model, 1), "Temperatur " + ValueToStrDefault(kKindValue, 21.5L) + " Grad");
}

TEST_F(TextVariableDialog, AnEmptyNameComesFromTheTextWithoutBlanks) {
    // 25 characters, two blanks among the first 20.
    OkWith([](TDialogDriver& d) {
        d.SetText(tvText, "Ofenhitze ist hochgradig!");
        d.SetText(tvName, "");
    });
    TTextVarRec edited = rec;
    ASSERT_TRUE(ShowTextVarDlg(nullptr, *model, 2, edited));
    // The text is cut to 20 characters first, "Ofenhitze ist hochgr", and then loses its two
    // blanks, which leaves 18. Removing the blanks first would give "Ofenhitzeisthochgrad" with
    // 20.
    EXPECT_EQ(edited.name.str(), "Ofenhitzeisthochgr");
    EXPECT_EQ(edited.name.str().size(), 18u);
}

TEST_F(TextVariableDialog, AFaultyEntryKeepsTheDialogOpenAndTheRecordAsItWas) {
    // Each row breaks one rule: a reference to an unknown variable, a name that a variable already
    // has, a name that begins with a digit, and a text that is too long. The second row shows that
    // text variables and variables may not share a name.
    const struct {
        std::string text;
        std::string name;
        const char* message;
    } cases[] = {
        {"Wert #Unbekannt", "Meldung", "Variable Unbekannt nicht gefunden"},
        {"Text", "Wert", "Name existiert bereits"},
        {"Text", "1Name", "Unzulässiger Name"},
        // 250 characters do not fit the 249 of the record.
        {std::string(250, 'x'), "Lang", "zu lang"},
    };
    for (const auto& c : cases) {
        // Without this, the message of an earlier row could satisfy the check of a later one.
        HeadlessBoxes().Clear();
        TTextVarRec edited = rec;
        OkWith([&](TDialogDriver& d) {
            d.SetText(tvText, c.text);
            d.SetText(tvName, c.name);
        });
        EXPECT_FALSE(ShowTextVarDlg(nullptr, *model, 1, edited)) << c.name;
        EXPECT_EQ(resultAfterOk, 0) << c.name;
        EXPECT_TRUE(ChangedBytes(rec, edited).empty()) << c.name;
        EXPECT_TRUE(Shown(Cp1252(c.message))) << c.message;
    }
    // 249 characters and a reference fit.
    TTextVarRec edited = rec;
    OkWith([](TDialogDriver& d) {
        d.SetText(tvText, std::string(244, 'y') + " #Wert");
        d.SetText(tvName, "Lang");
    });
    ASSERT_TRUE(ShowTextVarDlg(nullptr, *model, 1, edited));
    // The entry has 244 + 6 = 250 characters. The stored text keeps the 244 letters and the blank,
    // 245 in all, so "#Wert" takes no room in it; the reference is kept apart in refs.
    EXPECT_EQ(edited.text.str().size(), 245u);
}

// Works in a folder of its own, named after the process id, and makes it the current one. The data
// file is looked up by a relative name, so files from elsewhere cannot influence the result.
class StorageProcessDialog : public RecordDialog {
  protected:
    StorageProcessDialog() {
        InitSpeicherprozessRec(rec);
        rec.name = "Ofen1";
        // Relative time is accepted together with overwriting, so tests that just switch on
        // spRelativ rely on this start value.
        TSpeicherprozOptions::SetOverwrite(rec, true);
        folder = std::filesystem::temp_directory_path() /
                 ("storage_dialog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~StorageProcessDialog() override {
        // Leave the folder before it is deleted, so that the current directory never points to a
        // removed one.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    TSpeicherprozRec rec{};
    std::filesystem::path folder, previous;
};

TEST_F(StorageProcessDialog, IntervalAndPeriodAreStoredInMillisecondsAndSeconds) {
    // The interval is entered in seconds and stored in milliseconds (2.5 becomes 2500); the period
    // is entered in minutes and stored in seconds (90 becomes 5400). In refused rows ms and s are
    // placeholders that are not compared.
    const struct {
        const char* seconds;
        const char* minutes;
        bool accepted;
        Extended ms;
        Extended s;
    } cases[] = {
        {"0.001", "90", true, 1, 5400},
        {"2.5", "0", true, 2500, 0},
        {"0.0005", "90", false, 0, 0},
        {"1", "1000001", false, 0, 0},
    };
    for (const auto& c : cases) {
        TSpeicherprozRec edited = rec;
        OkWith([&](TDialogDriver& d) {
            d.SetText(spIntervall, c.seconds);
            d.SetText(spMaxDauer, c.minutes);
        });
        EXPECT_EQ(ShowSpeicherprozDlg(false, nullptr, edited), c.accepted) << c.seconds;
        if (!c.accepted) {
            EXPECT_TRUE(ChangedBytes(rec, edited).empty()) << c.seconds;
            continue;
        }
        EXPECT_EQ(edited.intervall.ToExtended(), c.ms) << c.seconds;
        EXPECT_EQ(edited.maxDauer.ToExtended(), c.s) << c.minutes;
        // period · 1000 / interval, limited to 65535.
        EXPECT_EQ(std::uint16_t(edited.maxDatensaetze), c.s == 0 ? 0 : 65535) << c.seconds;
    }
}

TEST_F(StorageProcessDialog, OnlyTheFieldsOfTheDialogChange) {
    TSpeicherprozRec edited = rec;
    OkWith([](TDialogDriver& d) {
        EXPECT_EQ(d.Text(spName), "Ofen1");
        d.SetText(spName, "Kessel");
        d.SetText(spOffset, "40");
        d.SetText(spFlush, "65535");
        d.SetChecked(spAusrichten, true);
        d.SetChecked(spNummeriert, true);
    });
    ASSERT_TRUE(ShowSpeicherprozDlg(false, nullptr, edited));
    EXPECT_EQ(edited.name.str(), "Kessel");
    EXPECT_EQ(TSpeicherprozOptions::Offset(edited), 40);
    EXPECT_EQ(std::uint16_t(edited.flushZahl), 65535);
    EXPECT_TRUE(TSpeicherprozOptions::Align(edited));
    EXPECT_TRUE(TSpeicherprozOptions::Numbered(edited));
    // These offsets cover what the script entered. A write to any other field of the record fails
    // here and prints its offset.
    for (std::size_t at : ChangedBytes(rec, edited))
        EXPECT_TRUE(at <= 70 || (at >= 217 && at <= 220) || at == 226 || at == 227 || at == 262 ||
                    at == 318)
            << at;
}

TEST_F(StorageProcessDialog, APrefixThatLeavesTheProjectFolderIsRefused) {
    // The prefix becomes the name of a file in the current folder, "Ofen1" giving "Ofen1.SDT".
    // Dots, both kinds of slash, a drive letter and an empty prefix are therefore refused.
    for (const char* name : {"Ofen.alt", "../Ofen", "sub/Ofen", "sub\\Ofen", "C:Ofen", ""}) {
        TSpeicherprozRec edited = rec;
        OkWith([&](TDialogDriver& d) { d.SetText(spName, name); });
        EXPECT_FALSE(ShowSpeicherprozDlg(false, nullptr, edited)) << name;
        EXPECT_EQ(resultAfterOk, 0) << name;
        EXPECT_EQ(edited.name.str(), "Ofen1");
    }
}

TEST_F(StorageProcessDialog, RelativeTimeNeedsOverwriteAndAnExistingFileIsNotContinued) {
    // The same record passes through all the dialogs below, each starting from what the one before
    // stored, so the order of the steps matters.
    TSpeicherprozRec edited = rec;
    OkWith([](TDialogDriver& d) {
        d.SetChecked(spUeberschreiben, false);
        d.SetChecked(spRelativ, true);
    });
    EXPECT_FALSE(ShowSpeicherprozDlg(false, nullptr, edited));
    EXPECT_TRUE(Shown(Cp1252("Bei relativer Zeit ist das Anhängen von Daten nicht möglich")));
    EXPECT_TRUE(ChangedBytes(rec, edited).empty());

    // Without a file nothing is marked.
    OkWith([](TDialogDriver& d) { d.SetChecked(spRelativ, true); });
    ASSERT_TRUE(ShowSpeicherprozDlg(false, nullptr, edited));
    EXPECT_FALSE(TSpeicherprozOptions::CannotAppend(edited));
    EXPECT_TRUE(TSpeicherprozOptions::Relative(edited));

    // With the file: marked, and back to absolute time without overwrite
    // the user is told that the file cannot be continued.
    std::ofstream("Ofen1.SDT") << "x";
    const TSpeicherprozRec before = edited;
    // OK without any entry: the mark comes from the existing file and the relative time already
    // set.
    OkWith([](TDialogDriver&) {});
    ASSERT_TRUE(ShowSpeicherprozDlg(false, nullptr, edited));
    EXPECT_TRUE(StorageFileNeedsNewFormat(before, edited));
    EXPECT_TRUE(TSpeicherprozOptions::CannotAppend(edited));
    HeadlessBoxes().Clear();
    OkWith([](TDialogDriver& d) {
        d.SetChecked(spRelativ, false);
        d.SetChecked(spUeberschreiben, false);
    });
    ASSERT_TRUE(ShowSpeicherprozDlg(false, nullptr, edited));
    EXPECT_TRUE(Shown(Cp1252("Anhängen von Daten an Datendatei nicht möglich")));
    // A new process is not told.
    HeadlessBoxes().Clear();
    OkWith([](TDialogDriver&) {});
    ASSERT_TRUE(ShowSpeicherprozDlg(true, nullptr, edited));
    EXPECT_FALSE(Shown(Cp1252("Anhängen von Daten an Datendatei nicht möglich")));
}

}  // namespace
}  // namespace valdoran
