/*
 * Shows the definition, description or short information of the element selected in a window. An
 * element is mostly given by a view number and a number counted from 1, and the bounds of that
 * pair are checked before a record is read. ShowSelectedDefinition takes the pair from the window,
 * ShowElementDefinition branches on the view to the function that builds the text, and
 * ShowElementInfo sends variables to their description instead of their usage. The handlers
 * registered at the end start these paths; the one for definitions wraps the handler registered
 * before it, so the order of registration matters.
 */
#include "ui/mainwindow/commands/element_definition.h"

#include <QWidget>
#include <algorithm>
#include <memory>

#include "dialogs/descriptions/element_description.h"
#include "editing/elements/element_clipboard.h"
#include "editing/usage/element_use.h"
#include "engine/language/token_help.h"
#include "engine/language/tokens.h"
#include "engine/program/program_startup.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "lists/routines/routine_texts.h"
#include "lists/storage/storage_lists.h"
#include "platform/qt_convert.h"
#include "project/code/declaration_texts.h"
#include "project/code/sys_routine_view.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_names.h"
#include "project/records/record_defaults.h"
#include "project/variables/text_var_refs.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/text_dialog.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "visu/editing/visu_element_commands.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/input/usage_tree.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdDefinition = 236;
constexpr TCommandCode kCmdBeschreibung = 246;
constexpr TCommandCode kCmdSpeicherprozessWaehlen = 860;
constexpr TCommandCode kCmdSpeicherprozessInfo = 853;
// The id of the "Ändern" button, also used as the preset result when no box with buttons is shown.
constexpr int kChangeButton = 900;
constexpr int kProcessVariables = 150;
// The process variables are a stretch of the system variables: number 1 is system variable 43,
// number 150 is 192.
constexpr int kProcessVariableOffset = 42;
constexpr TColorRef kInfoColour = MakeColorRef(255, 255, 225);

// Every view but 11 reads the procedures, and n is not checked here: callers test it with
// IsValidViewElement first and still allow for null.
const TSysRoutineRec* SysRoutineOf(int view, int n) {
    return SysRoutineView().Routine(
        view == 11 ? TSysRoutineTable::Functions : TSysRoutineTable::Procedures, n);
}

// Limits the stored count to the table's capacity, so that a larger count cannot lead past the
// last routine.
int RoutineCount(const TProcFuncTable& t) {
    return std::min<int>(t.count, kProcFuncCapacity);
}

// Decides, together with IsVariableView, whether a description box offers "Ändern".
bool IsCodeView(int view) {
    return view == 5 || view == 16 || view == 17 || view == 68 || view == 69;
}
bool IsVariableView(int view) {
    return view == 13 || view == 14 || view == 62;
}
// In these views the selected element comes from the visualisation's edit state, not from the
// window's current line.
bool IsVisuListView(int view) {
    return view == 31 || view == 32 || view == 48 || view == 49 || view == 50 || view == 530;
}

// The statement of the flow chart's current action; 0 for none.
int FlowActionStatement(const ProjectModel& m) {
    // The hit is kept apart from the process, so its step and index are checked against the
    // process that is current now.
    const TFlowHit& h = FlowChartWindowState().current;
    const Prozess& prozess = m.prozesse.Current();
    if (h.kind != TAblaufObjektKind::Aktion || h.step < 1 || h.step > prozess.UsedSteps() ||
        h.index < 1 || h.index > kMaxAktionen)
        return 0;
    // Actions are counted from 1 in the hit but from 0 in the array: index 1 reads actions[0].
    return prozess.Schritt(h.step).actions[h.index - 1].statementNr;
}

