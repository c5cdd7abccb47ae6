/*
 * Builds the communication settings dialogs: link kind, serial port, test switches, mobile phone,
 * modem and mail. A constructor fills the item records in par from slot 1, lets Finish add the
 * buttons and the header in slot 0, then calls SetupWindow to show the stored values. On OK,
 * canclose reads the controls back and returns false to refuse the input. Dialogs with input
 * checks write to the caller's record only after every check has passed. The Show functions wrap
 * this in ShowDialogAndRepaint, and the modem dialog opens further dialogs on its own working
 * copy.
 */
#include "dialogs/link/link_dialogs.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "comm/port/com_device.h"
#include "comm/port/serial_devices.h"
#include "comm/service/project_sms.h"
#include "dialogs/dialog_show.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/text/cp1252.h"
#include "project/model/message_shortcuts.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

namespace {

// Looked up through BaudRateByIndex, which counts from 1, while combo positions count from 0. 9600
// is therefore index 10 and list position 9. Changing the order changes what a list position
// means.
constexpr std::uint32_t kBaudRates[19] = {110,   300,   600,   1200,  2400,   4800,   6000,
                                          8400,  9000,  9600,  14400, 19200,  28000,  38400,
                                          56000, 57600, 115200, 128000, 256000};

// Builds a static text item. The caption and hint pass through Cp1252 here, so callers hand over
// the literals as written in the source. n is the number within the labels, not the slot in par.
void Label(TDlgItemRec& rec, int x, int y, int n, int width, const std::string& caption,
           const std::string& hint = {}) {
    AddDlgLabel(x, y, n, width, Cp1252(caption), rec);
    rec.hint = Cp1252(hint);
}

void Edit(TDlgItemRec& rec, int x, int y, int n, int width, const std::string& hint = {}) {
    AddDlgEdit(x, y, n, width, "", rec);
    rec.hint = Cp1252(hint);
}

void Box(TDlgItemRec& rec, int x, int y, int n, int width, const std::string& caption,
         const std::string& hint = {}) {
    AddDlgCheckBox(x, y, n, width, Cp1252(caption), rec);
    rec.hint = Cp1252(hint);
}

// On entry i is the first free slot, so i - 1 items are already built. Five radio buttons leave i
// at 6, and with two standard buttons itemcount becomes 7. The header goes last into slot 0, which
// is why the constructors start filling at 1. Its height is the button row plus 3.
void Finish(Tvxdialog& d, int width, int row, int& i, const std::string& caption) {
    int count = 2;
    AddDlgStdButtons(width, row, i, count, *d.par);
    d.itemcount = std::uint16_t(i - 1 + count);
    SetDlgHeader(width, row + 3, caption, (*d.par)[0]);
}

// Collects the result of several reads in the inherited ok and errorId, so a canclose can read all
// its numbers first and ask Finish once. Values returned before Finish has succeeded may be
// unusable and must not be stored.
struct TRead : TDialogReads {
    using TDialogReads::TDialogReads;
    // The value starts as the current one and is then handed to the range-checked read. It passes
    // through 32 bits, so current, lo and hi have to fit there.
    long Long(int id, long lo, long hi, long current) {
        std::int32_t v = std::int32_t(current);
        ReadDlgLongInRange(dialog, id, v, lo, hi, ok, errorId);
        return v;
    }
};

// Only the display is masked; the edit still holds the real text for reading back. The cast gives
// null for a missing control or one that is not a line edit, and then nothing happens.
void Mask(Tvxdialog& d, int id) {
    if (auto* e = qobject_cast<QLineEdit*>(DlgItemControl(d, id))) e->setEchoMode(QLineEdit::Password);
}

void SetNumber(Tvxdialog& d, int id, long value) { SetDlgItemStr(d, id, std::to_string(value)); }

// The time-out edit shows milliseconds and stores hundredths; a time-out
// below 10 ms keeps one hundredth instead of becoming no wait at all.
std::uint16_t TimeoutHsOf(long ms) { return std::uint16_t(ms > 0 && ms < 10 ? 1 : ms / 10); }

}  // namespace

// Indices run from 1 to 19; anything else gives 0 instead of reading past the table. Index 10
// gives 9600, index 0 or 20 gives 0.
std::uint32_t BaudRateByIndex(int index) { return index >= 1 && index <= 19 ? kBaudRates[index - 1] : 0; }

// --- Tkyrverbinddlg ------------------------------------------------------------

namespace {
// The position in this array is the stored kind and also the offset from ldKind0, so entries must
// not be reordered. kKindHints follows the same order.
const char* const kKindCaptions[5] = {
    "Verbindung benutzt Null-Modemkabel", "Verbindung benutzt Modem", "Verbindung benutzt Handy",
    "Verbindung benutzt Dateisystem (n.i.)", "Verbindung benutzt Internet (n.i.)"};
const char* const kKindHints[5] = {
    "Die beiden PCs sind über ein Null-Modemkabel verbunden",
    "Die beiden PCs sind über eine Modemverbindung verbunden", "Die beiden PCs per SMS verbinden",
    "Die beiden PCs per Dateisystem verbinden", "Die beiden PCs per Internet verbinden"};
}  // namespace

// kind is held by reference and changes only when canclose accepts, so the caller's byte must
// outlive the dialog.
Tkyrverbinddlg::Tkyrverbinddlg(TWindowRef owner, const std::string& caption, std::uint8_t& kind)
    : Tvxdialog(owner), kind_(kind) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    labelcount = 0;
    for (int k = 0; k < 5; ++k) {
        AddDlgRadioButton(2, 1 + 2 * k, k, 40, Cp1252(kKindCaptions[k]), p[i]);
        p[i++].hint = Cp1252(kKindHints[k]);
    }
    inputcount = 5;
    Finish(*this, 50, 11, i, caption);
    // Runs after Finish, when the item records are complete. Within a constructor the virtual call
    // reaches this class's SetupWindow, not one of a class derived from it.
    SetupWindow();
}

void Tkyrverbinddlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // At most one button is checked. A stored kind above 4 matches none and leaves all five
    // unchecked.
    for (int k = 0; k < 5; ++k) SetDlgItemChecked(*this, ldKind0 + k, k == kind_);
}

bool Tkyrverbinddlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starting from the stored kind keeps it when no button is checked.
    int kind = kind_;
    for (int k = 0; k < 5; ++k)
        if (ReadDlgItemChecked(*this, ldKind0 + k)) kind = k;
    // Kinds 3 and 4 can be picked in the dialog but are refused here, before kind_ is touched. The
    // dialog therefore hands out only 0, 1 or 2.
    if (kind > 2) {
        InfoMessageBox("nicht implementiert");
        return false;
    }
    kind_ = std::uint8_t(kind);
    return true;
}

bool ShowLinkDlg(TWindowRef owner, const std::string& caption, std::uint8_t& kind) {
    return ShowDialogAndRepaint<Tkyrverbinddlg>(owner, caption, kind);
}

// --- TkyrComparamdlg0 ----------------------------------------------------------

TkyrComparamdlg0::TkyrComparamdlg0(TWindowRef owner, const std::string& caption, TComParamRec& rec,
                                   std::string& device)
    : Tvxdialog(owner), rec_(rec), device_(device) {
    // The five labels and the five inputs use the same hint texts, so pointing at either explains
    // the field. Labels and inputs are numbered separately, both from 0.
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    const char* hints[5] = {"Nummer des Com-Ports (1-4) wählen.", "Bei der Verbindung verwendete Baudrate wählen",
                            "Wartezeit bei Empfang eines Bytes", "Verzögerung vor Senden eines Bytes",
                            "Serielles Gerät des Com-Ports wählen oder seinen Pfad eingeben "
                            "(ein Pseudo-Terminal z. B. /dev/pts/3)"};
    Label(p[i++], 1, 1, 0, 30, "Com-Port", hints[0]);
    Label(p[i++], 1, 3, 1, 30, "Baudrate", hints[1]);
    Label(p[i++], 1, 5, 2, 30, "Timeout(ms)", hints[2]);
    Label(p[i++], 1, 7, 3, 30, "Sendedelay(Mikrosec.)", hints[3]);
    Label(p[i++], 1, 9, 4, 10, "Gerät", hints[4]);
    labelcount = 5;
    Edit(p[i++], 32, 1, 0, 12, hints[0]);
    // The slot is used twice: the builder fills p[i], and the next line adds the hint and only
    // then moves i on. The combo box for the device works the same way.
    AddDlgDropDownList(32, 3, 1, 12, 10, p[i]);
    p[i++].hint = Cp1252(hints[1]);
    Edit(p[i++], 32, 5, 2, 12, hints[2]);
    Edit(p[i++], 32, 7, 3, 12, hints[3]);
    AddDlgComboBox(12, 9, 4, 32, 10, 0, p[i]);  // typed paths too
    p[i++].hint = Cp1252(hints[4]);
    inputcount = 5;
    Finish(*this, 48, 11, i, caption);
    dialogid = 105;  // set after the items: no help button
    SetupWindow();
}

void TkyrComparamdlg0::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetNumber(*this, ldPort, rec_.Port);
    // Stays -1 when the stored rate is not among those offered. The list then shows no choice, and
    // canclose refuses OK until the user picks a rate.
    int selected = -1;
    for (int k = 1; k <= kBaudRatesOffered; ++k) {
        AddDlgComboString(*this, ldBaud, std::to_string(BaudRateByIndex(k)));
        // Rate index k sits at list position k - 1; canclose adds the 1 again when it reads the
        // position.
        if (BaudRateByIndex(k) == rec_.BaudRate) selected = k - 1;
    }
    SetDlgComboSel(*this, ldBaud, selected);
    // Stored hundredths are shown as milliseconds: 50 appears as 500.
    SetNumber(*this, ldTimeout, long(rec_.timeoutHs) * 10);
    SetNumber(*this, ldDelay, rec_.transDelayMms);
    // The found devices are only suggestions. The path set below may be missing from the list,
    // because the combo box also accepts typed text.
    for (const std::string& path : ListSerialDevices()) AddDlgComboString(*this, ldDevice, path);
    // Remembered so that canclose can tell a path the user changed from one that was merely shown
    // for the old port.
    shownDevice_ = ComDevicePath(rec_.Port);
    SetDlgItemStr(*this, ldDevice, shownDevice_);
}

// Works on a copy and goes through three stages: the field reads, the form of the device path,
// then the question about a device with a problem. A refusal at any stage leaves both rec_ and
// device_ as they were.
bool TkyrComparamdlg0::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TComParamRec copy = rec_;
    TRead r(*this);
    copy.Port = std::uint8_t(r.Long(ldPort, 1, 5, copy.Port));
    const int sel = ReadDlgComboSel(*this, ldBaud);
    if (sel < 0) {
        // An error already noted by an earlier read is kept, so the first faulty field stays the
        // one reported.
        if (r.errorId == 0) r.errorId = ldBaud;
        r.ok = false;
    } else {
        copy.BaudRate = BaudRateByIndex(sel + 1);
    }
    const long ms = r.Long(ldTimeout, 1, 100000, long(copy.timeoutHs) * 10);
    copy.transDelayMms = std::uint16_t(r.Long(ldDelay, 0, 5000, copy.transDelayMms));
    // The device left as shown stays the port's own when another port is
    // chosen; an empty one is the port's default device.
    std::string device = ReadDlgItemStr(*this, ldDevice, 255);
    // If port 1 showed its path and the user changes only the port to 2, the path of port 1 would
    // otherwise be carried over to port 2. An edited path is kept as typed, whatever the port.
    if (device == shownDevice_ && copy.Port != rec_.Port) device = ComDevicePath(copy.Port);
    // The default must be filled in before the path check below, since front() may not be called
    // on an empty string.
    if (device.empty()) device = DefaultComDevicePath(copy.Port);
    // The reads are judged before the device, so number errors are reported first and the device
    // is not probed for a port number that failed its check.
    if (!r.Finish()) return false;
    if (device.front() != '/') {
        ShowFehlerMeldung(Cp1252("Das Gerät wird mit seinem Pfad angegeben, z. B. /dev/ttyUSB0"));
        FocusDevice();
        return false;
    }
    // A new choice that is not there (an adapter not plugged in) is used only when the user says so.
    const std::string problem = device == ComDevicePath(copy.Port)
                                    ? std::string()
                                    : SerialDeviceProblem(device, "COM" + std::to_string(copy.Port), false);
    // A device that is already the port's own gives an empty problem text and is accepted without
    // a probe or a question. On No the dialog stays open with the focus in the device field.
    if (!problem.empty() && !AskYesNo(problem + "\r\nTrotzdem verwenden?")) {
        FocusDevice();
        return false;
    }
    // Both stored forms of the time-out come from the same rounded hundredths, so they agree: 25
    // ms becomes 2 hundredths and 20 ms, and 5 ms becomes 1 and 10.
    const std::uint16_t hs = TimeoutHsOf(ms);
    copy.timeoutHs = hs;
    copy.timeoutMs = std::uint16_t(hs * 10u);
    // The link kind and the modem part stay what the link dialog chose.
    rec_ = copy;
    // The path is only handed to the caller; assigning it to the port is not done in this dialog.
    device_ = device;
    return true;
}

