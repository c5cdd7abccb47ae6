#pragma once
// The dialogs of a serial connection: the link kind, the port of a link
// (`TkyrComparamdlg0`), the full port and line parameters, the extra port
// options, the GSM phone, the modem connection with its initialisation
// parameters and command switches, and the mail settings.
//
// Each works on a copy of the record and writes it back only when every
// item passed its check. Secrets (the connection's password, the SIM PIN,
// the mail password) are masked fields; the PIN stays text.

#include <cstdint>
#include <string>

#include "comm/mail/mail.h"
#include "comm/record/com_param_rec.h"
#include "foundation/messages/ui_hooks.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

// The baud rate of table entry 1..19 (0 for other indices).
std::uint32_t BaudRateByIndex(int index);
inline constexpr int kBaudRatesOffered = 17;

class Tkyrverbinddlg : public Tvxdialog {
  public:
    Tkyrverbinddlg(TWindowRef owner, const std::string& caption, std::uint8_t& kind);
    void SetupWindow() override;
    bool canclose() override;

  private:
    std::uint8_t& kind_;
};
bool ShowLinkDlg(TWindowRef owner, const std::string& caption, std::uint8_t& kind);

// Beside the record's fields, the serial device the port opens: a device
// of this machine from the list or any path typed (a pseudo-terminal).
// `device` receives the path of the record's port on OK; the caller keeps
// it in the COM device map (StoreComDeviceChoice).
class TkyrComparamdlg0 : public Tvxdialog {
  public:
    TkyrComparamdlg0(TWindowRef owner, const std::string& caption, TComParamRec& rec, std::string& device);
    void SetupWindow() override;
    bool canclose() override;

  private:
    void FocusDevice();
    TComParamRec& rec_;
    std::string& device_;
    std::string shownDevice_;  // the device shown at the start
};
bool ShowComPortDlg(TWindowRef owner, const std::string& caption, TComParamRec& rec, std::string& device);

class Tcomparamdlg : public Tvxdialog {
  public:
    Tcomparamdlg(TWindowRef owner, const std::string& title, TComParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TComParamRec& rec_;
};
bool ShowComParamDlg(TWindowRef owner, const std::string& title, TComParamRec& rec);

class TComTestparamdlg : public Tvxdialog {
  public:
    TComTestparamdlg(TWindowRef owner, TComParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TComParamRec& rec_;
};
bool ShowComTestParamDlg(TWindowRef owner, TComParamRec& rec);

class Thandyparamdlg : public Tvxdialog {
  public:
    // ownPhone: the phone of this machine, whose SMS commands this program
    // carries out; the dialog then says who may send them.
    Thandyparamdlg(TWindowRef owner, const std::string& title, TComParamRec& rec, bool ownPhone);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TComParamRec& rec_;
};
bool ShowHandyParamDlg(TWindowRef owner, const std::string& title, TComParamRec& rec, bool ownPhone);

class Tmodeminitparamdlg : public Tvxdialog {
  public:
    Tmodeminitparamdlg(TWindowRef owner, TModemParamRec& modem);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TModemParamRec& modem_;
};

class Tmodembefehldlg : public Tvxdialog {
  public:
    Tmodembefehldlg(TWindowRef owner, TModemParamRec& modem, const std::string& title = "Befehle");
    void SetupWindow() override;
    bool canclose() override;

  private:
    TModemParamRec& modem_;
};

class Tmodemparamdlg3 : public Tvxdialog {
  public:
    Tmodemparamdlg3(TWindowRef owner, const std::string& title, TComParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;
    // The buttons: they work on the dialog's copy.
    void EditInitParams();
    void EditInitStrings();
    void EditCommands();
    TComParamRec& Copy() { return copy_; }

  private:
    TComParamRec& rec_;
    TComParamRec copy_;
};
bool ShowModemParamDlg(TWindowRef owner, const std::string& title, TComParamRec& rec);

class Tmailparamdlg : public Tvxdialog {
  public:
    Tmailparamdlg(TWindowRef owner, TMailParamRec& settings);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TMailParamRec& settings_;
};
void EditMailParams(TWindowRef owner, TMailParamRec& settings, bool& ok);

// Item ids.
enum TLinkDialogIds : int {
    ldKind0 = 300,                  // Tkyrverbinddlg: radio buttons 300..304
    ldPort = 300, ldBaud = 301, ldTimeout = 302, ldDelay = 303, ldDevice = 304,  // TkyrComparamdlg0
    ldHandyOwn = 300, ldHandyEmergency = 301, ldHandyPin = 302,
    ldModemOwn = 300, ldModemPrefix = 301, ldModemSetup = 302, ldModemReply = 303,
    ldModemSwitch = 304, ldModemPassword = 305, ldModemIsdn = 306, ldModemPulse = 307,
    ldModemInitStrings = 308, ldModemHangup = 309, ldModemInitButton = 310,
    ldModemStringsButton = 311, ldModemCommandsButton = 312,
    ldMailSmtp = 300, ldMailPop3 = 301, ldMailUser = 302, ldMailPassword = 303, ldMailAgent = 304,
};

}  // namespace valdoran