// A where-used hit of a process step: the process current, the action
// marked, the flow chart shown.
void ShowProcessStep(ValdoranProgram& program, int place) {
    ProjectModel& m = program.Model();
    // place packs process, step and action into one number. A process outside the project's count
    // is ignored before anything is changed.
    const TPlace at = DecodePlace(place);
    if (at.prozess < 1 || at.prozess > std::min<int>(m.param.prozessZahl, kMaxProzesse)) return;
    SelectCurrentProcess(m, at.prozess);
    TACW* flow = WindowTable[std::size_t(cwAblaufplan)];
    if (flow == nullptr) return;
    ShowAblaufplan(program, *flow);
    // Set after the chart is built and before the repaint, so that the repaint finds the new mark.
    // A place without an action gives action 0 and marks no object, though the step is still
    // recorded.
    TFlowHit& hit = FlowChartWindowState().current;
    hit.kind = at.action > 0 ? TAblaufObjektKind::Aktion : TAblaufObjektKind::KeinObjekt;
    hit.step = at.step;
    hit.index = at.action;
    flow->Show();
    RepaintWindow(*flow);
}

// Here the element number is a token code. A token that is no keyword, or has no signature title,
// is passed over without a message.
void ShowKeywordDefinition(TWindowRef owner, int token) {
    if (!IsKeywordToken(token)) return;
    const TTokenSignature sig = GetTokenSignature(token);
    if (sig.title.empty()) return;
    const std::string text = sig.title + sig.params + "\r\n" + ApplyTranslateHook("Beschreibung:") +
                             "\r\n" + GetTokenHelpText(token);
    ShowTextBoxModeless(owner, kInfoColour, 70, text, "Definition der " + sig.title);
}

}  // namespace

// Gives the highest valid number of a view, which is also the count because numbering starts at 1.
// Fixed tables are limited to their last usable index. A view without a case yields 0, so
// IsValidViewElement refuses every number in it; a new view needs its case here first.
int GetViewElementCount(const ProjectModel& m, int view) {
    const TSysRoutineView& sys = SysRoutineView();
    switch (view) {
        case 5: return std::min<int>(m.anweisungen->count, kMaxAnweisungIndex);
        case 6: return std::min<int>(m.bedingungen->count, kBedingungSlots - 1);
        case 10: return sys.Count(TSysRoutineTable::Procedures);
        case 11: return sys.Count(TSysRoutineTable::Functions);
        case 12: return int(m.sysvars.Count());
        case 13: return int(m.variablen.Count());
        case 14: return int(m.iovars.Count());
        case 15: return int(m.textvars.Count());
        case 16: return RoutineCount(*m.uprocs);
        case 17: return RoutineCount(*m.ufuncs);
        case 60: return int(m.addIns.Count());
        case 62: return kProcessVariables;
        default: return 0;
    }
}

// The guard before the records below are indexed or looked up; 0 and negative numbers are refused,
// as are all numbers of an empty list.
bool IsValidViewElement(const ProjectModel& m, int view, int n) {
    return n >= 1 && n <= GetViewElementCount(m, view);
}

// An empty title means that there is nothing to show, either because the number is invalid or
// because the view has no case here; ShowElementDescription relies on that.
TElementTitle GetElementTitleAndDescription(const ProjectModel& m, int view, int n) {
    TElementTitle t;
    if (!IsValidViewElement(m, view, n)) return t;
    auto cut = [](std::string_view name, std::size_t width) { return ClipText(name, width); };
    switch (view) {
        case 10:
        case 11: {
            const TSysRoutineRec* r = SysRoutineOf(view, n);
            if (r == nullptr) return t;
            t.title = (view == 10 ? "Systemprozedur " : "Systemfunktion ") + cut(r->name.view(), 35);
            t.description = std::string(r->helpText.view());
            // Only function texts get a closing full stop, and an empty text stays empty so that
            // it still counts as missing.
            if (view == 11 && !t.description.empty() && t.description.back() != '.')
                t.description += '.';
            break;
        }
        case 12:
            t.title = "Systemvariable " + cut(m.sysvars[std::size_t(n)].name.view(), 35);
            t.description = m.sysvars[std::size_t(n)].beschreibung.str();
            break;
        case 13:
            t.title = "Variable " + cut(m.variablen[std::size_t(n)].name.view(), 29);
            t.description = m.variablen[std::size_t(n)].beschreibung.str();
            break;
        case 14:
            t.title = "IO-Variable " + cut(m.iovars[std::size_t(n)].name.view(), 32);
            t.description = m.iovars[std::size_t(n)].beschreibung.str();
            break;
        case 16:
        case 17: {
            // Dereferenced without a null test; the check at the top has already limited n to the
            // routines in the table.
            const procfunctyp& r = *(view == 17 ? *m.ufuncs : *m.uprocs).Find(n);
            t.title = (view == 16 ? "Prozedur " : "Funktion ") + cut(r.head.name.view(), 29);
            t.description = r.head.helpText.str();
            break;
        }
        case 62: {
            // Process variable 3 reads system variable 45. The count of view 62 is fixed, so the
            // real number of system variables is checked here too.
            const int sys = n + kProcessVariableOffset;
            if (sys > int(m.sysvars.Count())) return t;
            t.title = "Prozessvariable " + std::to_string(n);
            t.description = m.sysvars[std::size_t(sys)].beschreibung.str();
            break;
        }
        default: break;
    }
    return t;
}

