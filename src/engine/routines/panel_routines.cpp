// Control panel, menu, monitor and graph variable routines: the control
// panel's data set and visibility, the entries of selection and list fields
// and the visible and active properties of fields (of visualisations and
// control panels), the stack of nested menus with its texts, the monitor and
// graph variables, and the language of the translation dictionaries.

#include <cstdint>
#include <string>

#include "engine/routines/register_routines.h"
#include "engine/routines/target_routine_support.h"
#include "foundation/files/records.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "project/names/project_translation.h"
#include "project/run/system_variables.h"

namespace valdoran {

namespace {

// Each handler here edits the project model or the run-time targets directly and mostly leaves a
// mark of the change beside the data: a change word in the element record, a flag, or a system
// variable. The numbers are dispatcher table indices, stored by compiled code as in the other
// routine files, so an existing one must keep its value. The Register functions below pair them
// with handlers that take their arguments from the parameter block. Field handlers first resolve
// arguments 1 to 3 to an element record; the menu handlers share one stack, which MenuSub pushes
// and MenuEnd pops.
enum PanelProcedure : int {
    prSetGrafVar = 21,
    prSetGrafVarZahl = 22,
    prSetMonVar = 23,
    prSetMonVarZahl = 24,
    prSetMenu = 35,
    prSetGrafVarVisib = 50,
    prGetGrafVarZahl = 54,
    prAwFeldClear = 59,
    prAwFeldAdd = 60,
    prAwFeldGet = 61,
    prListFeldAdd = 62,
    prListFeldClear = 63,
    prListFeldSub = 64,
    prFeldSichtbar = 67,
    prFeldAktiv = 68,
    prBedfeldvisib = 88,
    prGrafikMonAktiv = 143,
    prSetGrafPVarNr = 147,
    prChangeLanguage = 174,
    prMenuSub = 175,
    prMenuEnd = 176,
    prInvalInpFelder = 180,
    prSetMenutitel = 187,
};

// The element kinds of the fields whose variable lists the AwFeld and the
// ListFeld routines change: the selection field and the list field.
enum TFieldListKind : std::uint8_t {
    // These values are compared with byte 0 of an element record, which holds the element's kind.
    AwFeld = 41,
    ListFeld = 43,
};

// The variable list of a selection or list field: its count and entries of
// element class, element number and two further bytes.
constexpr std::size_t kListCountAt = 75;
// The count is a 16-bit word at bytes 75 and 76, so the entries start right behind it.
constexpr std::size_t kListEntriesAt = 77;
constexpr std::size_t kListEntrySize = 6;
constexpr int kMaxListEntries = 20;
// Twenty entries of 6 bytes from 77 end before byte 197. The assertion keeps the list from growing
// into the element's properties, which share the same record.
static_assert(kListEntriesAt + kListEntrySize * kMaxListEntries <= kVisuPropsAt);

// The two list states go into the property kPropListState, while kElementChanged goes into the
// element's change word. Equal values in the two places are therefore unrelated.
constexpr std::int16_t kListAdded = 1;
constexpr std::int16_t kListCleared = 2;
constexpr std::int16_t kElementChanged = 2;

struct ListEntry {
    std::uint16_t cls = 0;
    std::uint16_t number = 0;
};

// The stored count is capped at 20 so that loops and index checks built on it stay inside the list
// area, whatever the record holds.
int ListCount(ConstVisuRecordSpan e) {
    return std::min<int>(LoadAt<std::uint16_t>(e.data(), kListCountAt), kMaxListEntries);
}
void SetListCount(VisuRecordSpan e, int n) {
    StoreAt(e.data(), kListCountAt, static_cast<std::uint16_t>(n));
}
// Entry k starts at 77 + 6 * (k - 1): for k = 2 that is byte 83, with the class at 83 and the
// number at 85. The caller must keep k within 1..20, as nothing is checked here.
ListEntry ListAt(ConstVisuRecordSpan e, int k) {  // k from 1
    const std::size_t at = kListEntriesAt + kListEntrySize * static_cast<std::size_t>(k - 1);
    return {LoadAt<std::uint16_t>(e.data(), at), LoadAt<std::uint16_t>(e.data(), at + 2)};
}
// Writes class and number, 4 of the entry's 6 bytes; the last two keep what they held. The count
// is separate, so an appended entry also needs SetListCount.
void SetListAt(VisuRecordSpan e, int k, ListEntry v) {
    const std::size_t at = kListEntriesAt + kListEntrySize * static_cast<std::size_t>(k - 1);
    StoreAt(e.data(), at, v.cls);
    StoreAt(e.data(), at + 2, v.number);
}
// Returns the position of the first entry with the same class and number. Since positions start at
// 1, 0 is free to mean "not in the list".
int FindListEntry(ConstVisuRecordSpan e, ListEntry v) {
    for (int k = 1; k <= ListCount(e); ++k) {
        const ListEntry x = ListAt(e, k);
        if (x.cls == v.cls && x.number == v.number) return k;
    }
    return 0;
}
// The element's change word is set in any case. State 0 means that the list state property is left
// alone, which the list field's clear and remove routines use.
void MarkList(VisuRecordSpan e, std::int16_t state) {
    SetVisuChangeWord(e, kElementChanged);
    if (state != 0) SetPropChanged(e, kPropListState, state);
}

// The variable argument k as a list entry: its class as the call gives it.
ListEntry VariableArg(const TSysParamBlock& block, int k) {
    // Arguments count from 1 but the block's arrays from 0, so argument 4 is read at index 3.
    return {block.classes[k - 1], block.numbers[k - 1]};
}

// The element addressed by Art, DsNr and Nr (arguments 1..3).
std::optional<VisuRecordSpan> AddressedField(RoutineContext& c, const TSysParamBlock& block) {
    const int art = WordArg(block, 1);
    const int set = WordArg(block, 2);
    const int nr = WordArg(block, 3);
    if (art < 1 || art > 2) return std::nullopt;
    // Art 1 selects the visualisations and 2 the control panels. Both groups have the same record
    // layout, so the remaining steps serve either one.
    VisuGroup& g = art == 1 ? c.model.visu : c.model.bedfeld;
    const int sets = art == 1 ? c.model.param.visuDatensaetze : c.model.param.bedienfeldDatensaetze;
    // The set number must fit both the project's configured number of data sets and the fixed
    // capacity of the array; the sets may also not be allocated at all.
    if (set < 1 || set > sets || set > static_cast<int>(kVisuDatensaetze) || !g.sets)
        return std::nullopt;
    VisuDatensatzSlot& slot = (*g.sets)[static_cast<std::size_t>(set - 1)];
    // Record 0 of a data set is its head and holds the element count, so element nr is simply
    // record nr. The cap keeps the index within the array if the head holds a larger count.
    const int count =
        std::min<int>(GetVisuHeadCount(VisuRecord(slot, 0)), static_cast<int>(kMaxVisuElemente));
    if (nr < 1 || nr > count) return std::nullopt;
    return VisuRecord(slot, static_cast<std::size_t>(nr));
}

// The addressed field of that kind; ok false for any other.
std::optional<VisuRecordSpan> Field(RoutineContext& c, const TSysParamBlock& block,
                                    std::uint8_t kind, bool& ok) {
    auto e = AddressedField(c, block);
    // The test for an element comes first, because byte 0 can be read only when the address was
    // valid.
    ok = e && (*e)[0] == kind;
    return ok ? e : std::nullopt;
}

// Marks the selection fields among the current visualisation's elements without changing their
// lists. The caller picks the state: "added" for InvalInpFelder, "cleared" after a language
// change.
void MarkSelectionFields(RoutineContext& c, std::int16_t state) {
    for (int n = 1; n <= CurrentVisuCount(c); ++n) {
        const VisuRecordSpan e = *CurrentVisuElement(c, n);
        if (e[0] == AwFeld) MarkList(e, state);
    }
}

void RegisterFieldLists(SysRoutineDispatcher& d, RoutineContext& c) {
    d.RegisterProcedure(prAwFeldAdd, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            auto e = Field(c, block, AwFeld, ok);
                            if (!e) return;
                            const int n = ListCount(*e);
                            // A selection field takes duplicates, unlike the list field below.
                            // With 20 entries present the new one is dropped, while ok stays true
                            // and the field is still marked.
                            if (n < kMaxListEntries) {
                                SetListAt(*e, n + 1, VariableArg(block, 4));
                                SetListCount(*e, n + 1);
                            }
                            MarkList(*e, kListAdded);
                        }));
    d.RegisterProcedure(prListFeldAdd, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            auto e = Field(c, block, ListFeld, ok);
                            if (!e) return;
                            const ListEntry v = VariableArg(block, 4);
                            // A variable already in the list counts as success: ok stays true, and
                            // nothing is written or marked.
                            if (FindListEntry(*e, v) != 0) return;
                            const int n = ListCount(*e);
                            if (n >= kMaxListEntries) {
                                // A full list fails the call, in contrast to AwFeldAdd.
                                ok = false;
                            } else {
                                SetListAt(*e, n + 1, v);
                                SetListCount(*e, n + 1);
                            }
                            MarkList(*e, kListAdded);
                        }));
    // Builds the clear procedure for either field kind. Kind and state are captured by value
    // because the procedure is kept by the dispatcher after this function has returned.
    const auto clear = [&c](std::uint8_t kind, std::int16_t state) {
        return GuardedProcedure([&c, kind, state](TSysParamBlock& block, bool& ok) {
            auto e = Field(c, block, kind, ok);
            if (!e) return;
            // Clearing resets the count alone; the old entries stay in the record but lie beyond
            // the count.
            SetListCount(*e, 0);
            MarkList(*e, state);
        });
    };
    d.RegisterProcedure(prAwFeldClear, clear(AwFeld, kListCleared));
    d.RegisterProcedure(prListFeldClear, clear(ListFeld, 0));
    d.RegisterProcedure(prAwFeldGet, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            auto e = Field(c, block, AwFeld, ok);
                            if (!e) return;
                            const int k = WordArg(block, 4);
                            // Position k counts from 1. Outside the list the call fails before
                            // arguments 5 and 6 are written, so the caller's variables keep their
                            // values.
                            ok = k >= 1 && k <= ListCount(*e);
                            if (!ok) return;
                            SetArgValue(block, 5, ListAt(*e, k).cls);
                            SetArgValue(block, 6, ListAt(*e, k).number);
                        }));
    d.RegisterProcedure(prListFeldSub, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            auto e = Field(c, block, ListFeld, ok);
                            if (!e) return;
                            const int k = FindListEntry(*e, VariableArg(block, 4));
                            // Removing a variable that is not in the list succeeds and leaves the
                            // field unmarked.
                            if (k == 0) return;
                            const int n = ListCount(*e);
                            // Closes the gap by moving the later entries down, lowest first, so
                            // each is read before it is overwritten. With n = 4 and k = 2, entry 3
                            // goes to 2 and 4 to 3, then the count becomes 3.
                            for (int j = k; j < n; ++j) SetListAt(*e, j, ListAt(*e, j + 1));
                            SetListCount(*e, n - 1);
                            MarkList(*e, 0);
                        }));
    d.RegisterProcedure(prInvalInpFelder, GuardedProcedure([&c](TSysParamBlock&, bool&) {
                            MarkSelectionFields(c, kListAdded);
                        }));
}

