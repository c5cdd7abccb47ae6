// The census of the menu options: the program started as main() starts it
// receives every code that an option of the catalogue can carry (and the
// help option's), from the main window, through both dispatchers. Every
// code reaches a handler, or the command table says that it does nothing or
// is a camera step, or it stands in the one list of pending codes
// (pending_codes.txt) with the feature that will handle it; there it says
// "noch nicht verfügbar". A pending code that has got a handler fails here
// until it leaves the list, so the list only shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "foundation/text/cp1252.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/command_table.h"
#include "ui/mainwindow/commands/dispatchers.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/menus/menu_tables.h"
#include "ui/mainwindow/support/core_window_fixture.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "platform/list_controls.h"

namespace valdoran {
namespace {

using menus::TOptionKind;

struct TPending {
    std::string feature;
    int line = 0;
};

std::filesystem::path PendingListPath() {
    return std::filesystem::path(VALDORAN_MAINWINDOW_TESTS_DIR) / "commands" / "pending_codes.txt";
}

// "code feature words" per line; "#" starts a line of explanation.
std::map<int, TPending> ReadPendingList(std::vector<std::string>& faults) {
    std::map<int, TPending> pending;
    std::ifstream in(PendingListPath());
    if (!in) faults.push_back("cannot read " + PendingListPath().string());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        int code = -1;
        std::string feature;
        fields >> code;
        std::getline(fields >> std::ws, feature);
        if (code < 0 || feature.empty()) {
            faults.push_back("line " + std::to_string(line) + " is not \"code feature\": " + text);
            continue;
        }
        if (!pending.emplace(code, TPending{feature, line}).second)
            faults.push_back("code " + std::to_string(code) + " stands twice");
    }
    return pending;
}

// Every code an option of the catalogue can carry: the fixed options of
// every menu, the codes of the options made from the program state, option
// 1 and the help option.
std::set<int> CatalogueCodes() {
    std::set<int> codes{100, 92};
    const auto range = [&codes](int first, int last) {
        for (int c = first; c <= last; ++c) codes.insert(c);
    };
    for (int menu = 0; menu <= kLastMenuNumber; ++menu) {
        for (const menus::TMenuOption& o : menus::FixedMenuOptions(menu)) {
            switch (o.kind) {
                case TOptionKind::Submenu:
                case TOptionKind::Separator:
                    break;
                case TOptionKind::IOCards: range(kIOKarteRange.first, kIOKarteRange.last); break;
                case TOptionKind::Processes: range(kProzessRange.first, kProzessRange.last); break;
                case TOptionKind::History: range(kHistoryRange.first, kHistoryRange.last); break;
                case TOptionKind::WebLinks: range(kWebLinkRange.first, kWebLinkRange.last); break;
                case TOptionKind::GraphWindows:
                    range(kGraphWindowRange.first, kGraphWindowRange.last);
                    break;
                case TOptionKind::VisuDataSets: range(1060, 1069); break;
                case TOptionKind::PanelDataSets: range(1000, 1009); break;
                default: codes.insert(o.code); break;
            }
        }
    }
    return codes;
}

enum class TOutcome { Reached, Nothing, Camera, TreeMenu, Pending, NotImplemented, Other };

// The codes the extra windows' own menus carry and their form handles
// without a dispatcher: expanding (70) and collapsing (71) the window's
// tree, each checked on a tree window's tree.
std::set<int> TreeMenuCodes() {
    std::set<int> handled;
    std::set<int> menus;
    for (int kind = 0; kind <= zkHilfe; ++kind)
        if (const int menu = ZusatzMenuNumber(TZusatzKind(kind)); menu != 0) menus.insert(menu);
    QPointer<tzusatzform> form;
    CreateZusatzform(nullptr, zkHandbuch, "Handbuch", form, 504, 440, 450, 200, 50);
    TTreeControl tree(form.data(), 0, 0, 400, 400);
    form->tree = &tree;
    TTreeControl::Node top = tree.AddChild(nullptr, "Seite", 1);
    tree.AddChild(top, "Unterseite", 2);
    for (int menu : menus)
        for (const menus::TMenuOption& o : menus::FixedMenuOptions(menu)) {
            if (o.kind != TOptionKind::Option || (o.code != 70 && o.code != 71)) continue;
            tree.Expand(top, o.code != 70);
            ElementTreeMenuClick(*form, o.code);
            if (tree.Expanded(top) == (o.code == 70)) handled.insert(o.code);
        }
    form->tree = nullptr;
    delete form.data();
    return handled;
}

class CommandCensusTest : public testing_support::CoreWindowProgramTest {};

TEST_F(CommandCensusTest, EveryOptionReachesAHandlerOrStandsInThePendingList) {
    TAW& main = StartProgram(true);
    // Every numbered range in bounds: 15 processes, a full history.
    core->Model().param.prozessZahl = kMaxProzesse;
    core->Data().history.count = 8;

    // Each handler the program registered is replaced by a recorder, so
    // that the census sees which code reaches one without running it.
    std::set<std::pair<int, int>> reached;
    TCommandRegistry& registry = CommandHandlers();
    for (TDispatcher d : {TDispatcher::Main, TDispatcher::Child})
        for (int c = 0; c <= 1075; ++c)
            if (registry.Find(d, TCommandCode(c)))
                registry.Register(d, TCommandCode(c), [&reached, d](TACW&, TCommandCode code) {
                    reached.insert({int(d), int(code)});
                });

    std::vector<std::string> faults;
    const std::map<int, TPending> pending = ReadPendingList(faults);
    std::map<std::string, int> pendingByFeature;
    std::map<TOutcome, int> outcomes;
    const std::set<int> codes = CatalogueCodes();
    const std::set<int> treeMenu = TreeMenuCodes();
    for (int code : codes) {
        reached.clear();
        HeadlessBoxes().Clear();
        ExecMainWindowCommand(main, TCommandCode(code));
        const std::string box = LastBox();
        const TCommandEntry* entry = FindCommandEntry(TCommandCode(code));
        const bool nothing = entry && (entry->main.route == TRoute::Nothing ||
                                       (entry->main.route == TRoute::None &&
                                        entry->child.route == TRoute::Nothing));
        TOutcome outcome = TOutcome::Other;
        if (!reached.empty())
            outcome = TOutcome::Reached;
        else if (treeMenu.count(code))
            outcome = TOutcome::TreeMenu;
        else if (box.find("noch nicht verfügbar"_cp) != std::string::npos)
            outcome = TOutcome::Pending;
        else if (box == "nicht implementiert:" + std::to_string(code))
            outcome = TOutcome::NotImplemented;
        else if (box == "Kein geeignetes Objekt gewählt!"_cp)
            outcome = TOutcome::Camera;
        else if (nothing && box.empty())
            outcome = TOutcome::Nothing;
        ++outcomes[outcome];

        const auto listed = pending.find(code);
        const std::string name = std::to_string(code) + " (" + Utf8(CommandTitle(TCommandCode(code), {})) + ")";
        switch (outcome) {
            case TOutcome::Reached:
            case TOutcome::Nothing:
            case TOutcome::Camera:
            case TOutcome::TreeMenu:
                if (listed != pending.end())
                    faults.push_back(name + " is handled now: take it off line " +
                                     std::to_string(listed->second.line) + " of the pending list");
                break;
            case TOutcome::Pending:
            case TOutcome::NotImplemented:
                if (listed == pending.end())
                    faults.push_back(name + " has no handler and is not in the pending list: " + Utf8(box));
                else
                    ++pendingByFeature[listed->second.feature];
                break;
            case TOutcome::Other:
                faults.push_back(name + " gave neither a handler nor a known answer: " + Utf8(box));
                break;
        }
    }
    for (const auto& [code, entry] : pending)
        if (!codes.count(code))
            faults.push_back("pending code " + std::to_string(code) + " is carried by no option");
    // Outside the 3D view, only the codes the command table gives to no
    // dispatcher may wait; they answer "nicht implementiert:" for good.
    const std::set<int> kNoHandlerCodes = {400, 584, 905, 907, 976, 1010, 1020};
    for (const auto& [code, entry] : pending) {
        const bool noHandler = entry.feature == "no handler in the command table";
        if (noHandler != (kNoHandlerCodes.count(code) != 0) ||
            (!noHandler && entry.feature != "3D view and animation"))
            faults.push_back("pending code " + std::to_string(code) + " (" + entry.feature +
                             ") belongs neither to the 3D view nor to the codes without a handler");
    }

    std::cout << "menu option codes: " << codes.size() << ", handled: "
              << outcomes[TOutcome::Reached] + outcomes[TOutcome::Nothing] + outcomes[TOutcome::Camera] +
                     outcomes[TOutcome::TreeMenu]
              << " (handlers " << outcomes[TOutcome::Reached] << ", doing nothing "
              << outcomes[TOutcome::Nothing] << ", camera steps " << outcomes[TOutcome::Camera]
              << ", tree menus " << outcomes[TOutcome::TreeMenu] << "), pending: " << outcomes[TOutcome::Pending] + outcomes[TOutcome::NotImplemented]
              << "\n";
    for (const auto& [feature, count] : pendingByFeature)
        std::cout << "  pending  " << count << "  " << feature << "\n";
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace valdoran