std::string GetElementDetailText(const ProjectModel& m, int view, int n) {
    if (!IsValidViewElement(m, view, n)) return {};
    switch (view) {
        case 10: return GetSysProcedureHelp(n);
        case 11: return GetSysFunctionHelp(n);
        case 12: return GetSysVarTitle(m, n);
        case 13: return "Variable " + GetVariableKindText(m, n);
        case 14: return "IO-Variable " + GetIOVariableInfo(m, n);
        case 16:
        case 17: {
            const procfunctyp& r = *(view == 17 ? *m.ufuncs : *m.uprocs).Find(n);
            const std::string text = RoutineDefinitionText(r);
            // Keeps the heading line alone. Without a line break find gives npos, and substr then
            // returns the whole text.
            return text.substr(0, text.find('\r'));
        }
        default: return {};
    }
}

void SetElementHint(QWidget* control, const ProjectModel& m, int view, int n) {
    if (control == nullptr) return;
    std::string hint = GetElementDetailText(m, view, n);
    // Without a detail text the hint is the pair itself, such as "5;12" for statement 12.
    if (hint.empty()) hint = std::to_string(view) + ";" + std::to_string(n);
    control->setToolTip(ToQString(hint));
}

// Tells whether a statement starts with a user routine call and has the text form of one. view and
// routine are written only when the result is true, so callers must not read them after false.
bool IsStatementRoutineCall(const ProjectModel& m, int n, int& view, int& routine) {
    if (!IsValidViewElement(m, 5, n)) return false;
    const anweisung& a = m.anweisungen->items[n];
    if (a.kind != kAnweisungCode || a.code.tokenCount < 1) return false;
    // The first token gives the kind of routine, its operand the number in that table. The number
    // comes from stored code and is therefore checked against the table before Find is used.
    const int first = a.code.tokens[0];
    if (first != ocUserProc && first != ocUserFunc) return false;
    const int number = a.code.operands[0];
    const TProcFuncTable& t = first == ocUserFunc ? *m.ufuncs : *m.uprocs;
    if (number < 1 || number > RoutineCount(t)) return false;
    // The whole text is the call: the routine's name, its arguments, at most
    // a closing semicolon.
    std::string text = a.text;
    // Leading and trailing blanks go first, then any run of semicolons and spaces at the end:
    // "Mix(a); ;" becomes "Mix(a)".
    TrimStr(text);
    while (!text.empty() && (text.back() == ';' || text.back() == ' ')) text.pop_back();
    const std::string name = UpperCaseStr(t.Find(number)->head.name.str());
    const std::string upper = UpperCaseStr(text);
    // Names are compared in upper case, but the rest is cut from the original text by the name's
    // length, which works as long as upper-casing keeps the length. For a routine Mix, "mix(a, 2)"
    // leaves "(a, 2)" and passes, "Mix + 1" leaves " + 1" and fails, and "Mix(a); Stop" fails
    // because of the inner semicolon.
    if (upper.rfind(name, 0) != 0) return false;
    const std::string rest = text.substr(name.size());
    if (rest.find(';') != std::string::npos) return false;
    if (!rest.empty() && (rest.front() != '(' || rest.back() != ')')) return false;
    view = first == ocUserFunc ? 17 : 16;
    routine = number;
    return true;
}

