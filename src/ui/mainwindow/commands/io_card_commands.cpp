/*
 * Opens the driver list, the card list and the info, channel and input-test views of a card, and
 * keeps the running input test up to date. The card number travels in window.currentLine: the list
 * callbacks write it, and the view functions check it and put it back after EnterView.
 * ReadIOKarteChannels does the reading for both the channel view and the input test, each with its
 * own value table. The input test can be started from the channel view alone; RefreshCardInputTest
 * then repeats the reading. The view cleanups release the list windows and rebuild the card list
 * on the way back.
 */
#include "ui/mainwindow/commands/io_card_commands.h"

#include <algorithm>
#include <string>

#include "engine/program/program_startup.h"
#include "foundation/text/cp1252.h"
#include "engine/io/io_access.h"
#include "engine/io/io_card_state.h"
#include "foundation/messages/messages.h"
#include "lists/install_element_lists.h"
#include "lists/io/io_card_views.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/io_card_test_commands.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/views/view_cleanups.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdIOTreiber = 184;
constexpr TCommandCode kCmdIOKarten = 185;
constexpr TCommandCode kCmdIOKarteDaten = 127;
constexpr TCommandCode kCmdIOKarteInfo = 128;
constexpr TCommandCode kCmdAendern = 112;
constexpr TCommandCode kCmdEingaengeTesten = 187;
// Lies outside the 0..8 the kind question accepts, so it cannot be mistaken for an IO kind.
constexpr int kAllInputs = 20;
constexpr std::uint16_t kMenuBackOnly = 171;
constexpr std::uint16_t kMenuIOKarten = 231;
constexpr std::uint16_t kMenuTreiber = 147;
constexpr std::uint16_t kMenuIOKarteDaten = 232;

// Runs on entering the card view and again from the cleanups of the info and channel views,
// because EnterCardView releases the list. The callbacks keep a plain pointer to the window, so
// the window must outlive the list.
void ShowCardList(ValdoranProgram& program, TACW& window) {
    TElementListWindow& list = CreateIOCardListWindow(program, window);
    TACW* w = &window;
    list.selected = [w](int n) { w->currentLine = std::uint16_t(n); };
    // The change command receives the window but no element number, so the line has to be made
    // current before it runs.
    list.editElement = [w](int n) {
        w->currentLine = std::uint16_t(n);
        ExecMainWindowCommand(*w, kCmdAendern);
    };
    program.Model().listChanged[lkIOKarten] = 0;
}

// A view of the card chosen in the card list; the list gives way to it and
// comes back when the view is left.
void EnterCardView(TACW& window, TViewKind view, std::uint16_t menu, const std::string& caption) {
    // Outside the card list currentLine need not be a card number.
    if (window.viewType != kViewIOKarten) return;
    // Saved before EnterView and written back after it: StartInputTest and TestIOChannel still
    // take the card from currentLine in the channel view.
    const std::uint16_t card = window.currentLine;
    // A row chosen for an earlier card must not count as chosen for this one.
    SelectedChannelLine() = 0;
    ElementListWindows().ioCards.reset();
    EnterView(window, nullptr, view, menu, caption);
    window.currentLine = card;
}

constexpr int kIOTestInterval = 1000;
TWindowPtr<TACW> testWindow;  // the window that shows the input test

// The inputs of the card under test read in again.
void ReadTestedInputs(ValdoranProgram& program) {
    TCardReadIn& read = CardReadIn();
    ReadIOKarteChannels(program, read.card, read.values);
}

}  // namespace