void RegisterFieldProperties(SysRoutineDispatcher& d, RoutineContext& c) {
    // Shared by FeldSichtbar and FeldAktiv, which differ in the property written. It uses
    // AddressedField rather than Field, so elements of any kind are accepted.
    const auto property = [&c](int entry) {
        return GuardedProcedure([&c, entry](TSysParamBlock& block, bool& ok) {
            auto e = AddressedField(c, block);
            ok = e.has_value();
            const int v = RealToSmallIntCounted(ArgValue(block, 4));
            // ok reports whether the element exists. A negative or unchanged value is no failure,
            // but it writes nothing and sets no change mark, so repeating the same call in each
            // cycle causes no further marks.
            if (!e || v < 0 || GetPropValue(*e, entry) == v) return;
            SetPropValue(*e, entry, v);
            SetPropChanged(*e, entry, 1);
            SetVisuChangeWord(*e, kElementChanged);
        });
    };
    d.RegisterProcedure(prFeldSichtbar, property(kPropVisible));
    d.RegisterProcedure(prFeldAktiv, property(kPropActive));
    d.RegisterProcedure(prSetMenu, GuardedProcedure([&c](TSysParamBlock& block, bool&) {
                            if (c.model.sysvars.Count() >= kSysVarControlFieldChange)
                                c.model.sysvars[kSysVarControlFieldChange].wert =
                                    TReal6::From(WordArg(block, 1));
                        }));
    d.RegisterProcedure(prBedfeldvisib, GuardedProcedure([&c](TSysParamBlock& block, bool&) {
                            if (c.targets.visuSets == nullptr) return;
                            // The low byte of the rounded argument is kept: 1 gives 1, and 257
                            // gives 1 as well.
                            c.targets.visuSets->controlPanelVisible =
                                static_cast<std::uint8_t>(RealToLong(ArgValue(block, 1)) & 0xFF);
                        }));
}

