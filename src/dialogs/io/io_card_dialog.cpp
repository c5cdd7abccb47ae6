/*
 * Edits the record of an IO card and asks for the port range of a test. The card dialog works on a
 * copy, fills its list from the project's driver table and writes the record back only when driver
 * and address were both accepted. ReadAddressText turns typed addresses into numbers for this
 * dialog and for the port range. The separate address question and address check share one set of
 * limits, chosen by the kind of port.
 */
#include "dialogs/io/io_card_dialog.h"

#include <algorithm>

#include "foundation/numbers/bits.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/input_dialogs.h"
#include "foundation/files/path_map.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

// For display only; SetupWindow compares the stored text1 itself, not the path as shown here.
std::string DriverEntryText(const TTreiberRec& rec) {
    return rec.text2.str() + " (" + ShownPath(rec.text1.str()) + ")";
}

}  // namespace

std::string NoIODriverText() {
    return "Kein IO-Treiber eingetragen: zuerst unter Systemdaten › IO-Treiber den Treiber eintragen"_cp;
}

// Small port numbers stay decimal, while from 100 on the address is hexadecimal: 768 appears as
// hex 300 behind a $. ReadAddressText trims the space before the $.
std::string CardAddressText(std::uint16_t address) {
    if (address >= 100) return " $" + WordToHexStr(address);
    return WordToStrWidth(address, 3);
}

bool ReadAddressText(std::string_view text, std::uint16_t& address) {
    std::string t(text);
    TrimStr(t);
    if (t.empty()) return false;
    // Parsing goes into a local, so address keeps its old value on a refusal; AskIOPortTestRange
    // relies on that.
    std::uint16_t value = 0;
    if (HexOrDecStrToWord(t, value) != 0) return false;
    address = value;
    return true;
}

tioboarddlg::tioboarddlg(TWindowRef owner, const ProjectModel& model, iokarte& run,
                         TIOKarteRec& card, int number)
    : Tvxdialog(owner), model_(model), run_(run), card_(card), copy_(card), number_(number) {
    dialogid = 135;
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    AddDlgLabel(1, 1, 0, 22, "Adresse bzw. Port-Nr", p[i++]);
    AddDlgLabel(1, 3, 1, 22, "Typ:", p[i++]);
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(24, 1, 0, 10, p[i++]);
    AddDlgDropDownList(24, 3, 1, 40, 5, p[i++]);
    AddDlgCheckBox(24, 6, 2, 20, "Gesperrt", p[i++]);
    inputcount = std::uint16_t(i - 1 - labelcount);
    AddDlgOkButton(20, 10, p[i++]);
    AddDlgCancelButton(36, 10, p[i++]);
    itemcount = std::uint16_t(i);
    SetDlgHeader(65, 14, "Parameter eingeben", p[0]);
    SetupWindow();
}

void tioboarddlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    copy_ = card_;
    const std::size_t count = model_.treiber.Count();
    for (std::size_t k = 1; k <= count; ++k) {
        const TTreiberRec& rec = model_.treiber[k];
        // The strings go in by table order, because canclose turns the selected line back into a
        // table index by adding 1.
        AddDlgComboString(*this, ibTreiber, DriverEntryText(rec));
        // The index follows the driver's name when the table changed order;
        // the caller's record learns it only on OK.
        if (rec.text1.str() == copy_.treiber.str()) copy_.treiberNummer = std::int16_t(k);
    }
    // portAdresse is signed, so an address above 32767 is held as a negative number: hex 9000,
    // which is 36864, is stored as -28672, and the cast brings back 36864.
    SetDlgItemStrMax(*this, ibAdresse, CardAddressText(std::uint16_t(copy_.portAdresse)), 8);
    SetDlgItemChecked(*this, ibGesperrt, copy_.gesperrt != 0);
    SetDlgComboSel(*this, ibTreiber, copy_.treiberNummer - 1);
}

bool tioboarddlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starting from copy_ carries over the fields the dialog does not show. All changes gather in
    // c and reach card_ only at the end, so a refused input leaves the caller's record as it was.
    TIOKarteRec c = copy_;
    const int selected = ReadDlgComboSel(*this, ibTreiber);
    // This test has to precede the access to the table, as the list can be empty or have no line
    // selected. An empty table gets its own message, since no choice could help there.
    if (selected < 0 || selected >= int(model_.treiber.Count())) {
        ShowMeldung(model_.treiber.Count() == 0 ? NoIODriverText()
                                                : "Kein Typ gewählt: den Treiber der Karte aus der Liste wählen"_cp);
        FocusInputError(ibTreiber, true);
        return false;
    }
    const TTreiberRec& driver = model_.treiber[std::size_t(selected + 1)];
    // Both texts and the number come from the same table entry, so they agree. The text in treiber
    // is what SetupWindow searches for when the table has been reordered.
    c.treiber = driver.text1.str();
    c.kartenname = driver.text2.str();
    c.treiberNummer = std::int16_t(selected + 1);
    c.gesperrt = ReadDlgItemChecked(*this, ibGesperrt) ? 1 : 0;
    std::uint16_t address = 0;
    if (!ReadAddressText(ReadDlgItemStr(*this, ibAdresse, 20), address)) {
        FocusInputError(ibAdresse, true);
        return false;
    }
    c.portAdresse = std::int16_t(address);
    card_ = c;
    return true;
}