// Puts the cursor back into the device field after a refusal; a control that does not exist is
// passed over.
void TkyrComparamdlg0::FocusDevice() {
    if (QWidget* control = DlgItemControl(*this, ldDevice)) control->setFocus();
}

bool ShowComPortDlg(TWindowRef owner, const std::string& caption, TComParamRec& rec, std::string& device) {
    return ShowDialogAndRepaint<TkyrComparamdlg0>(owner, caption, rec, device);
}

// --- Tcomparamdlg --------------------------------------------------------------

namespace {
// One row of the port table: the caption and the inclusive limits that canclose passes to the
// range check. The row number links it to PortFieldValue, SetPortField and the edit with id
// kInputIdBase + k.
struct TPortField {
    const char* label;
    long lo, hi;
};
// The limits follow the storage: 655350 ms are 65535 hundredths, the most that timeoutHs can hold,
// and the two notify thresholds span a signed 16-bit number. Unlike the short port dialog, the
// baud rate here may be any number in its range, not just one of kBaudRates.
const TPortField kPortFields[18] = {
    {"Com-Port", 1, 5}, {"Baudrate", 110, 256000}, {"Empfangspuffergröße", 0, 65535},
    {"Sendepuffergröße", 0, 65535}, {"Timoutzeit(ms)", 0, 655350}, {"Bits", 4, 8},
    {"Stopbits(0=1,1=1.5,2=2)", 0, 2}, {"Parität(0=ohne,1=odd,2=even)", 0, 4}, {"Parität prüfen", 0, 1},
    {"Sendepuffer nutzen", 0, 1}, {"Eventzeichen", 0, 255}, {"RXZeichen melden", 0, 1},
    {"Eventzeichen melden", 0, 1}, {"TXEMPTY melden", 0, 1}, {"Fehler melden", 0, 1},
    {"Sendepuffernachricht bei", -32768, 32767}, {"Empfangspuffernachricht bei", -32768, 32767},
    {"Sendeverzögerung", 0, 1}};

// The reading half of the table, with the time-out converted to milliseconds. Row 17 is handled by
// default, so a new row needs its own case here and in SetPortField, or it would work on
// sendDelaySwitch.
long PortFieldValue(const TComParamRec& r, int k) {
    switch (k) {
        case 0: return r.Port;
        case 1: return long(r.BaudRate);
        case 2: return r.RBuff;
        case 3: return r.TBuff;
        case 4: return long(r.timeoutHs) * 10;
        case 5: return r.DataBits;
        case 6: return r.StopBits;
        case 7: return r.Pari;
        case 8: return r.CheckPar;
        case 9: return r.comsend1byte;
        case 10: return r.comseparatorbyte;
        case 11: return r.dcb_eventFLAG;
        case 12: return r.dcb_eventCHAR;
        case 13: return r.dcb_eventTXEMPTY;
        case 14: return r.dcb_eventERR;
        case 15: return r.transNotify;
        case 16: return r.recNotify;
        default: return r.sendDelaySwitch;
    }
}

// The counterpart of PortFieldValue. The casts cut off silently, so v must already have passed the
// limits of row k in kPortFields.
void SetPortField(TComParamRec& r, int k, long v) {
    switch (k) {
        case 0: r.Port = std::uint8_t(v); break;
        case 1: r.BaudRate = std::uint32_t(v); break;
        case 2: r.RBuff = std::uint16_t(v); break;
        case 3: r.TBuff = std::uint16_t(v); break;
        // timeoutHs has to be set first because timeoutMs is calculated from it. An entry of 25 ms
        // gives 2 and 20.
        case 4: r.timeoutHs = TimeoutHsOf(v); r.timeoutMs = std::uint16_t(r.timeoutHs * 10u); break;
        case 5: r.DataBits = std::uint8_t(v); break;
        case 6: r.StopBits = std::uint8_t(v); break;
        case 7: r.Pari = std::uint8_t(v); break;
        case 8: r.CheckPar = std::uint8_t(v); break;
        case 9: r.comsend1byte = std::uint8_t(v); break;
        case 10: r.comseparatorbyte = std::uint8_t(v); break;
        case 11: r.dcb_eventFLAG = std::uint8_t(v); break;
        case 12: r.dcb_eventCHAR = std::uint8_t(v); break;
        case 13: r.dcb_eventTXEMPTY = std::uint8_t(v); break;
        case 14: r.dcb_eventERR = std::uint8_t(v); break;
        case 15: r.transNotify = std::int16_t(v); break;
        case 16: r.recNotify = std::int16_t(v); break;
        default: r.sendDelaySwitch = std::uint8_t(v); break;
    }
}
}  // namespace

