/*
 * Runs single tests of an IO card, one of its channels or a range of ports, and keeps their
 * settings and results in one shared TIOCardTestState. The card comes from the window's line or
 * from currentCard, which ChooseIOKarte changes. InitIOKarteTest loads and initialises the card
 * itself, while TestIOChannel needs a driver that is ready. A channel result goes into the shared
 * state and, if the channel table holds the same card, into that table too, before the window is
 * repainted. The port test works without a card and takes its range from the same state.
 */
#include "ui/mainwindow/commands/io_card_test_commands.h"

#include <algorithm>
#include <string>

#include "dialogs/io/io_card_dialog.h"
#include "engine/io/io_access.h"
#include "engine/io/io_card_state.h"
#include "engine/ports/port_test.h"
#include "engine/ports/program_port.h"
#include "engine/program/program_startup.h"
#include "foundation/drawing/colours.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "lists/io/io_card_views.h"
#include "project/model/message_shortcuts.h"
#include "project/records/record_helpers.h"
#include "project/records/record_defaults.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdKarteTesten = 711;
constexpr TCommandCode kCmdKanalTesten = 338;
constexpr TCommandCode kCmdKarteWaehlen = 759;
constexpr TCommandCode kCmdPortTest = 550;
constexpr TCommandCode kCmdPortBereich = 551;
constexpr std::uint16_t kHighestTestPort = 1023;
constexpr Extended kOutputLimit = 1000000.0L;

// The card's run record carries a test marker while it is initialised on
// trial (two spare bytes of the record's program area).
void SetTestMarker(iokarte& card, std::uint16_t marker) {
    // Stored low byte first: marker 1 gives the bytes 1 and 0, marker 0x0102 gives 2 and 1.
    card.reserved186[0] = std::uint8_t(marker & 0xFF);
    card.reserved186[1] = std::uint8_t(marker >> 8);
}

}  // namespace

// Created at the first call and kept until the program ends, so callers may hold the reference;
// all of them change the same state.
TIOCardTestState& IOCardTestState() {
    static TIOCardTestState state;
    return state;
}

void InitIOKarteTest(ValdoranProgram& program, TACW& window) {
    const int card = window.currentLine;
    IOKarten& cards = program.Karten();
    if (!cards.ValidKarte(card)) return;
    IOCardTestState().currentCard = card;
    iokarte& run = program.Model().IOKarteRun(card);
    // Set before the driver is loaded and cleared after the card is shut down, so the marker
    // covers the whole trial. No return lies between the two, and a new one would have to clear
    // it.
    SetTestMarker(run, 1);
    bool ok = false;
    if (!cards.HasIOProc(card)) cards.LoadKarte(card);
    cards.InitIOKarte(card, ok);
    ShowNote(window.Ref(), ok ? "Initialisierung erfolgreich" : "Initialisierung nicht erfolgreich");
    // Runs after a failed initialisation as well, so the shutdown is requested whichever way the
    // trial went.
    cards.ExitIOKarte(card);
    SetTestMarker(run, 0);
}

void ChooseIOKarte(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    const int count = int(m.ioKarten.Count());
    // With fewer than two cards there is nothing to choose.
    if (count < 2) return;
    TChoiceTextArray texts{};
    TChoiceTextArray hints{};
    // The texts start at slot 1, but the dialog's index starts at 0: card 3 has its text in slot 3
    // and index 2.
    for (int k = 1; k <= count; ++k) texts[std::size_t(k)] = ClipText(GetIOKarteInfo(m, k), 80);
    TIOCardTestState& state = IOCardTestState();
    // The remembered card may exceed the present count: 5 with three cards preselects card 3,
    // index 2.
    std::int16_t index = std::int16_t(std::clamp(state.currentCard, 1, count) - 1);
    if (!AskChoiceList(window.Ref(), 10, 40, "IO-Karte wählen"_cp, "Karte", 1, count, texts, hints,
                       index))
        return;
    const int chosen = index + 1;
    // Keeping the current card does not count as a change. If the remembered number was out of
    // range, accepting the preselected card does.
    if (chosen < 1 || chosen > count || chosen == state.currentCard) return;
    state.currentCard = chosen;
    state.cardChanged = true;
}