bool ShowIOBoardDlg(TWindowRef owner, const ProjectModel& model, iokarte& run, TIOKarteRec& card,
                    int number) {
    tioboarddlg dialog(owner, model, run, card, number);
    return dialog.ShowModal() == kIdOk;
}

// Both limits are inclusive. Kinds other than serial and parallel take the default, 256 to 4096,
// which is the $100 to $1000 named in CheckCardAddress; limits and message texts have to be
// changed together.
void GetCardAddressRange(int portKind, int& minimum, int& maximum) {
    switch (portKind) {
        case cpkSerial: minimum = 1; maximum = 4; return;
        case cpkParallel: minimum = 1; maximum = 2; return;
        default: minimum = 256; maximum = 4096; return;
    }
}

bool AskCardAddress(TWindowRef owner, int portKind, TIOKarteRec& card) {
    int minimum = 0;
    int maximum = 0;
    GetCardAddressRange(portKind, minimum, maximum);
    std::int32_t address = std::uint16_t(card.portAdresse);
    if (!AskLongint(owner, "Kartenadresse eingeben", "Adresse:", minimum, maximum, address))
        return false;
    // An unchanged address returns false just like a cancel, so true means that the record was
    // modified.
    if (address == std::uint16_t(card.portAdresse)) return false;
    card.portAdresse = std::int16_t(std::uint16_t(address));
    return true;
}

void CheckCardAddress(int portKind, int address, bool& ok, std::string& message) {
    int minimum = 0;
    int maximum = 0;
    GetCardAddressRange(portKind, minimum, maximum);
    ok = address >= minimum && address <= maximum;
    // Cleared before the verdict is used, so an accepted address leaves no earlier text behind.
    // Serial port 5, outside 1 to 4, gets the serial message.
    message.clear();
    if (ok) return;
    switch (portKind) {
        case cpkSerial: message = "Es sind nur serielle Ports von 1 bis 4 zulässig"_cp; break;
        case cpkParallel: message = "Es sind nur parallele Ports 1 und 2 zulässig"_cp; break;
        default: message = "Die Kartenadresse muß im Bereich von $100 bis $1000 liegen"_cp; break;
    }
}

namespace {

// Hands back the two typed texts unparsed; AskIOPortTestRange judges them after the dialog has
// closed and reads them from texts_.
class TPortRangeDlg : public Tvxdialog {
  public:
    TPortRangeDlg(TWindowRef owner, std::uint16_t first, std::uint16_t last)
        : Tvxdialog(owner), first_(first), last_(last) {
        dialogid = 307;
        GetDlgMetricsScaled();
        TDlgItemArray& p = *par;
        int i = 1;
        AddDlgLabel(1, 1, 0, 72,
                    "Auf alle IO-Ports des im Folgenden einzugebenden Bereichs wird ein Wert",
                    p[i++]);
        AddDlgLabel(1, 2, 1, 72,
                    "geschrieben und dann geprüft, ob der Wert zurückgelesen werden kann"_cp,
                    p[i++]);
        AddDlgLabel(1, 4, 2, 14, "von Adresse", p[i++]);
        AddDlgLabel(1, 6, 3, 14, "bis Adresse", p[i++]);
        labelcount = std::uint16_t(i - 1);
        AddDlgEmptyEdit(16, 4, 0, 10, p[i]);
        p[i++].hint = "Adresse eingeben";
        AddDlgEmptyEdit(16, 6, 1, 10, p[i]);
        p[i++].hint = "Adresse eingeben";
        inputcount = std::uint16_t(i - 1 - labelcount);
        int count = 2;
        AddDlgStdButtons(74, 9, i, count, p);
        itemcount = std::uint16_t(i + count);
        SetDlgHeader(74, 12, "Io-Port-Test-Parameter eingeben", p[0]);
        SetupWindow();
    }
    void SetupWindow() override {
        Tvxdialog::SetupWindow();
        SetDlgItemStr(*this, prVon, "$" + WordToHexStr(first_));
        SetDlgItemStr(*this, prBis, "$" + WordToHexStr(last_));
    }
    bool canclose() override {
        if (!Tvxdialog::canclose()) return false;
        texts_[0] = ReadDlgItemStr(*this, prVon, 20);
        texts_[1] = ReadDlgItemStr(*this, prBis, 20);
        return true;
    }
    std::string texts_[2];

  private:
    std::uint16_t first_;
    std::uint16_t last_;
};

}  // namespace

void AskIOPortTestRange(TWindowRef owner, std::uint16_t& first, std::uint16_t& last, bool& ok) {
    std::uint16_t a = first;
    std::uint16_t b = last;
    for (;;) {
        // Each round opens a new dialog with a and b: a field that could be read returns with its
        // new number, an unreadable one with the value it had before.
        TPortRangeDlg dialog(owner, a, b);
        if (dialog.ShowModal() != kIdOk) {
            ok = false;
            return;
        }
        // Both fields are parsed before the results are combined, so a bad first address does not
        // lose a good second one.
        const bool firstOk = ReadAddressText(dialog.texts_[0], a);
        const bool lastOk = ReadAddressText(dialog.texts_[1], b);
        if (firstOk && lastOk) break;
    }
    // The caller's values change only here, so a cancel leaves them as passed in, even after
    // several rounds.
    first = a;
    last = b;
    ok = true;
}

}  // namespace valdoran