// Brings a statement or a routine into one common record and shows the text made from it. set and
// group serve only the message for views without a definition.
void ShowCodeDefinition(ProjectModel& m, TACW* window, int view, int n, int set, int group) {
    // A working copy, filled by conversion or assignment, so the text is never formed from a
    // record that is being changed.
    auto work = std::make_unique<procfunctyp>();
    std::string title;
    switch (view) {
        case 5: {
            if (!IsValidViewElement(m, 5, n)) return;
            int routineView = 0, routine = 0;
            if (IsStatementRoutineCall(m, n, routineView, routine) &&
                AskQuestion(nullptr, "Anweisung ist Proc/Func-Call. Definition zeigen?"))
                return ShowCodeDefinition(m, window, routineView, routine);
            title = "Anweisung " + std::to_string(n);
            ConvertAnweisungToProcfunctyp(m, n, *work);
            break;
        }
        case 16:
        case 17: {
            if (!IsValidViewElement(m, view, n)) return;
            *work = *(view == 17 ? *m.ufuncs : *m.uprocs).Find(n);
            title = (view == 16 ? "Prozedur " : "Funktion ") + work->head.name.str();
            break;
        }
        default:
            ShowMeldung("Definition nicht verfügbar "_cp + std::to_string(view) + " " +
                        std::to_string(n) + " " + std::to_string(set) + " " + std::to_string(group));
            return;
    }
    TTextDlgParams params;
    params.caption = title.empty() ? "Definition" : "Definition der " + title;
    params.width = 60;
    params.maxLength = 4000;
    params.colour = kInfoColour;
    params.modal = false;
    // The window is not modal and can outlast this call, so its mark and reference are static. All
    // calls share them, whichever element is shown.
    static std::uint8_t alive = 0;
    static TTextWindowRef shown{};
    ShowTextWindow(window ? window->Ref() : nullptr, params, RoutineDefinitionText(*work), alive,
                   shown);
}

void ShowConditionDefinition(const ProjectModel& m, int n) {
    if (!IsValidViewElement(m, 6, n)) return;
    const bedingung& b = m.bedingungen->items[n];
    ShowInfoText(nullptr, 60, 2,
                 "Definition der Bedingung " + std::to_string(n) + ": " + b.name.str(), 255,
                 b.text.str());
}

void ShowTextVarInfo(const ProjectModel& m, int n) {
    if (!IsValidViewElement(m, 15, n)) return;
    const TTextVarRec& v = m.textvars[std::size_t(n)];
    ShowInfoText(nullptr, 60, 15, "Textvarinfo " + std::to_string(n) + " " + v.name.str(), 255,
                 FormatTextWithRefs(m, 0, v));
}

void ShowSpeicherprozessInfo(const ProjectModel& m, int n) {
    if (!IsValidViewElement(m, 18, n)) return;
    ShowInfoText(nullptr, 60, 15, "Speicherprozessinfo", 1000,
                 StorageProcessDetails(n, m.speicherprozesse[std::size_t(n)]));
}