// A system variable table with fewer than n entries makes this a silent no-op; callers get no sign
// of it.
void SetSysVar(ProjectModel& m, int n, Extended v) {
    if (m.sysvars.Count() >= static_cast<std::size_t>(n))
        m.sysvars[static_cast<std::size_t>(n)].wert = TReal6::From(v);
}

// Argument k is the caller's choice whether the change also counts as a change to the project's
// settings: above 0 sets the change flag, 0 or less leaves it untouched.
void MarkSettingsIf(ProjectModel& m, const TSysParamBlock& block, int k) {
    if (ArgValue(block, k) > 0) m.changeFlags[0] = kChangedByEditor;
}

// The handlers keep references to the model and the graph state inside the context, so the context
// must live as long as the dispatcher can call them.
void RegisterMonitorAndGraph(SysRoutineDispatcher& d, RoutineContext& c) {
    ProjectModel& m = c.model;
    TGraphState& g = c.targets.graph;
    d.RegisterProcedure(prSetMonVar, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int nr = WordArg(block, 1);
                            ok = nr >= 1 && nr <= kMaxMonitorVars;
                            if (!ok) return;
                            TOperandRef ref = m.param.monitorVars[nr - 1];
                            const int cls = ArgClass(block, 2);
                            const int number = ArgNumber(block, 2);
                            // Assigning the variable that is already there ends here, with neither
                            // the settings flag nor the system variable touched.
                            if (ref.operandClass == cls && ref.number == number) return;
                            ref.operandClass = static_cast<std::uint16_t>(cls);
                            ref.number = static_cast<std::uint16_t>(number);
                            m.param.monitorVars[nr - 1] = ref;
                            MarkSettingsIf(m, block, 3);
                            // Packs position, class and number into one value. Position 2, class 3
                            // and number 45 give (2 * 256 + 3) * 1000 + 45 = 515045.
                            SetSysVar(m, kSysVarMonVarChange,
                                      (Extended(nr) * 256 + cls) * 1000 + number);
                        }));
    d.RegisterProcedure(prSetMonVarZahl, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            ok = n >= 1 && n <= kMaxMonitorVars;
                            if (!ok) return;
                            m.param.monitorVarZahl = static_cast<std::int16_t>(n);
                            MarkSettingsIf(m, block, 2);
                            // The plain 1 stands apart from the packed values of SetMonVar, which
                            // start at 256000 for position 1.
                            SetSysVar(m, kSysVarMonVarChange, 1);
                        }));
    d.RegisterProcedure(prSetGrafVar, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int nr = WordArg(block, 1);
                            // Graph variables are addressed from 0 to 7, whereas monitor variables
                            // start at 1. WordArg yields no negative number, so the upper bound is
                            // enough.
                            ok = nr <= 7;
                            if (!ok) return;
                            TOperandRef ref = m.param.grafikVars[nr];
                            const int cls = ArgClass(block, 2);
                            const int number = ArgNumber(block, 2);
                            if (ref.operandClass == cls && ref.number == number) return;
                            ref.operandClass = static_cast<std::uint16_t>(cls);
                            ref.number = static_cast<std::uint16_t>(number);
                            m.param.grafikVars[nr] = ref;
                            MarkSettingsIf(m, block, 3);
                            SetSysVar(m, kSysVarGrafVarChange, 1);
                        }));
    d.RegisterProcedure(prSetGrafVarZahl, GuardedProcedure([&m](TSysParamBlock& block, bool& ok) {
                            const int n = WordArg(block, 1);
                            ok = n >= 1 && n <= 8;
                            if (!ok) return;
                            // The stored value is the count less one: 8 variables are stored as 7.
                            // GetGrafVarZahl adds the one back, so both must change together.
                            m.param.grafikVarZahl = static_cast<std::uint8_t>(n - 1);
                            MarkSettingsIf(m, block, 2);
                        }));
    d.RegisterProcedure(prGetGrafVarZahl, GuardedProcedure([&m](TSysParamBlock& block, bool&) {
                            SetArgValue(block, 1, m.param.grafikVarZahl + 1);
                        }));
    d.RegisterProcedure(prSetGrafVarVisib,
                        GuardedProcedure([&m, &g](TSysParamBlock& block, bool&) {
                            const int nr = WordArg(block, 1);
                            const int v = RealToSmallIntCounted(ArgValue(block, 2));
                            if (nr < 1 || nr > m.param.grafikVarZahl || (v != 0 && v != 1))
                                return;
                            std::uint8_t& flag = g.visible[static_cast<std::size_t>(nr - 1)];
                            // An unchanged flag returns early, so settingsChanged is raised for
                            // real changes alone.
                            if (flag == v) return;
                            flag = static_cast<std::uint8_t>(v);
                            g.settingsChanged = 2;
                        }));
    d.RegisterProcedure(prSetGrafPVarNr, GuardedProcedure([&g](TSysParamBlock& block, bool&) {
                            const int n = ByteArg(block, 1);
                            // Numbers outside 1..15 are ignored: the previous choice stays and ok
                            // is not touched.
                            if (n < 1 || n > 15) return;
                            g.pvarProzess = static_cast<std::uint8_t>(n);
                            g.settingsChanged = 2;
                        }));
    d.RegisterProcedure(prGrafikMonAktiv, GuardedProcedure([&g](TSysParamBlock& block, bool&) {
                            g.monitorActive = static_cast<std::uint8_t>(ByteArg(block, 1));
                            g.monitorClear = static_cast<std::uint8_t>(ByteArg(block, 2));
                        }));
}