Tcomparamdlg::Tcomparamdlg(TWindowRef owner, const std::string& title, TComParamRec& rec)
    : Tvxdialog(owner), rec_(rec) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    // Two columns of nine rows: k % 9 gives the row and k < 9 the column. Field 8 is at row 17 on
    // the left, field 9 starts again at row 1 on the right. The edits below use the same formula
    // and so line up with their labels.
    for (int k = 0; k < 18; ++k)
        Label(p[i++], k < 9 ? 1 : 41, 1 + 2 * (k % 9), k, 26, kPortFields[k].label);
    labelcount = 18;
    for (int k = 0; k < 18; ++k) Edit(p[i++], k < 9 ? 28 : 68, 1 + 2 * (k % 9), k, 12);
    inputcount = 18;
    Finish(*this, 83, 19, i, title);
    SetupWindow();
}

void Tcomparamdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    for (int k = 0; k < 18; ++k) SetNumber(*this, kInputIdBase + k, PortFieldValue(rec_, k));
}

bool Tcomparamdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TComParamRec copy = rec_;
    TRead r(*this);
    long values[18];
    // Reading and storing are separate loops. While this one runs, copy still holds the stored
    // values, and nothing is written to it until Finish has accepted all 18 fields.
    for (int k = 0; k < 18; ++k)
        values[k] = r.Long(kInputIdBase + k, kPortFields[k].lo, kPortFields[k].hi, PortFieldValue(copy, k));
    if (!r.Finish()) return false;
    for (int k = 0; k < 18; ++k) SetPortField(copy, k, values[k]);
    rec_ = copy;
    return true;
}

bool ShowComParamDlg(TWindowRef owner, const std::string& title, TComParamRec& rec) {
    return ShowDialogAndRepaint<Tcomparamdlg>(owner, title, rec);
}

// --- TComTestparamdlg ----------------------------------------------------------

namespace {
// The position is the k of TestBoxField and the offset of the box from kInputIdBase + 4. Boxes 17
// and 18 have no byte of their own: both show the one value xcomprotokollart.
const char* const kTestBoxes[19] = {
    "Notify verwenden", "DOS: PC-DTR-On", "DOS: PC-RTS-On", "DTR-Handshake", "RTS-Handshake",
    "CTS output flow control PC-Out-Cts-Flow", "DSR output flow control PC-Out-Dsr-Flow", "Windowstimeout",
    "DSR signal changed state überwachen", "CTS signal changed state überwachen",
    "Ring signal changed state überwachen", "RLSD signal changed state überwachen",
    "Break signal changed state überwachen", "Modem-Automodedetect", "DCD-Signal nur bei aktiver Verbindung",
    "DSR-Signal nur setzen,wenn Modem online", "CTS-Signal nur setzen,wenn RTS-Signal gesetzt",
    "dtr-dsr-protokoll", "rts-cts-protokoll"};

// Gives the address of the byte behind box k, so SetupWindow and canclose share one mapping for
// reading and writing. The pointer goes into r and lives no longer than r. It is null where no
// single byte belongs to the box, so callers must test it.
std::uint8_t* TestBoxField(TComParamRec& r, int k) {
    switch (k) {
        case 0: return &r.usewinnotify;
        case 1: return &r.com_dtr_on;
        case 2: return &r.com_rts_on;
        case 3: return &r.Dtrstatus;
        case 4: return &r.RtsStatus;
        case 5: return &r.OutCtsFlow;
        case 6: return &r.OutDsrFlow;
        case 7: return &r.usewincomtimeout;
        case 8: return &r.dcb_eventDSR;
        case 9: return &r.dcb_EVentCTS;
        case 10: return &r.dcb_EVentRING;
        case 11: return &r.dcb_EVentRLSD;
        case 12: return &r.dcb_EVentBREAK;
        case 13: return &r.modem.automodedetect;
        case 16: return &r.modem.modemusects;
        default: return nullptr;
    }
}
}  // namespace

TComTestparamdlg::TComTestparamdlg(TWindowRef owner, TComParamRec& rec) : Tvxdialog(owner), rec_(rec) {
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    const char* labels[4] = {"Timoutzeit(ms)", "Interruptart", "Eventmaske holen", "Modemumschaltzeit(ms)"};
    for (int k = 0; k < 4; ++k) Label(p[i++], 1, 1 + 2 * k, k, 30, labels[k]);
    labelcount = 4;
    for (int k = 0; k < 4; ++k) Edit(p[i++], 32, 1 + 2 * k, k, 12);
    // The four edits take input numbers 0 to 3, so the boxes start at 4. The same offset appears
    // wherever a box is set or read.
    for (int k = 0; k < 19; ++k) Box(p[i++], 1, 9 + 2 * k, 4 + k, 46, kTestBoxes[k]);
    inputcount = 23;
    Finish(*this, 48, 47, i, "COM-Zusatzparameter eingeben");
    SetupWindow();
}

void TComTestparamdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetNumber(*this, kInputIdBase + 0, long(rec_.timeoutHs) * 10);
    SetNumber(*this, kInputIdBase + 2, rec_.eventmaskholen);
    SetNumber(*this, kInputIdBase + 3, rec_.modem.modemumschaltzeitMs);
    for (int k = 0; k < 19; ++k) {
        bool on = false;
        if (std::uint8_t* f = TestBoxField(rec_, k)) on = *f != 0;
        // One stored value is spread over two boxes: 1 checks box 17, 2 checks box 18, and any
        // other value leaves both unchecked.
        if (k == 17) on = rec_.modem.xcomprotokollart == 1;
        if (k == 18) on = rec_.modem.xcomprotokollart == 2;
        SetDlgItemChecked(*this, kInputIdBase + 4 + k, on);
    }
}

