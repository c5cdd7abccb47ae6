/*
 * Lists the places where an element is used and shows them in a text window. ElementUsageText
 * names the element, runs the analysis that fits its class, takes the result out of the shared
 * ElementUse state and turns it into a caption and lines. ShowElementUsage then chooses the output
 * by the used flag: a message when there are no places, otherwise a window.
 */
#include "ui/mainwindow/input/element_usage.h"

#include <algorithm>

#include "editing/usage/element_use.h"
#include "engine/language/element_texts.h"
#include "engine/language/model_element_directory.h"
#include "engine/language/tokens.h"
#include "project/names/element_names.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "ui/mainwindow/windows/main_window.h"
#include "ui/mainwindow/windows/text_window.h"

namespace valdoran {

namespace {

std::string PlaceLine(const TUseLocation& place) {
    std::string line = place.text;
    // Pads to 50 characters so that the counts line up: a text of 12 gets 38 spaces. A longer text
    // is not cut, so its counts start further right.
    if (line.size() < 50) line.append(50 - line.size(), ' ');
    return line + " gelesen: " + std::to_string(place.reads) + "  geschrieben: " +
           std::to_string(place.writes);
}

// The element's text: a variable's name, a system routine's kind and name,
// else the element kind's text ("Anweisung 3:Zaehlen").
std::string ElementText(const ProjectModel& m, int cls, int number) {
    const ModelElementDirectory dir(m);
    switch (cls) {
        case ocTextVar:
        case ocSysVar:
        case ocUserVar:
        case ocIOVar: return GetOperandDisplayName(dir, cls, number);
        case ocSysProc: return "System-Prozedur " + GetSysProcedureName(number);
        case ocSysFunc: return "System-Funktion " + GetSysFunctionName(number);
        default: return GetElementKindText(dir, cls, number);
    }
}

}  // namespace

TElementUsageText ElementUsageText(ProjectModel& m, int operandClass, int number, bool sorted) {
    TElementUsageText text;
    const std::string name = ElementText(m, operandClass, number);
    text.caption = "Benutzung " + name;
    TElementUseState& state = ElementUse();
    ElementUseAnalysis use(m, state);
    if (operandClass == ekStatement) use.ListAnweisungCalls(number);
    else if (operandClass == ekCondition) use.ListBedingungUses(number);
    else use.ListOperandUses(operandClass, number);
    // The analysis leaves its result in the shared state. The places are copied out before the
    // state is emptied, so none of them stay there after this call.
    std::vector<TUseLocation> places = state.locations;
    state.locations.clear();
    if (places.empty()) {
        text.lines.push_back(name + " wird nicht benutzt");
        return text;
    }
    text.used = true;
    // Sorting ignores case, and the stable sort keeps places with equal names in the order the
    // analysis met them.
    if (sorted)
        std::stable_sort(places.begin(), places.end(), [](const TUseLocation& a, const TUseLocation& b) {
            return UpperCaseStr(a.text) < UpperCaseStr(b.text);
        });
    text.lines.push_back(sorted ? "Benutzung:" : "Verwendung:");
    for (const TUseLocation& place : places) text.lines.push_back(PlaceLine(place));
    return text;
}

TWindow* ShowElementUsage(ProjectModel& m, int operandClass, int number, bool sorted) {
    const TElementUsageText text = ElementUsageText(m, operandClass, number, sorted);
    // An unused element has exactly one line, the message, so front() is valid here.
    if (!text.used) {
        ShowMeldung(text.lines.front());
        return nullptr;
    }
    TAW* main = MainWindow();
    if (main == nullptr) return nullptr;
    std::string all;
    for (const std::string& line : text.lines) all += line + "\r\n";
    TWindow& window = ShowTextWindow(*main, text.caption, all);
    window.SetStayOnTop(true);
    return &window;
}

}  // namespace valdoran