// The display text of text variable argument k, or nothing when invalid.
std::optional<std::string> TextArg(const RoutineContext& c, const TSysParamBlock& block, int k) {
    // An empty optional means an invalid variable number and thus differs from a valid variable
    // whose text is empty; SetMenuTexts relies on this for the key text.
    const int n = WordArg(block, k);
    if (!IsTextVarValid(c.model, n)) return std::nullopt;
    return TextVarDisplayText(c, n);
}

// Title and help from their text variables (empty when invalid), the key
// text only from a valid one.
void SetMenuTexts(RoutineContext& c, const TSysParamBlock& block, int titel, int help, int keys) {
    TRunMenuState& s = c.targets.menu;
    s.titel = TextArg(c, block, titel).value_or("");
    s.help = TextArg(c, block, help).value_or("");
    if (auto k = TextArg(c, block, keys)) s.keys = *k;
}

void RegisterMenus(SysRoutineDispatcher& d, RoutineContext& c) {
    TRunMenuState& s = c.targets.menu;
    d.RegisterProcedure(prMenuSub, GuardedProcedure([&c, &s](TSysParamBlock& block, bool& ok) {
                            const int menu = WordArg(block, 1);
                            // Arguments 6 and 7 are the caller's current menu and option. Entering
                            // the menu that is already current, or going deeper than
                            // kMaxMenuLevels, fails and changes nothing.
                            ok = WordArg(block, 6) != menu && s.depth < kMaxMenuLevels;
                            if (!ok) return;
                            // The old menu, option and texts must be saved before SetMenuTexts and
                            // the two SetArgValue calls replace them. With 3 and 2 in arguments 6
                            // and 7, MenuSub to menu 5, option 1 stores 3 and 2 and hands back 5
                            // and 1; the matching MenuEnd returns 3 and 2.
                            TRunMenuLevel& level = s.stack[static_cast<std::size_t>(s.depth++)];
                            // The stack keeps menu and option as single bytes, so numbers from 0
                            // to 255 come back unchanged.
                            level.menu = static_cast<std::uint8_t>(WordArg(block, 6) & 0xFF);
                            level.option = static_cast<std::uint8_t>(WordArg(block, 7) & 0xFF);
                            level.titel = s.titel;
                            level.keys = s.keys;
                            level.help = s.help;
                            SetMenuTexts(c, block, 3, 4, 5);
                            SetArgValue(block, 6, menu);
                            SetArgValue(block, 7, WordArg(block, 2));
                        }));
    d.RegisterProcedure(prMenuEnd, GuardedProcedure([&s](TSysParamBlock& block, bool&) {
                            // Argument 3 tells the caller whether there was a level to leave: 1
                            // for an empty stack, with arguments 1 and 2 untouched, and 0 after a
                            // normal return.
                            if (s.depth == 0) {
                                SetArgValue(block, 3, 1);
                                return;
                            }
                            // The popped level remains in the array, so the reference stays valid
                            // while its values are copied out; the next MenuSub overwrites it.
                            const TRunMenuLevel& level = s.stack[static_cast<std::size_t>(--s.depth)];
                            SetArgValue(block, 1, level.menu);
                            SetArgValue(block, 2, level.option);
                            s.titel = level.titel;
                            s.keys = level.keys;
                            s.help = level.help;
                            SetArgValue(block, 3, 0);
                        }));
    d.RegisterProcedure(prSetMenutitel, GuardedProcedure([&c](TSysParamBlock& block, bool& ok) {
                            // The title alone decides ok. The texts are set either way, so an
                            // invalid title variable fails the call and also empties the title.
                            ok = IsTextVarValid(c.model, WordArg(block, 2));
                            SetMenuTexts(c, block, 2, 3, 4);
                        }));
}