bool TComTestparamdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TComParamRec copy = rec_;
    TRead r(*this);
    const long ms = r.Long(kInputIdBase + 0, 0, 655350, long(copy.timeoutHs) * 10);
    const long fetch = r.Long(kInputIdBase + 2, 0, 2, copy.eventmaskholen);
    // The limit of 255 is the largest value that fits the byte it is stored in below.
    const long switchMs = r.Long(kInputIdBase + 3, 0, 255, copy.modem.modemumschaltzeitMs);
    if (!r.Finish()) return false;
    copy.timeoutHs = TimeoutHsOf(ms);
    copy.timeoutMs = std::uint16_t(copy.timeoutHs * 10u);
    copy.eventmaskholen = std::uint8_t(fetch);
    copy.modem.modemumschaltzeitMs = std::uint8_t(switchMs);
    // Boxes are read only after Finish has accepted the numbers, since a check box cannot hold
    // invalid input. Each mapped byte becomes exactly 0 or 1.
    for (int k = 0; k < 19; ++k)
        if (std::uint8_t* f = TestBoxField(copy, k)) *f = ReadDlgItemChecked(*this, kInputIdBase + 4 + k) ? 1 : 0;
    // Nothing in this method stops the user from checking both protocol boxes. The second is read
    // last and wins, so both together give 2; neither gives 0.
    std::uint8_t kind = 0;
    if (ReadDlgItemChecked(*this, kInputIdBase + 4 + 17)) kind = 1;
    if (ReadDlgItemChecked(*this, kInputIdBase + 4 + 18)) kind = 2;
    // Called after the box loop, so whatever it changes in copy is not overwritten by the boxes.
    SetComHandshake(kind, copy);
    rec_ = copy;
    return true;
}

bool ShowComTestParamDlg(TWindowRef owner, TComParamRec& rec) {
    return ShowDialogAndRepaint<TComTestparamdlg>(owner, rec);
}

// --- Thandyparamdlg ------------------------------------------------------------

Thandyparamdlg::Thandyparamdlg(TWindowRef owner, const std::string& title, TComParamRec& rec, bool ownPhone)
    : Tvxdialog(owner), rec_(rec) {
    // With ownPhone set, two more labels about the allow-list appear below the three fields, and
    // the button row moves from 7 to 10 to make room. The inputs are the same in both forms.
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    const std::string hints[3] = {"", "In Notfällen wird diese Telefonnummer angerufen.",
                                  "Hier den Pincode der Simkarte eintragen."};
    Label(p[i++], 1, 1, 0, 25, "eigene Telefonnr.", hints[0]);
    Label(p[i++], 1, 3, 1, 25, "Notfall-Telefonnr.", hints[1]);
    Label(p[i++], 1, 5, 2, 25, "Pincode", hints[2]);
    labelcount = 3;
    if (ownPhone) {
        // SMS commands are taken only from the senders of the allow-list;
        // who sets up the phone learns here whether anybody is allowed.
        Label(p[i++], 1, 7, 3, 54, "SMS-Befehle nur von den Nummern in SMSALLOW.TXT:");
        // Uses the builder directly, so unlike the text passed to Label this note is not converted
        // by Cp1252.
        AddDlgLabel(1, 8, 4, 54, SmsAllowListNote(), p[i++]);
        labelcount = 5;
    }
    for (int k = 0; k < 3; ++k) Edit(p[i++], 28, 1 + 2 * k, k, 25, hints[k]);
    inputcount = 3;
    Finish(*this, 56, ownPhone ? 10 : 7, i, title);
    SetupWindow();
}

void Thandyparamdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, ldHandyOwn, ComText(rec_.modem.ownNumber), 20);
    // The emergency number has no field of its own here; it is kept in the modem part's
    // dialNumber.
    SetDlgItemStrMax(*this, ldHandyEmergency, ComText(rec_.modem.dialNumber), 20);
    SetDlgItemStrMax(*this, ldHandyPin, ComPinText(rec_), 8);
    Mask(*this, ldHandyPin);
}

bool Thandyparamdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TComParamRec copy = rec_;
    bool ok = true;
    int errorId = 0;
    std::string pin;
    // Only the PIN can refuse this dialog. The length is tested just when the digits were read
    // without error, so an earlier error is not replaced by the length message. Three digits are
    // refused, four to eight accepted.
    ReadDlgDigits(*this, ldHandyPin, 8, true, pin, ok, errorId);
    if (ok && (pin.size() < 4 || pin.size() > 8)) {
        NoteInputError(ldHandyPin, "Der Pincode hat 4 bis 8 Ziffern", errorId);
        ok = false;
    }
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    // The two telephone numbers are taken as typed, up to 20 characters, and may be empty. They
    // are read after the PIN has passed and go into the copy first, so rec_ changes in one step.
    SetComText(copy.modem.ownNumber, ReadDlgItemStr(*this, ldHandyOwn, 20));
    SetComText(copy.modem.dialNumber, ReadDlgItemStr(*this, ldHandyEmergency, 20));
    SetComPinText(copy, pin);
    rec_ = copy;
    return true;
}

bool ShowHandyParamDlg(TWindowRef owner, const std::string& title, TComParamRec& rec, bool ownPhone) {
    return ShowDialogAndRepaint<Thandyparamdlg>(owner, title, rec, ownPhone);
}

// --- Tmodeminitparamdlg --------------------------------------------------------

