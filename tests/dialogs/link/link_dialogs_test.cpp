/*
 * The tests drive the link dialogs without a user. Each one queues a script with dialogs.Then and
 * afterwards calls the function that shows the dialog; the script then types into the controls and
 * presses buttons while that dialog is open. Scripts are used up in the order they were queued,
 * one for each dialog shown, so a dialog opened from inside another takes the next one. What is
 * checked afterwards is the return value and the record handed in by reference, on refusal as well
 * as on acceptance.
 */
#include "dialogs/link/link_dialogs.h"

#include <gtest/gtest.h>

#include <utility>

#include <QLineEdit>

#include <cstring>
#include <unistd.h>
#include <vector>

#include "comm/peers/raw_pty.h"
#include "comm/port/com_device.h"
#include "comm/port/serial_devices.h"
#include "comm/service/project_sms.h"
#include "comm/support/fake_dev_folder.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"
#include "ui/framework/support/dialog_test_fixture.h"

namespace valdoran {
namespace {

using testing_support::TDialogDriver;

class LinkDialogs : public testing_support::DialogTest {
  protected:
    // googletest builds a new fixture for each test, so rec starts as port 2 with 9600 baud and a
    // time-out of 50 hundredths, which the port dialog shows as 500 ms. Tests that loop over cases
    // set these defaults again themselves.
    LinkDialogs() { DefaultComParam(2, 9600, 8, 0, 0, 1000, 1000, 50, rec); }
    // A missing control or one that is not a QLineEdit makes the cast yield null, and the answer
    // is then false instead of a crash.
    bool Masked(TDialogDriver& d, int id) {
        auto* e = qobject_cast<QLineEdit*>(d.Control(id));
        return e && e->echoMode() == QLineEdit::Password;
    }
    TComParamRec rec;
};

TEST_F(LinkDialogs, LinkKindRefusesTheKindsNotBuilt) {
    std::uint8_t kind = 1;
    std::string info;
    dialogs.Then([&](TDialogDriver& d) {
        EXPECT_TRUE(d.Record(ldKind0 + 1) != nullptr);
        // The choice itself is possible; only OK refuses it. LastInfo is read straight after that
        // press, while the refusal is still the latest message, and the second choice then closes
        // the dialog with kind 2.
        d.SetChecked(ldKind0 + 4, true);
        EXPECT_EQ(d.Press(kIdOk), 0);  // stays open
        info = LastInfo();
        d.SetChecked(ldKind0 + 2, true);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowLinkDlg(nullptr, "Master-Verbindung", kind));
    EXPECT_EQ(info, "nicht implementiert");
    EXPECT_EQ(kind, 2);
}

TEST_F(LinkDialogs, PortDialogTakesPortBaudAndTimeoutAndKeepsTheLinkKind) {
    // hs is the expected time-out in hundredths of a second: 15 ms gives 1, and 5 ms is raised to
    // 1 instead of falling to 0. A time-out of 0 is refused, as are ports 0 and 6, while 5 is
    // still accepted. The hs of a refused row is not compared.
    struct Case {
        const char* port;
        const char* timeout;
        bool accepted;
        std::uint16_t hs;
    };
    for (const Case c : {Case{"5", "15", true, 1}, Case{"0", "100", false, 0}, Case{"6", "100", false, 0},
                         Case{"1", "5", true, 1}, Case{"1", "0", false, 0}}) {
        SCOPED_TRACE(std::string(c.port) + " " + c.timeout);
        Reset();
        DefaultComParam(2, 9600, 8, 0, 0, 1000, 1000, 50, rec);
        // Link kind and handshake get values the dialog is not asked to change, so that the checks
        // at the end of the loop can tell whether OK left them alone.
        rec.modem.modembenutzen = lkModem;
        SetComHandshake(2, rec);
        int shown = -1;
        dialogs.Then([&](TDialogDriver& d) {
            EXPECT_EQ(d.Text(ldTimeout), "500");
            // This has to be read before the script selects another rate. The selection counts
            // from 0, the rate table from 1.
            shown = ReadDlgComboSel(d.dialog, ldBaud);
            d.SetText(ldPort, c.port);
            // Selection 16 is table entry 17, which BaudRateByIndex gives as 115200.
            d.Select(ldBaud, 16);  // 115200
            d.SetText(ldTimeout, c.timeout);
            // A refused OK leaves the dialog open, and without the cancel the call that shows it
            // would not come back.
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
        std::string device;
        EXPECT_EQ(ShowComPortDlg(nullptr, "Master-Com-Parameter", rec, device), c.accepted);
        EXPECT_EQ(shown, 9);  // 9600 is entry 10
        if (!c.accepted) continue;
        EXPECT_EQ(rec.BaudRate, 115200u);
        EXPECT_EQ(rec.timeoutHs, c.hs);
        EXPECT_EQ(rec.modem.modembenutzen, lkModem);
        EXPECT_EQ(rec.modem.xcomprotokollart, 2);
    }
}

// The device of the port: the machine's serial devices to choose from, the
// port's device shown, any path typed; a device not there is used only
// when the user says so.
TEST_F(LinkDialogs, PortDialogListsTheSerialDevicesAndTakesTheChosenOne) {
    int controller = -1, terminal = -1;
    char pty[128] = {};
    ASSERT_TRUE(OpenRawPty(controller, terminal, pty));
    test::FakeDevFolder dev;
    // Both names lead to one pseudo-terminal, so the paths exist whatever hardware the machine
    // has. They are linked in the reverse of the order in which the dialog is expected to list
    // them.
    dev.Link("ttyUSB0", pty);
    dev.Link("ttyS0", pty);
    // SerialDeviceFolders gives access to the shared setting itself, so a copy is kept here and
    // put back at the end; otherwise later tests would search the fake folder.
    const TSerialDeviceFolders saved = SerialDeviceFolders();
    SerialDeviceFolders() = dev.folders;
    // Port 3 gets a path of its own before the loop, while port 4 gets none and must come out as
    // /dev/ttyS3, its number less one.
    SetComDevicePath(3, dev.Path("ttyUSB0"));
    struct Case {
        const char* port;
        std::string typed;  // "-": left as shown
        bool answer;        // to the question whether a device not there is used
        int asked;          // -1: as the machine's /dev/ttyS* are
        bool accepted;
        std::string device;
    };
    const std::string gone = dev.Path("ttyACM0");
    // A device field left as shown follows the port typed: with port 4 the result is /dev/ttyS3,
    // not the ttyUSB0 on display, and no question is expected. A typed path counts even when it is
    // not in the list, as the first row shows with the terminal's own path.
    for (const Case& c : {Case{"2", pty, false, 0, true, pty},
                          Case{"2", "-", false, 0, true, dev.Path("ttyUSB0")},
                          Case{"3", "-", false, 0, true, dev.Path("ttyUSB0")},  // port 3's own
                          Case{"4", "-", false, 0, true, "/dev/ttyS3"},         // port 4's own default
                          Case{"2", "", true, -1, true, "/dev/ttyS1"},          // empty: the default
                          Case{"2", "ttyUSB0", true, 0, false, ""},             // no path
                          Case{"2", gone, false, 1, false, ""},
                          Case{"2", gone, true, 1, true, gone}}) {
        SCOPED_TRACE(std::string(c.port) + " " + c.typed);
        Reset();
        DefaultComParam(2, 9600, 8, 0, 0, 1000, 1000, 50, rec);
        // Set again for each row, so that the device shown at the start does not depend on what an
        // earlier row accepted.
        SetComDevicePath(2, dev.Path("ttyUSB0"));
        // The answer is laid down before the dialog runs, because the question appears while OK is
        // being handled.
        HeadlessBoxes().answers = {c.answer};
        std::vector<std::string> entries;
        std::string shown;
        dialogs.Then([&](TDialogDriver& d) {
            entries = d.Entries(ldDevice);
            shown = d.Text(ldDevice);
            d.SetText(ldPort, c.port);
            if (c.typed != "-") d.SetText(ldDevice, c.typed);
            if (d.Press(kIdOk) == 0) d.Press(kIdCancel);
        });
        std::string device = "unchanged";
        EXPECT_EQ(ShowComPortDlg(nullptr, "Master-Com-Parameter", rec, device), c.accepted);
        // The list is expected in sorted order, ttyS0 before ttyUSB0.
        EXPECT_EQ(entries, (std::vector<std::string>{dev.Path("ttyS0"), dev.Path("ttyUSB0")}));
        EXPECT_EQ(shown, dev.Path("ttyUSB0"));
        bool asked = false;
        for (const TShownBox& b : HeadlessBoxes().shown)
            asked = asked || b.text.find("ist nicht vorhanden") != std::string::npos;
        // Only the row with -1 looks at the real machine: the question is expected exactly when
        // /dev/ttyS1 is absent. Its answer is yes, so the row is accepted either way.
        EXPECT_EQ(asked, c.asked >= 0 ? c.asked == 1 : ::access(c.device.c_str(), F_OK) != 0);
        bool toldPath = false;
        for (const TShownBox& b : HeadlessBoxes().shown)
            toldPath = toldPath || b.text.find("wird mit seinem Pfad angegeben") != std::string::npos;
        // A bare device name is refused with this message, which must not appear for the other
        // rows.
        EXPECT_EQ(toldPath, c.typed == "ttyUSB0");
        if (!c.accepted) {
            // A refusal leaves both outputs as they were: the marker text in device and port 2 in
            // the record, even if another port was typed.
            EXPECT_EQ(device, "unchanged");
            EXPECT_EQ(rec.Port, 2);
            continue;
        }
        EXPECT_EQ(device, c.device);
        EXPECT_EQ(rec.Port, std::stoi(c.port));
    }
    SetComDevicePath(2, "");
    SetComDevicePath(3, "");
    SerialDeviceFolders() = saved;
    ::close(controller);
    ::close(terminal);
}

TEST_F(LinkDialogs, LineParametersAndTheTestOptions) {
    dialogs.Then([&](TDialogDriver& d) {
        // Fields are addressed by their offset: 1 is the baud rate and 4 the time-out. 300000 and
        // 100 lie beyond the two ends of the rate table, 256000 and 110, and each keeps the dialog
        // open until 19200 is typed.
        d.SetText(kInputIdBase + 1, "300000");
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(kInputIdBase + 1, "100");
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(kInputIdBase + 1, "19200");
        d.SetText(kInputIdBase + 4, "75");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowComParamDlg(nullptr, "Com-Parameter", rec));
    EXPECT_EQ(rec.BaudRate, 19200u);
    // 75 ms become 7 hundredths: the remainder is cut off, not rounded.
    EXPECT_EQ(rec.timeoutHs, 7);
    dialogs.Then([&](TDialogDriver& d) {
        d.SetChecked(kInputIdBase + 4 + 17, true);
        d.SetChecked(kInputIdBase + 4 + 18, true);
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowComTestParamDlg(nullptr, rec));
    EXPECT_EQ(rec.modem.xcomprotokollart, 2);
    EXPECT_EQ(rec.OutCtsFlow, 1);
    // A time-out of a few milliseconds keeps one hundredth, in both dialogs:
    // no wait at all would fail every receive at once.
    for (const auto& [ms, hs] : {std::pair{"5", 1}, std::pair{"0", 0}, std::pair{"19", 1}}) {
        // ms is a structured binding, which a lambda could not capture by name before C++20; ms =
        // ms makes a proper variable of it.
        dialogs.Then([&, ms = ms](TDialogDriver& d) {
            d.SetText(kInputIdBase + 4, ms);
            d.Press(kIdOk);
        });
        EXPECT_TRUE(ShowComParamDlg(nullptr, "Com-Parameter", rec));
        // 19 ms give 1, not 2. An entry of 0 is accepted here and stays 0, whereas the port dialog
        // refuses it.
        EXPECT_EQ(rec.timeoutHs, hs) << ms;
        dialogs.Then([&, ms = ms](TDialogDriver& d) {
            // In this dialog the time-out is the field with offset 0, not 4.
            d.SetText(kInputIdBase + 0, ms);
            d.Press(kIdOk);
        });
        EXPECT_TRUE(ShowComTestParamDlg(nullptr, rec));
        EXPECT_EQ(rec.timeoutHs, hs) << ms;
    }
}

TEST_F(LinkDialogs, PhoneDialogKeepsThePinAsTextMasked) {
    bool masked = false;
    dialogs.Then([&](TDialogDriver& d) {
        masked = Masked(d, ldHandyPin);
        d.SetText(ldHandyOwn, "+4917012345");
        // A letter in the PIN is refused. The leading zeros of 0042 must survive, which they would
        // not if the PIN were held as a number.
        d.SetText(ldHandyPin, "12a");
        EXPECT_EQ(d.Press(kIdOk), 0);
        d.SetText(ldHandyPin, "0042");
        d.Press(kIdOk);
    });
    EXPECT_TRUE(ShowHandyParamDlg(nullptr, "Master-Handy-Parameter", rec, true));
    EXPECT_TRUE(masked);
    EXPECT_EQ(ComPinText(rec), "0042");
    EXPECT_EQ(ComText(rec.modem.ownNumber), "+4917012345");
}

// The phone of this machine: its dialog says whose SMS commands are carried
// out, and that with an empty allow-list nobody's are; the slave's phone
// dialog does not speak of this machine's list.
TEST_F(LinkDialogs, OwnPhoneDialogSaysWhoMaySendCommands) {
    // The allow-list belongs to settings shared with other tests, so it is copied first and
    // restored after the last case.
    const auto kept = SmsServiceSettings().allowedSenders;
    struct Case {
        std::vector<std::string> allowed;
        bool ownPhone;
        std::string note;  // empty: no note at all
    };
    // The note has its own wording for none, one and several numbers. \xFC is the ü of code page
    // 1252; the escape ends there only because the h after it is no hexadecimal digit.
    const Case cases[] = {
        {{}, true, "keine eingetragen - es wird kein SMS-Befehl ausgef\xFChrt"},
        {{"+491712345678"}, true, "1 Nummer eingetragen"},
        {{"+491712345678", "+491719999999"}, true, "2 Nummern eingetragen"},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        SmsServiceSettings().allowedSenders = c.allowed;
        std::string heading, note;
        bool has = false;
        dialogs.Then([&](TDialogDriver& d) {
            has = d.Has(kLabelIdBase + 4);
            // The label is read only if it exists, since the slave's dialog has none. The script
            // then cancels, which is why the call is expected to return false.
            if (has) heading = d.Text(kLabelIdBase + 3), note = d.Text(kLabelIdBase + 4);
            d.Press(kIdCancel);
        });
        EXPECT_FALSE(ShowHandyParamDlg(nullptr, "Handy-Parameter", rec, c.ownPhone));
        EXPECT_EQ(has, !c.note.empty());
        if (!c.note.empty()) {
            EXPECT_EQ(heading, "SMS-Befehle nur von den Nummern in SMSALLOW.TXT:");
            EXPECT_EQ(note, c.note);
        }
    }
    SmsServiceSettings().allowedSenders = kept;
}

TEST_F(LinkDialogs, ModemDialogWithItsCommandSwitches) {
    SetComText(rec.modem.exchangePrefix, "0");
    rec.modem.nebenstelle = 1;
    // All switches start at 0, so each one found at 1 afterwards was set during this run.
    for (int k = 0; k < 14; ++k) rec.modem.useCommand[k] = 0;
    bool masked = false;
    dialogs.Then([&](TDialogDriver& d) {
        masked = Masked(d, ldModemPassword);
        d.SetText(ldModemOwn, "");
        EXPECT_EQ(d.Press(kIdOk), 0);  // no own number
        d.SetText(ldModemOwn, "0301234");
        d.SetText(ldModemPrefix, "");
        // This press opens a second dialog while the first script is still running. The script
        // that cancels it must therefore be queued before ShowModemParamDlg is called, although it
        // stands further down.
        d.Press(ldModemCommandsButton);  // the command switches: the next script cancels them
        d.Press(kIdOk);
    });
    dialogs.Then([&](TDialogDriver& d) { d.Press(kIdCancel); });
    EXPECT_TRUE(ShowModemParamDlg(nullptr, "Master-Modem-Parameter", rec));
    EXPECT_TRUE(masked);
    // Emptying the prefix takes nebenstelle from 1 to 0.
    EXPECT_EQ(rec.modem.nebenstelle, 0);
    // Switches 1 to 12 end up on even though the switch dialog was cancelled; 0 and 13, at the two
    // ends, stay off.
    EXPECT_EQ(rec.modem.useCommand[0], 0);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(rec.modem.useCommand[k], 1) << k;
    EXPECT_EQ(rec.modem.useCommand[13], 0);
}

TEST_F(LinkDialogs, MailSettingsResetThePop3PortAndMaskThePassword) {
    TMailParamRec s;
    SetDefaultMailParams(s);
    // A port other than the default goes in, so the 0 expected after OK shows that the dialog
    // resets it instead of passing it through.
    s.Port = 8110;
    bool masked = false;
    dialogs.Then([&](TDialogDriver& d) {
        masked = Masked(d, ldMailPassword);
        d.SetText(ldMailUser, "anna");
        d.SetText(ldMailPassword, "s3cret");
        d.Press(kIdOk);
    });
    bool ok = false;
    EditMailParams(nullptr, s, ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(masked);
    EXPECT_EQ(s.Port, 0);
    EXPECT_EQ(MailText(s.Password), "s3cret");
    EXPECT_EQ(s.loginFlag, 1);
}

// The index counts from 1, and 19 is the last entry. An index past the end gives 0, which callers
// can tell from a real rate.
TEST(BaudRates, Table) {
    EXPECT_EQ(BaudRateByIndex(1), 110u);
    EXPECT_EQ(BaudRateByIndex(17), 115200u);
    EXPECT_EQ(BaudRateByIndex(19), 256000u);
    EXPECT_EQ(BaudRateByIndex(20), 0u);
}

}  // namespace
}  // namespace valdoran
