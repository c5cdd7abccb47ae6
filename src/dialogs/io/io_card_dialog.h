#pragma once
// The IO card dialog ("Parameter eingeben", dialog 135): the driver of one
// of the project's cards (from the program's driver table), its address or
// port number, and its lock. The dialog works on a copy of the stored card
// record and writes it back only on OK, also the driver index that follows
// the driver's name when the table changed order; cancel leaves the record
// as it was. The address is not range-checked here: the caller checks it
// by the card's port kind (CheckCardAddress).
//
// Also the address ranges by port kind and the range dialog of the IO port
// test ("Io-Port-Test-Parameter eingeben", dialog 307).

#include <cstdint>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "project/records/io_cards.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TIOBoardDlgItem : int {
    ibAdresse = 300,
    ibTreiber = 301,
    ibGesperrt = 302,
};

enum TPortRangeDlgItem : int {
    prVon = 300,
    prBis = 301,
};

// Port kinds of a card's address.
enum TCardPortKind : int {
    cpkCardAddress = 0,
    cpkSerial = 1,
    cpkParallel = 2,
};

class tioboarddlg : public Tvxdialog {
  public:
    tioboarddlg(TWindowRef owner, const ProjectModel& model, iokarte& run, TIOKarteRec& card,
                int number);
    void SetupWindow() override;
    bool canclose() override;

  private:
    const ProjectModel& model_;
    iokarte& run_;
    TIOKarteRec& card_;
    TIOKarteRec copy_;
    int number_;
};

// True on OK; the card record is written only then.
bool ShowIOBoardDlg(TWindowRef owner, const ProjectModel& model, iokarte& run, TIOKarteRec& card,
                    int number);

// What the card dialog and its callers say when the driver table is empty.
std::string NoIODriverText();

// The address as the dialog shows it: " $" and four hexadecimal digits
// from 100 on, else the decimal number in 3 places.
std::string CardAddressText(std::uint16_t address);
// Decimal, or hexadecimal after "$"; blanks around it are ignored.
bool ReadAddressText(std::string_view text, std::uint16_t& address);

void GetCardAddressRange(int portKind, int& minimum, int& maximum);
void CheckCardAddress(int portKind, int address, bool& ok, std::string& message);
// "Kartenadresse eingeben" / "Adresse:" within the port kind's range; true
// only when the address was changed, which is then written to the card.
bool AskCardAddress(TWindowRef owner, int portKind, TIOKarteRec& card);

// The range of the IO port test; shown again while a text does not read.
void AskIOPortTestRange(TWindowRef owner, std::uint16_t& first, std::uint16_t& last, bool& ok);

}  // namespace valdoran