Tmodeminitparamdlg::Tmodeminitparamdlg(TWindowRef owner, TModemParamRec& modem)
    : Tvxdialog(owner), modem_(modem) {
    // Edits the given modem record in place, without a copy of its own. Tmodemparamdlg3 passes its
    // working copy, so a change accepted here is still dropped when the outer dialog is cancelled.
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    const std::string labels[5] = {"Rufzeichen vor Beantworten", "Max. Verbindungaufbauzeit(s)",
                                   "Lautsprechermodus(0-2)", "Lautstärke(0-3)", "Wählen-Warteart"};
    const std::string hints[5] = {
        "Hier die Anzahl der Rufzeicheneintragen, nach denen das Modem abhebt.",
        "Hier die maximale Wartezeit für den Verbindungsaufbau eintragen.",
        "Lautsprechermodus 0: immer aus 1: bis Connect ein 2: immer ein", "Lautstärke einstellen",
        "0: kein Wählton, keine Besetztprüfung 1: Verbindungsrate 2: Wählton 3: Besetzt 4: Wählton und Besetzt"};
    for (int k = 0; k < 5; ++k) Label(p[i++], 1, 1 + 2 * k, k, 30, labels[k], hints[k]);
    labelcount = 5;
    for (int k = 0; k < 5; ++k) Edit(p[i++], 32, 1 + 2 * k, k, 10, hints[k]);
    Box(p[i++], 1, 11, 5, 40, "Connect-Parameter melden", "Nach Verbindungsaufbau Verbindungsparameter melden.");
    Box(p[i++], 1, 13, 6, 40, "CTS-RTS-Protokoll verwenden");
    inputcount = 7;
    Finish(*this, 50, 15, i, "Initparameter");
    SetupWindow();
}

void Tmodeminitparamdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The order of these values matches labels, hints and input numbers 0 to 4; canclose reads the
    // fields by the same numbers.
    const long values[5] = {modem_.beantwortklingelzahl, modem_.verbindaufbauzeitsec, modem_.lautsprechermodus,
                            modem_.lautstaerke, modem_.dialWaitMode};
    for (int k = 0; k < 5; ++k) SetNumber(*this, kInputIdBase + k, values[k]);
    SetDlgItemChecked(*this, kInputIdBase + 5, modem_.connectparamreport != 0);
    SetDlgItemChecked(*this, kInputIdBase + 6, modem_.xcomprotokollart == 2);
}

bool Tmodeminitparamdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    TRead r(*this);
    const long rings = r.Long(kInputIdBase + 0, 1, 10, modem_.beantwortklingelzahl);
    const long setup = r.Long(kInputIdBase + 1, 5, 65535, modem_.verbindaufbauzeitsec);
    const long speaker = r.Long(kInputIdBase + 2, 0, 2, modem_.lautsprechermodus);
    const long volume = r.Long(kInputIdBase + 3, 0, 3, modem_.lautstaerke);
    const long wait = r.Long(kInputIdBase + 4, 0, 4, modem_.dialWaitMode);
    // From here on nothing can fail. All assignments to modem_ come after this line, so a refused
    // entry never leaves the record half changed.
    if (!r.Finish()) return false;
    modem_.beantwortklingelzahl = std::uint8_t(rings);
    modem_.verbindaufbauzeitsec = std::uint16_t(setup);
    modem_.lautsprechermodus = std::uint8_t(speaker);
    modem_.lautstaerke = std::uint8_t(volume);
    modem_.dialWaitMode = std::uint8_t(wait);
    modem_.connectparamreport = ReadDlgItemChecked(*this, kInputIdBase + 5) ? 1 : 0;
    // The box stands for just two values, 2 when checked and 0 when not, so OK also replaces a
    // stored 1 by 0.
    modem_.xcomprotokollart = ReadDlgItemChecked(*this, kInputIdBase + 6) ? 2 : 0;
    modem_.handshakeInEffect = 0;
    return true;
}

// --- Tmodembefehldlg -----------------------------------------------------------

namespace {
// The position is the index into useCommand and ignoreResult. Commands are counted from 1 in the
// notes below, so command 1 is index 0 and command 14 is index 13.
const char* const kCommandNames[14] = {
    "Vollduplex-Befehl", "Lautsprecher-Befehl", "Lautstärke-Befehl", "Warteart-Befehl", "DCD-Befehl",
    "DSR-Befehl", "DTR-Befehl", "CTS-Befehl", "Protokoll-Befehl", "Antwortmodus-Befehl",
    "Verbindungwarte-Befehl", "Auto Auflegen-Befehl", "Connectreport-Befehl", "Store-Config-Befehl"};
}  // namespace

// Command k owns two neighbouring boxes: input 2k for sending it and 2k + 1 for ignoring its
// result. Command index 3 thus has inputs 6 and 7. The flags of the fixed commands are set in the
// caller's record already here, not first on OK, so they stay set after Cancel.
Tmodembefehldlg::Tmodembefehldlg(TWindowRef owner, TModemParamRec& modem, const std::string& title)
    : Tvxdialog(owner), modem_(modem) {
    if (TraceMode != 0) WriteTraceLine("tmodembefehldlg.create start");
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    for (int k = 0; k < 14; ++k) Label(p[i++], 1, 1 + 2 * k, k, 20, kCommandNames[k]);
    labelcount = 14;
    for (int k = 0; k < 14; ++k) {
        Box(p[i++], 22, 1 + 2 * k, 2 * k, 17, "Befehl verwenden");
        Box(p[i++], 40, 1 + 2 * k, 2 * k + 1, 22, "Ergebnis ignorieren");
    }
    inputcount = 28;
    Finish(*this, 64, 29, i, title);
    // Commands 2 to 13 are always sent: only 1 and 14 can be switched.
    for (int k = 1; k <= 12; ++k) modem_.useCommand[k] = 1;
    // Must follow the loop that sets the fixed commands, so that their boxes are shown checked.
    SetupWindow();
    if (TraceMode != 0) WriteTraceLine("tmodembefehldlg.create ende");
}

void Tmodembefehldlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    for (int k = 0; k < 14; ++k) {
        SetDlgItemChecked(*this, kInputIdBase + 2 * k, modem_.useCommand[k] != 0);
        SetDlgItemChecked(*this, kInputIdBase + 2 * k + 1, modem_.ignoreResult[k] != 0);
        // The boxes of the fixed commands are greyed out but still show their state. Their second
        // box stays usable, so the result of a fixed command can be ignored.
        if (k >= 1 && k <= 12)
            if (QWidget* w = DlgItemControl(*this, kInputIdBase + 2 * k)) w->setEnabled(false);
    }
}