void RegisterLanguage(SysRoutineDispatcher& d, RoutineContext& c) {
    d.RegisterProcedure(
        prChangeLanguage, GuardedProcedure([&d, &c](TSysParamBlock& block, bool& ok) {
            IDictionaries* dict = c.targets.dictionaries;
            if (dict == nullptr)
                return FailServiceAbsent(d, false, prChangeLanguage, kDictionariesAbsent, ok);
            ok = false;
            const int n = ByteArg(block, 1);
            ShowMessageText("lang=" + LongToStr(n));
            // Translation is switched off before the number is examined, so this also happens for
            // 0 and for numbers that are refused.
            dict->SwitchTranslationOff();
            if (n >= 1 && n <= 5) {
                ok = true;
                // SelectDictionary is called only if another language is open. When the requested
                // one is already open, the call goes straight on to switching translation on.
                if (n != dict->OpenLanguage()) ok = dict->SelectDictionary(n);
                if (ok) {
                    // The menu rebuild is requested only after a dictionary is in place, so a
                    // failed selection does not trigger it.
                    ProjektTranslation = 1;
                    c.targets.menuRebuildRequest = true;
                }
            } else if (n == 0) {
                ok = true;
                ProjektTranslation = 0;
            }
            // Runs whatever the outcome above, since translation was switched off in any case; the
            // selection fields are marked though their lists are unchanged.
            MarkSelectionFields(c, kListCleared);
        }));
}

}  // namespace

// The groups use separate table indices, so their order here does not matter. Handlers capture the
// context, and the language handler the dispatcher too, by reference; both objects must outlive
// the registrations.
void RegisterPanelRoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    RegisterFieldLists(dispatcher, context);
    RegisterFieldProperties(dispatcher, context);
    RegisterMonitorAndGraph(dispatcher, context);
    RegisterMenus(dispatcher, context);
    RegisterLanguage(dispatcher, context);
}

}  // namespace valdoran