void ReadIOKarteChannels(ValdoranProgram& program, int card, TChannelValues& values) {
    // An invalid card yields the table of an empty record, so the caller is not left with the
    // values of an earlier card.
    if (!program.Karten().ValidKarte(card)) {
        values = TChannelValues(iokarte{});
        return;
    }
    values = TChannelValues(program.Model().IOKarteRun(card));
    TCardInputs inputs;
    TAnalogVarList analogVars{};
    program.IO().ReadCardInputs(card, inputs, analogVars);
    // The input kinds 0, 2, 4, 6 and 8 lie in slots 0 to 4, and channels count from 1: kind 6,
    // channel 3 is read from values[3][2].
    for (int kind = 0; kind <= 8; kind += 2) {
        const auto k = std::size_t(kind / 2);
        // The driver's arrays end at kCardReadChannels; channels of a larger card beyond that keep
        // what the fresh table gave them.
        for (int c = 1; c <= std::min(values.Count(kind), kCardReadChannels); ++c) {
            const auto i = std::size_t(c - 1);
            const Extended value = inputs.values[k][i].ToExtended();
            values.SetValue(kind, c, value);
            values.SetFailed(kind, c, inputs.failed[k][i]);
            // A bound analog input comes back calibrated.
            if (kind == 8 && analogVars[i] != 0) values.SetCalibrated(c, value);
        }
    }
}

void ShowIOKarteInfo(ValdoranProgram& program, TACW& window) {
    if (window.viewType != kViewIOKarten) return;
    const int card = window.currentLine;
    if (!program.Karten().ValidKarte(card)) return;
    IOCardTestState().currentCard = card;
    EnterCardView(window, kViewIOKarteInfo, kMenuBackOnly, "IO-Karte");
    RepaintWindow(window);
}

void ShowIOKarteData(ValdoranProgram& program, TACW& window) {
    if (window.viewType != kViewIOKarten) return;
    // The channels are read through the card's driver: the card must not
    // be locked, and it is initialised when it is not yet.
    const int card = window.currentLine;
    IOKarten& cards = program.Karten();
    // The validity test comes first because the card number is used as an index right after it.
    // Both cases give the same message.
    if (!cards.ValidKarte(card) || program.Model().ioKarten[std::size_t(card)].gesperrt != 0) {
        InfoMessageBoxOwner(window.Ref(), "Die IO-Karte gesperrt");
        return;
    }
    IOCardTestState().currentCard = card;
    // A card already initialised is left as it is. Otherwise its driver is loaded if it has no IO
    // procedure yet, and then the card is initialised; a failure returns before the channel table
    // is touched, and the card list stays.
    if (!IsIOKarteInitialised(cards, program.Model(), card)) {
        if (!cards.HasIOProc(card)) cards.LoadKarte(card);
        bool ok = false;
        cards.InitIOKarte(card, ok);
        if (!ok) {
            InfoMessageBoxOwner(window.Ref(), "Die IO-Karte konnte nicht initialisiert werden");
            return;
        }
    }
    TCardChannelTable& table = CardChannelTable();
    // TestIOChannel compares this number with its own card before it writes a result into the
    // table. The table is filled before the view is entered, so the view has values from the
    // start.
    table.card = card;
    ReadIOKarteChannels(program, card, table.values);
    EnterCardView(window, kViewIOKarteDaten, kMenuIOKarteDaten, "IO-Kanäle"_cp);
    // One line per channel of the card, scrolled through the window's bar.
    SetLineRange(window, 1, std::max(GetIOKarteChannelCount(program.Model().IOKarteRun(card)), 1), 0);
}