bool Tmodembefehldlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Only the two switchable commands are read back; the others keep the 1 set by the
    // constructor. No input can be invalid here, so the record is written directly.
    for (int k : {0, 13}) modem_.useCommand[k] = ReadDlgItemChecked(*this, kInputIdBase + 2 * k) ? 1 : 0;
    for (int k = 0; k < 14; ++k) modem_.ignoreResult[k] = ReadDlgItemChecked(*this, kInputIdBase + 2 * k + 1) ? 1 : 0;
    return true;
}

// --- Tmodemparamdlg3 -----------------------------------------------------------

Tmodemparamdlg3::Tmodemparamdlg3(TWindowRef owner, const std::string& title, TComParamRec& rec)
    : Tvxdialog(owner), rec_(rec), copy_(rec) {
    // copy_ was taken from rec at construction. The three buttons open dialogs that change
    // copy_.modem, and canclose builds on it, so all changes reach rec_ together or, on Cancel,
    // not at all.
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    const std::string labels[6] = {"eigene Telefonnr.", "eigene Amtsvorwahl", "Max. Verbindungaufbauzeit(s)",
                                   "Antwortwartezeit(s)", "Modemumschaltzeit(ms)", "Kennwort"};
    const std::string hints[6] = {
        "eigene Telefonnr. eingeben", "Hier die Amtsvorwahl der Nebenstellenanlage eintragen.",
        "Hier die maximale Wartezeit für den Verbindungsaufbau eintragen.",
        "Hier die maximale Wartezeit auf eine Antwort von der Gegenstelle eintragen.",
        "Wartezeit vor Befehlen bei Modemverbindung",
        "Hier ggf. ein Kennwort für die Herstellung der Verbindung eingeben."};
    for (int k = 0; k < 6; ++k) Label(p[i++], 1, 1 + 2 * k, k, 30, labels[k], hints[k]);
    labelcount = 6;
    for (int k = 0; k < 6; ++k) Edit(p[i++], 32, 1 + 2 * k, k, 22, hints[k]);
    Box(p[i++], 1, 13, 6, 40, "Gegenstelle ist ISDN", "Dieses Feld markieren, wenn die Gegenstelle ein ISDN-Anschluss ist.");
    Box(p[i++], 1, 15, 7, 40, "Puls-Wahl verwenden", "Dieses Feld markieren, wenn der Anschluss Pulswahl erfordert.");
    Box(p[i++], 1, 17, 8, 40, "Initstrings verwenden",
        "Wird dies Feld markiert, so werden im Anschluss an die Initialisierung die InitStrings ans Modem gesendet.");
    Box(p[i++], 1, 19, 9, 40, "Hangup-Command verwenden", "Bei fehlgeschlagener Verbindung Hangup-Command ausgeben.");
    // The three buttons count as inputs and continue the numbering at 10: six edits, four boxes
    // and three buttons make inputcount 13.
    AddDlgButton(false, 1, 21, 10, 18, Cp1252("Parameter ändern"), p[i++]);
    AddDlgButton(false, 20, 21, 11, 18, Cp1252("InitStrings ändern"), p[i++]);
    AddDlgButton(false, 39, 21, 12, 16, "Erweitert", p[i++]);
    inputcount = 13;
    Finish(*this, 58, 23, i, title);
    SetupWindow();
}

void Tmodemparamdlg3::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The fields are filled from the working copy, not from rec_.
    const auto& m = copy_.modem;
    SetDlgItemStrMax(*this, ldModemOwn, ComText(m.ownNumber), 20);
    SetDlgItemStrMax(*this, ldModemPrefix, ComText(m.exchangePrefix), 10);
    SetNumber(*this, ldModemSetup, m.verbindaufbauzeitsec);
    SetNumber(*this, ldModemReply, m.xantwortwartezeit);
    SetNumber(*this, ldModemSwitch, m.modemumschaltzeitMs);
    SetDlgItemStrMax(*this, ldModemPassword, ComText(m.password), 20);
    Mask(*this, ldModemPassword);
    SetDlgItemChecked(*this, ldModemIsdn, m.gegenstelleisdn != 0);
    SetDlgItemChecked(*this, ldModemPulse, m.pulswahl != 0);
    SetDlgItemChecked(*this, ldModemInitStrings, m.useInitStrings != 0);
    SetDlgItemChecked(*this, ldModemHangup, m.useHangup != 0);
    auto bind = [this](int id, void (Tmodemparamdlg3::*fn)()) {
        // The handler captures this and the method pointer by value, so it remains usable after
        // bind has gone out of scope. A missing button is skipped.
        if (auto* b = qobject_cast<QAbstractButton*>(FindControl(id))) SetButtonHandler(b, [this, fn] { (this->*fn)(); });
    };
    bind(ldModemInitButton, &Tmodemparamdlg3::EditInitParams);
    bind(ldModemStringsButton, &Tmodemparamdlg3::EditInitStrings);
    bind(ldModemCommandsButton, &Tmodemparamdlg3::EditCommands);
}

void Tmodemparamdlg3::EditInitParams() { ShowDialogAndRepaint<Tmodeminitparamdlg>(Owner(), copy_.modem); }

// Shows the strings as text with one string per line and splits the edited text again. Cancel in
// the text dialog leaves the strings and their number unchanged.
void Tmodemparamdlg3::EditInitStrings() {
    auto& m = copy_.modem;
    std::string text;
    // The stored count is capped at 20, so a larger number in the record cannot lead the loop
    // beyond 20 entries.
    for (int k = 0; k < std::min<int>(m.initStringCount, 20); ++k) text += ComText(m.initStrings[k]) + "\n";
    if (!AskMultilineText(Owner(), "Initstrings", "", text, 40, 1000, 0)) return;
    std::istringstream in(text);
    std::string line;
    int count = 0;
    // The count is tested before a line is taken, so lines after the twentieth are dropped. An
    // empty line in between is kept as an empty string: "A", an empty line and "B" give three
    // entries. A line break at the very end adds none.
    while (count < 20 && std::getline(in, line)) {
        // getline splits at the line feed only, so text with CR LF endings would otherwise keep a
        // carriage return at the end of each string.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The cut to 40 characters comes before the blanks are trimmed, so leading blanks use up
        // space: two blanks followed by 40 characters leave 38.
        line = line.substr(0, 40);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        while (!line.empty() && line.front() == ' ') line.erase(0, 1);
        SetComText(m.initStrings[count++], line);
    }
    // Entries from count on keep their old text; the count alone tells how many are valid.
    m.initStringCount = std::uint8_t(count);
}