void TestIOChannel(ValdoranProgram& program, TACW& window) {
    IOKarten& cards = program.Karten();
    ProjectModel& m = program.Model();
    // In the channel view currentLine holds the card, not the chosen channel row; that is kept in
    // SelectedChannelLine.
    const int card = window.viewType == kViewIOKarteDaten ? int(window.currentLine)
                                                          : IOCardTestState().currentCard;
    if (!cards.ValidKarte(card)) {
        ShowFehlerMeldung("Karte nicht vorhanden ");
        return;
    }
    if (!IsIOTreiberReady(cards, card)) return;
    int kind = 0;
    int channel = 0;
    // Turns the chosen row into a kind and a channel. Channels count from 1, so 0 stands for no
    // usable row and ends the test with a message.
    if (!LocateChannelLine(m.IOKarteRun(card), SelectedChannelLine(), kind, channel)) channel = 0;
    if (channel == 0) {
        ShowFehlerMeldung("Kanalnr. falsch:" + LongToStr(channel));
        return;
    }
    IOVAR scratch;
    InitIOVariableRec(scratch);
    int match = 0;
    for (std::size_t n = 1; n <= m.iovars.Count(); ++n) {
        const IOVAR& v = m.iovars[n];
        // The loop runs on after a hit, so the last variable bound to the channel wins: with hits
        // at 4 and 9 the test gets 9. Without a hit it gets 0.
        if (v.karte == card && v.kanal == channel && v.ioType == kind) match = int(n);
    }
    TReal6 value;
    // An output needs a number to write, and cancelling the question writes nothing. For an input
    // no question is asked.
    if (IsIOOutputKind(kind)) {
        if (!AskRealValue(window.Ref(), "Wert", "Auszugebenden Wert eingeben", 4,
                          TReal6::From(-kOutputLimit), TReal6::From(kOutputLimit), value))
            return;
    }
    bool done = false;
    bool ok = false;
    TReal6 raw;
    program.IO().TestIOChannel(card, kind, channel, done, ok, value, raw, match);
    // Both flags must be set. After a failure the state and the table keep the last successful
    // result.
    if (!done || !ok) {
        ShowFehlerMeldung("Fehler bei der Ausführung"_cp);
        return;
    }
    TIOCardTestState& state = IOCardTestState();
    state.testedCard = card;
    state.testedKind = kind;
    state.testedChannel = channel;
    state.testedValue = value.ToExtended();
    TCardChannelTable& table = CardChannelTable();
    // The table may belong to another card when the test is started outside the channel view.
    if (table.card == card) table.values.SetValue(kind, channel, state.testedValue);
    RepaintWindow(window);
}

// The dialog works on the stored range, so it opens with the range used last.
bool AskPortTestParams(TACW& window) {
    TIOCardTestState& state = IOCardTestState();
    bool ok = false;
    AskIOPortTestRange(window.Ref(), state.firstPort, state.lastPort, ok);
    return ok;
}

void AskPortRange(TACW& window) {
    if (!AskPortTestParams(window)) return;
    TIOCardTestState& state = IOCardTestState();
    // Works on a copy limited to 256..1023, so cancelling the question leaves the stored port
    // alone. A stored 100 would be offered as 256.
    std::uint16_t first = std::clamp<std::uint16_t>(state.firstPort, 256, kHighestTestPort);
    if (!AskWordHex(window.Ref(), "von Port", "IO-Port-Adresse eingeben", first, 256,
                    kHighestTestPort))
        return;
    state.firstPort = first;
    // The new first port is the lower limit: first 800 with a stored last 512 offers 800. The
    // question before keeps first at or below 1023, as std::clamp needs its bounds in order.
    std::uint16_t last = std::clamp<std::uint16_t>(state.lastPort, first, kHighestTestPort);
    if (!AskWordHex(window.Ref(), "bis Port", "IO-Port-Adresse eingeben", last, first,
                    kHighestTestPort))
        return;
    state.lastPort = last;
}

void PortTest(TACW& window) {
    if (!AskPortTestParams(window)) return;
    // Checked after the range question, so the range can be entered even while the driver is not
    // usable.
    TIOPORT* port = ProgramPort();
    if (port == nullptr || !port->Usable()) {
        ShowWindowMessage(window, InsertTextArg(" Der Treiber # ist nicht geladen.", "zlportio.sys"));
        return;
    }
    const TIOCardTestState& state = IOCardTestState();
    // The word test takes the range alone; the byte test also takes the stored test byte.
    const std::string text =
        AskQuestionOwner(window.Ref(), "Wordzugriff?")
            ? PortTestWord(*port, state.firstPort, state.lastPort)
            : PortTestByte(*port, state.firstPort, state.lastPort, state.testByte);
    ShowTextBoxModal(window.Ref(), kColorRefWhite, 70, text, "IO-Portinfo");
}

void RegisterIOCardTestCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    using D = TDispatcher;
    r.Register(D::Main, kCmdKarteTesten,
               [p](TACW& window, TCommandCode) { InitIOKarteTest(*p, window); });
    r.Register(D::Main, kCmdKanalTesten,
               [p](TACW& window, TCommandCode) { TestIOChannel(*p, window); });
    // This command and the two port commands belong to the child dispatcher, because the Ctrl keys
    // in KeyCommands run their codes 759, 550 and 551 through it.
    r.Register(D::Child, kCmdKarteWaehlen,
               [p](TACW& window, TCommandCode) { ChooseIOKarte(*p, window); });
    r.Register(D::Child, kCmdPortTest, [](TACW& window, TCommandCode) { PortTest(window); });
    r.Register(D::Child, kCmdPortBereich, [](TACW& window, TCommandCode) { AskPortRange(window); });
    // A double click in the channel view chooses the channel under the
    // pointer and tests it.
    TMainWindowHooks& hooks = MainWindowHooks();
    // The earlier handler is copied into the closure before the assignment replaces it, and it
    // still gets the double clicks of all other views.
    hooks.doubleClick = [p, before = hooks.doubleClick](TACW& w, int x, int y, int buttons) {
        if (w.viewType != kViewIOKarteDaten) {
            if (before) before(w, x, y, buttons);
            return;
        }
        // While a project runs, a double click in the channel view is dropped and not passed on.
        if (ProjectRunning()) return;
        // TestIOChannel takes the row from the selection, so it runs only after a row was really
        // hit.
        if (SelectClickedRow(*p, w, x, y, TextRowAt(w, y))) TestIOChannel(*p, w);
    };
}

}  // namespace valdoran
