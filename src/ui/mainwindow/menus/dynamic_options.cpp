/*
 * Turns the lists and counts of the menu state into menu options, chosen by option kind.
 * ListOptions passes each list source through ListOf and hands the result to a builder that
 * assigns consecutive command codes or takes the code from the entry. A kind without a list gives
 * no options, so a caller can append the result unchecked.
 */
#include "ui/mainwindow/menus/dynamic_options.h"

#include "foundation/text/short_string.h"

namespace valdoran::menus {

namespace {

// An unset source gives an empty list instead of a call, so the builders need no check of their
// own.
template <class F>
auto ListOf(const F& source) {
    return source ? source() : decltype(source()){};
}

std::vector<TListOption> Numbered(const std::vector<std::string>& texts, int firstCode,
                                  const std::string& after = {}) {
    std::vector<TListOption> options;
    // The size is read before the push, so codes start one above firstCode: the first IO card gets
    // 671, the second 672.
    for (const std::string& text : texts)
        options.push_back(TListOption::Command(firstCode + int(options.size()) + 1, text + after));
    return options;
}

// From the last entry to the first; only when there are two or more.
std::vector<TListOption> History() {
    const auto entries = ListOf(MenuState().history);
    std::vector<TListOption> options;
    if (entries.size() < 2) return options;
    options.push_back(TListOption::Separator());
    // The code follows the place in the history, not the place in the menu: three entries are
    // listed with 603, 602, 601.
    for (int k = int(entries.size()); k >= 1; --k) {
        const TMenuHistoryEntry& e = entries[std::size_t(k - 1)];
        options.push_back(TListOption::Command(600 + k, e.name, "Projekt Laden:" + e.title, true));
    }
    return options;
}

std::vector<TListOption> GraphWindows() {
    std::vector<TListOption> options;
    for (const TMenuGraphWindow& w : ListOf(MenuState().graphWindows))
        options.push_back(TListOption::Command(w.code, ClipText(w.text, 40)));
    return options;
}

std::vector<TListOption> DataSets(int count, int firstCode, const std::string& hint) {
    std::vector<TListOption> options;
    for (int i = 1; i <= count; ++i)
        options.push_back(TListOption::Command(firstCode + i, "Datensatz " + std::to_string(i),
                                               hint + std::to_string(i)));
    return options;
}

}  // namespace

std::vector<TListOption> ListOptions(TOptionKind kind) {
    switch (kind) {
        case TOptionKind::IOCards:
            return Numbered(ListOf(MenuState().ioCardTexts), 670);
        case TOptionKind::Processes:
            return Numbered(ListOf(MenuState().processNames), 430);
        case TOptionKind::History:
            return History();
        case TOptionKind::WebLinks:
            return Numbered(ListOf(MenuState().webLinks), 1039, "..");
        case TOptionKind::GraphWindows:
            return GraphWindows();
        case TOptionKind::VisuDataSets:
            return DataSets(MenuListCount(mlVisuDataSets), 1059, "Zeigt die Visualisierung ");
        case TOptionKind::PanelDataSets:
            return DataSets(MenuListCount(mlPanelDataSets), 999, "Zeigt das Bedienfeld ");
        default:
            return {};
    }
}

}  // namespace valdoran::menus