void Tmodemparamdlg3::EditCommands() { ShowDialogAndRepaint<Tmodembefehldlg>(Owner(), copy_.modem); }

bool Tmodemparamdlg3::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Starts from copy_ to include what the button dialogs changed. The fields of this window go
    // into a second copy, so a refused OK leaves copy_ untouched and the user can go on editing.
    TComParamRec copy = copy_;
    auto& m = copy.modem;
    TRead r(*this);
    const std::string own = ReadDlgItemStr(*this, ldModemOwn, 20);
    // The own number is the one text that must not be empty. The error is only noted here, so the
    // numbers below are still read before Finish decides.
    if (own.empty()) {
        NoteInputError(ldModemOwn, "Die eigene Telefonnummer fehlt", r.errorId);
        r.ok = false;
    }
    const long setup = r.Long(ldModemSetup, 5, 65535, m.verbindaufbauzeitsec);
    const long reply = r.Long(ldModemReply, 1, 65535, m.xantwortwartezeit);
    const long switchMs = r.Long(ldModemSwitch, 0, 255, m.modemumschaltzeitMs);
    if (!r.Finish()) return false;
    SetComText(m.ownNumber, own);
    const std::string prefix = ReadDlgItemStr(*this, ldModemPrefix, 10);
    SetComText(m.exchangePrefix, prefix);
    // Derived from the prefix and not shown as a box: any prefix sets it to 1, an empty one to 0.
    m.nebenstelle = prefix.empty() ? 0 : 1;
    m.verbindaufbauzeitsec = std::uint16_t(setup);
    m.xantwortwartezeit = std::uint16_t(reply);
    m.modemumschaltzeitMs = std::uint8_t(switchMs);
    SetComText(m.password, ReadDlgItemStr(*this, ldModemPassword, 20));
    m.gegenstelleisdn = ReadDlgItemChecked(*this, ldModemIsdn) ? 1 : 0;
    m.pulswahl = ReadDlgItemChecked(*this, ldModemPulse) ? 1 : 0;
    m.useInitStrings = ReadDlgItemChecked(*this, ldModemInitStrings) ? 1 : 0;
    m.useHangup = ReadDlgItemChecked(*this, ldModemHangup) ? 1 : 0;
    m.handshakeInEffect = 0;
    // The single write to the caller's record, made after every check and with the changes of the
    // button dialogs included.
    rec_ = copy;
    return true;
}

bool ShowModemParamDlg(TWindowRef owner, const std::string& title, TComParamRec& rec) {
    return ShowDialogAndRepaint<Tmodemparamdlg3>(owner, title, rec);
}

// --- Tmailparamdlg -------------------------------------------------------------

Tmailparamdlg::Tmailparamdlg(TWindowRef owner, TMailParamRec& settings) : Tvxdialog(owner), settings_(settings) {
    // The id is set before the items are built. TkyrComparamdlg0 sets its id after them to go
    // without a help button, so the order matters.
    SetDialogId(209);
    GetDlgLineMetrics();
    TDlgItemArray& p = *par;
    int i = 1;
    const char* labels[5] = {"SMTP-Host", "POP3-Host", "Userid", "Password", "MailAgent"};
    for (int k = 0; k < 5; ++k) Label(p[i++], 1, 1 + 2 * k, k, 12, labels[k]);
    labelcount = 5;
    for (int k = 0; k < 5; ++k) Edit(p[i++], 14, 1 + 2 * k, k, 50);
    inputcount = 5;
    Finish(*this, 66, 11, i, "E-Mail-Einstellungen");
    SetupWindow();
}

void Tmailparamdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    // The five texts are limited to 80 characters here, and canclose reads them back with the same
    // limit.
    SetDlgItemStrMax(*this, ldMailSmtp, MailText(settings_.smtpHost), 80);
    SetDlgItemStrMax(*this, ldMailPop3, MailText(settings_.pop3Host), 80);
    SetDlgItemStrMax(*this, ldMailUser, MailText(settings_.UserId), 80);
    SetDlgItemStrMax(*this, ldMailPassword, MailText(settings_.Password), 80);
    SetDlgItemStrMax(*this, ldMailAgent, MailText(settings_.MailAgent), 80);
    Mask(*this, ldMailPassword);
}

// Writes straight into settings_ because no entry is checked or refused. Protection against a
// cancelled dialog comes from EditMailParams, which passes a copy.
bool Tmailparamdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    SetMailText(settings_.smtpHost, ReadDlgItemStr(*this, ldMailSmtp, 80));
    SetMailText(settings_.pop3Host, ReadDlgItemStr(*this, ldMailPop3, 80));
    SetMailText(settings_.UserId, ReadDlgItemStr(*this, ldMailUser, 80));
    SetMailText(settings_.Password, ReadDlgItemStr(*this, ldMailPassword, 80));
    SetMailText(settings_.MailAgent, ReadDlgItemStr(*this, ldMailAgent, 80));
    // There is no port field in this dialog; every OK sets the stored port to 0.
    settings_.Port = 0;
    // A user name switches the login on (the flag is kept, never cleared).
    settings_.loginFlag = MailText(settings_.UserId).empty() ? 0 : 1;
    return true;
}

// The dialog works on a local copy, and settings is replaced only when it ended with OK. ok is
// purely an output, and its value on entry does not matter.
void EditMailParams(TWindowRef owner, TMailParamRec& settings, bool& ok) {
    TMailParamRec copy = settings;
    ok = ShowDialogAndRepaint<Tmailparamdlg>(owner, copy);
    if (ok) settings = copy;
}

}  // namespace valdoran