std::string SpeicherprozessSummaryText(ProjectModel& m) {
    std::string text;
    // The line break is put before each further line, so the text neither starts nor ends with an
    // empty one.
    for (const std::string& line : StorageInfoText(m)) {
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

void ShowSpeicherprozessSummary(TACW& window, ProjectModel& m) {
    ShowInfoBox(window.Ref(), 80, 4000, SpeicherprozessSummaryText(m), "Speicherprozessinfo",
                nullptr, nullptr);
}

std::string SysRoutineDescriptionText(const TSysRoutineRec& r) {
    // Translated before the full stop is tested, because the translation may end differently from
    // the original text.
    std::string help = ApplyTranslateHook(r.helpText.view());
    if (!help.empty() && help.back() != '.') help += '.';
    std::string signature = r.isFunction ? "Function " : "Procedure ";
    signature += std::string(r.name.view());
    AppendRoutineCallParams(r, true, signature);
    return signature + "\r\n" + ApplyTranslateHook("Beschreibung:") + "\r\n" + help;
}

void ShowSysRoutineDescription(TWindowRef owner, std::string_view title, const TSysRoutineRec& r) {
    ShowTextBoxModeless(owner, kInfoColour, 70, SysRoutineDescriptionText(r),
                        "Beschreibung " + std::string(title) + " " + std::string(r.name.view()));
}

// Shows the stored description and, where allowed, leads on to its editor. Without a description
// it either opens the editor at once or falls back to the detail text.
void ShowElementDescription(ValdoranProgram& program, TACW& window, int n, int view,
                            bool changeAllowed) {
    ProjectModel& m = program.Model();
    if (!IsValidViewElement(m, view, n)) return;
    const TElementTitle t = GetElementTitleAndDescription(m, view, n);
    if (t.title.empty()) {
        ShowMessageText("Keine Information!");
        return;
    }
    const bool withChange = IsCodeView(view) || IsVariableView(view);
    // Preset for the case that no box appears: a variable with an empty description and
    // changeAllowed set keeps 900 and goes straight to the editor. A box replaces the value by the
    // id of the button pressed.
    int result = withChange ? kChangeButton : 0;
    if (!t.description.empty()) {
        TBoxRequest box;
        box.text = t.description;
        box.caption = "Beschreibung " + t.title;
        box.colourA = kInfoColour;
        box.width = 70;
        box.buttons.count = withChange ? 2 : 1;
        box.buttons.captions = {"OK", "Ändern"_cp, ""};
        box.buttons.ids = {1, kChangeButton, 0};
        result = ShowBox(window.Ref(), box);
    } else if (!changeAllowed || !withChange) {
        ShowMessageText(GetElementDetailText(m, view, n));
    }
    // The conditions run from left to right, so the editor opens only after the others hold, and
    // the repaint follows only when the editor returns true.
    if (changeAllowed && result == kChangeButton && HasElementDescription(view) &&
        EditElementDescription(window.Ref(), m, view, n))
        RepaintWindow(window);
}

void SelectCurrentProcess(ProjectModel& m, int n) {
    // A number out of range is ignored and the current process stays selected.
    if (n < 1 || n > kMaxProzesse) return;
    m.prozesse.SelectCurrent(n);
}

// The meaning of n depends on the view: a list number in most cases, a token code in view 9, a
// packed place in view 51. View 4 ignores it and takes the action marked in the flow chart.
void ShowElementDefinition(ValdoranProgram& program, TACW& window, int view, int n, int set,
                           int group) {
    ProjectModel& m = program.Model();
    switch (view) {
        case 4:
            if (const int statement = FlowActionStatement(m))
                ShowCodeDefinition(m, &window, 5, statement);
            return;
        case 6: return ShowConditionDefinition(m, n);
        case 9: return ShowKeywordDefinition(window.Ref(), n);
        case 10:
        case 11:
            // SysRoutineOf is called only for a valid number; otherwise r is null and nothing is
            // shown.
            if (const TSysRoutineRec* r = IsValidViewElement(m, view, n) ? SysRoutineOf(view, n) : nullptr) {
                ShowSysRoutineDescription(window.Ref(), view == 10 ? "Systemprozedur" : "Systemfunktion", *r);
                RepaintWindow(window);
            }
            return;
        case 12: return ShowElementDescription(program, window, n, 12, true);
        // For variables the definition command shows where they are used; their description is
        // reached by the description command.
        case 13: return ShowElementUsage(program, window, ocUserVar, n);
        case 14: return ShowElementUsage(program, window, ocIOVar, n);
        case 15: return ShowTextVarInfo(m, n);
        case 18: return ShowSpeicherprozessInfo(m, n);
        case 51: return ShowProcessStep(program, n);
        // Group 0 stands for the group the window itself is showing.
        case 65: return ShowVisuObjectDescription(program, group == 0 ? window.visuGroup : group, set, n);
        default:
            if (IsVisuListView(view)) return ShowVisuListElement(program, window, n);
            return ShowCodeDefinition(m, &window, view, n, set, group);
    }
}

// Differs from ShowElementDefinition mainly for variables: views 13 and 14 give their description,
// with editing not allowed, instead of the usage.
void ShowElementInfo(ValdoranProgram& program, TACW& window, int view, int n, int set,
                     int group) {
    switch (view) {
        case 6: case 9: case 10: case 11: case 12: case 15: case 18: case 65:
            return ShowElementDefinition(program, window, view, n, set, group);
        default:
            if (IsVisuListView(view)) return ShowElementDefinition(program, window, view, n, set, group);
            if (IsCodeView(view)) return ShowCodeDefinition(program.Model(), &window, view, n, set, group);
            return ShowElementDescription(program, window, n, view, false);
    }
}

void ShowSelectedDefinition(ValdoranProgram& program, TACW& window) {
    int view = window.viewType;
    int n = window.currentLine;
    // The system elements window: kind x 1000 + number, 9000 + token.
    if (view == kViewSysVars && n >= 1000) {
        // Splits the combined number: 2007 gives kind 2, so view 11 and function 7, and 9015 gives
        // view 9 and token 15. Every kind other than 1 to 3 is read as a keyword.
        const int kind = n / 1000;
        view = kind == 1 ? 10 : kind == 2 ? 11 : kind == 3 ? 12 : 9;
        n %= 1000;
    }
    // The visualisation lists and pictures know their element themselves.
    if (IsVisuListView(view)) n = VisuEditStateOf(program, window).current;
    // set and group are left to their defaults, so the selection is passed on by view and number
    // alone.
    ShowElementDefinition(program, window, view, n);
}

void RegisterElementDefinitionCommands(TCommandRegistry& registry, ValdoranProgram& program) {
    // The handlers keep this pointer, so the program object must live as long as the registry can
    // call them.
    ValdoranProgram* p = &program;
    const TCommandHandler* found = registry.Find(TDispatcher::Child, kCmdDefinition);
    // Copied before the new registration, because found points into the registry and may not
    // outlast a change of the entry. Whoever provides the earlier handler must register it before
    // this function runs; otherwise before is empty.
    TCommandHandler before = found ? *found : TCommandHandler{};
    registry.Register(TDispatcher::Child, kCmdDefinition, [p, before](TACW& w, TCommandCode c) {
        // These views and the visualisation lists are answered here directly. Any other view, such
        // as 16, goes to the earlier handler when there is one and is handled here only without
        // it.
        static constexpr int kOwn[] = {6, 9, 10, 11, 12, 13, 14, 15, 18, 51, 65};
        if (std::find(std::begin(kOwn), std::end(kOwn), int(w.viewType)) != std::end(kOwn) ||
            IsVisuListView(w.viewType))
            return ShowSelectedDefinition(*p, w);
        if (before) return before(w, c);
        ShowSelectedDefinition(*p, w);
    });
    registry.Register(TDispatcher::Child, kCmdBeschreibung, [p](TACW& w, TCommandCode) {
        int view = w.viewType;
        int n = w.currentLine;
        if (view == kViewSysVars && n >= 1000) {
            // Unlike the definition command, this gives kinds other than 1 to 3 the view 0, which
            // has no elements: a keyword such as 9015 ends in "Keine Information!".
            view = n / 1000 == 3 ? 12 : n / 1000 == 2 ? 11 : n / 1000 == 1 ? 10 : 0;
            n %= 1000;
        }
        if (!IsValidViewElement(p->Model(), view, n)) {
            ShowMessageText("Keine Information!");
            return;
        }
        // Editing is allowed here, so a variable without a description opens the editor directly.
        ShowElementDescription(*p, w, n, view, true);
    });
    // "&Info" of the storage process list: the storage evaluations of all of them.
    registry.Register(TDispatcher::Child, kCmdSpeicherprozessInfo, [p](TACW& w, TCommandCode) {
        ShowSpeicherprozessSummary(w, p->Model());
    });
    // "Speicherprozess wählen..": the storage process the storage views act on.
    registry.Register(TDispatcher::Child, kCmdSpeicherprozessWaehlen, [p](TACW& w, TCommandCode) {
        int n = 0;
        if (!ChooseSpeicherprozess(p->Model(), n)) {
            ShowNotPossible();
            return;
        }
        // Taken over only after a successful choice, so a failed one keeps the storage process
        // chosen before; the repaint lets the window follow the new choice.
        ChosenSpeicherprozess() = n;
        RepaintWindow(w);
    });
}

}  // namespace valdoran