// Asks all its questions first and changes the test state afterwards, so a cancelled kind question
// leaves an earlier test as it was. Then it reads once, enters the view and starts the timer.
void StartInputTest(ValdoranProgram& program, TACW& window) {
    const int card = window.currentLine;
    if (window.viewType != kViewIOKarteDaten || !program.Karten().ValidKarte(card)) return;
    if (!IsIOTreiberReady(program.Karten(), card)) return;
    int selector = kAllInputs;
    if (AskJaNein(window, "Nur Eingänge einer IO-Art einlesen?"_cp)) {
        std::uint8_t kind = 0;
        // Only the even kinds are inputs: an odd one is asked for again.
        do {
            // With kind 3 the question comes back, with 4 the loop ends.
            if (!AskByteValue(window.Ref(), "IO-Art", "IO-Art eingeben", kind, 0, 8)) return;
        } while (kind % 2 != 0);
        selector = kind;
    }
    // ReadTestedInputs passes on just the card and the values, so the reading covers all input
    // kinds whatever was answered; selector and onlyBound are stored beside the values.
    TCardReadIn& read = CardReadIn();
    read.card = card;
    read.selector = selector;
    read.onlyBound = AskJaNein(window, "Nur belegte Eingänge einlesen?"_cp);
    ReadTestedInputs(program);
    InputTestActive = true;
    EnterView(window, nullptr, kViewIOEingaenge, kMenuBackOnly, "Eingänge"_cp);
    // EnterView comes before this, so the card number is set again for the new view.
    window.currentLine = std::uint16_t(card);
    int inputs = 0;
    for (int kind = 0; kind <= 8; kind += 2) inputs += GetIOKarteWord(program.Model().IOKarteRun(card), kind);
    SetLineRange(window, 1, std::max(inputs, 1), 0);
    testWindow = &window;
    // The timer belongs to the main window even when another window shows the test. Without it the
    // first reading simply stays on view.
    if (TAW* main = MainWindow())
        if (TTimer* t = main->timers.Find(kTimerIOTest)) {
            t->SetInterval(kIOTestInterval);
            t->SetEnabled(true);
        }
}

void RefreshCardInputTest(ValdoranProgram& program) {
    // Ticks during a project run are skipped, so the test does not read the card beside the
    // running project; the timer itself goes on.
    if (!InputTestActive || program.Running()) return;
    ReadTestedInputs(program);
    // Falls back to the main window when the test window is gone. The view type is checked because
    // the window may meanwhile show something else.
    TACW* window = testWindow ? testWindow.get() : MainWindow();
    if (window && window->viewType == kViewIOEingaenge) RepaintWindow(*window);
}

void RegisterIOCardCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    using D = TDispatcher;
    r.Register(D::Main, kCmdIOTreiber, [p](TACW& window, TCommandCode) {
        // Menu 147: "Neu" registers a driver, "Ändern.." registers another
        // library in the chosen entry.
        EnterView(window, nullptr, kViewTreiber, kMenuTreiber, "IO-Treiber");
        TElementListWindow& list = CreateDriverListWindow(*p, window);
        TACW* w = &window;
        list.selected = [w](int n) { w->currentLine = std::uint16_t(n); };
        // Unlike in the card list, editing an entry here does no more than select it.
        list.editElement = list.selected;
        p->Model().listChanged[lkTreiber] = 0;
    });
    r.Register(D::Main, kCmdIOKarten, [p](TACW& window, TCommandCode) {
        EnterView(window, nullptr, kViewIOKarten, kMenuIOKarten, "IO-Karten");
        // Makes the first card current, so Info and Daten have a card before anything is clicked.
        window.currentLine = 1;
        ShowCardList(*p, window);
    });
    r.Register(D::Main, kCmdIOKarteInfo,
               [p](TACW& window, TCommandCode) { ShowIOKarteInfo(*p, window); });
    r.Register(D::Main, kCmdIOKarteDaten,
               [p](TACW& window, TCommandCode) { ShowIOKarteData(*p, window); });

    RegisterViewCleanup(kViewTreiber,
                        [](TACW&, std::uint16_t) { ElementListWindows().drivers.reset(); });
    RegisterViewCleanup(kViewIOKarten,
                        [](TACW&, std::uint16_t) { ElementListWindows().ioCards.reset(); });
    for (TViewKind view : {kViewIOKarteInfo, kViewIOKarteDaten})
        RegisterViewCleanup(view, [p](TACW& window, std::uint16_t) {
            // The cleanup sees the view being entered in viewType. The list returns just for the
            // card list; on the way to the input test it would otherwise cover the new view.
            if (window.viewType == kViewIOKarten) ShowCardList(*p, window);
        });
    r.Register(D::Main, kCmdEingaengeTesten,
               [p](TACW& window, TCommandCode) { StartInputTest(*p, window); });
    // Counted at each call, so cards added or removed later are taken into account.
    ViewHooks().ioKarteCount = [p] { return int(p->Model().ioKarten.Count()); };
}

}  // namespace valdoran
