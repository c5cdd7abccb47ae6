/*
 * Builds the tree of variables and turns the node picked in it into a class and a number. Class
 * and number travel packed in one 32-bit value, which serves as node data, as preselection and as
 * the result of the tree dialog. AskVariableChoice packs the caller's variable, lets the dialog
 * fill the tree through a callback and unpacks the answer. The other two Ask functions set its
 * options or add a second question.
 */
#include "dialogs/variables/variable_tree.h"

#include <QTreeWidgetItem>
#include <algorithm>

#include "dialogs/variables/variable_dialog.h"
#include "foundation/numbers/bits.h"
#include "foundation/text/cp1252.h"
#include "platform/qt_convert.h"
#include "project/names/element_names.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/generic/tree_choice.h"
#include "ui/framework/generic/input_dialogs.h"

namespace valdoran {

namespace {

// System variables are split by number: 1 to 26 are plain, 27 to 42 are the colour constants, and
// the process variables have their own range.
constexpr int kLastPlainSysVar = 26;
constexpr int kLastColourConstant = 42;
constexpr int kTreeWidth = 50;
constexpr int kTreeRows = 30;

// Process variables count from 1 within their range, so the third one has the default name made
// for 3. The name alone decides the group: one renamed back to its default counts as unnamed
// again.
bool HasDefaultPVarName(const ProjectModel& m, int n) {
    return m.sysvars[std::size_t(n)].name.str() == MakePVarName(n - kFirstPVarSysVar + 1);
}

}  // namespace

// Class 2, number 5 gives 2 * 65536 + 5 = 131077. Both parts are cut to 16 bits.
std::int32_t TreeNodeValue(int cls, int number) {
    return MakeLongHiLo(std::uint16_t(cls), std::uint16_t(number));
}

TTreeControl::Node FillVariableTree(const ProjectModel& m, TTreeControl& tree,
                                    const TVariableTreeOptions& options, int selectClass,
                                    int selectNumber) {
    tree.Clear();
    TTreeControl::Node selected = nullptr;
    const std::int32_t wanted = TreeNodeValue(selectClass, selectNumber);
    auto add = [&](TTreeControl::Node parent, const std::string& text, int cls, int number) {
        const std::int32_t value = TreeNodeValue(cls, number);
        TTreeControl::Node node = tree.AddChild(parent, text, std::uint32_t(value));
        // Group nodes are not created through add, so their data 0 can never be taken for the
        // wanted variable, even when class and number are both 0.
        if (value == wanted) selected = node;
        return node;
    };
    auto group = [&](const std::string& caption) { return tree.AddChild(nullptr, caption, 0); };
    if (options.none) {
        TTreeControl::Node none = add(nullptr, "--", kTreeNoneClass, 0);
        // The test on the number is needed besides the one in add: class 1 with number 0 packs to
        // 65536, which differs from the value of "--".
        if (selectClass == kTreeNoneClass || selectNumber == 0) selected = none;
    }
    if (options.newVariable) add(nullptr, "Neue Variable", kTreeNewClass, 0);
    const int sysCount = int(m.sysvars.Count());
    TTreeControl::Node g = group("System-Variable");
    // The minimum keeps the loop inside the table when it holds fewer system variables than the
    // range allows.
    for (int n = 1; n <= std::min(sysCount, kLastPlainSysVar); ++n) add(g, GetSysVarInfo(m, n), 0, n);
    if (options.colourConstants) {
        g = group("Farbkonstanten");
        for (int n = kLastPlainSysVar + 1; n <= std::min(sysCount, kLastColourConstant); ++n)
            add(g, GetSysVarInfo(m, n), 0, n);
    }
    const int lastPVar = std::min(sysCount, kLastPVarSysVar);
    bool named = false;
    // Looks through the whole range first, so that the group of named process variables appears
    // only if it gets at least one entry.
    for (int n = kFirstPVarSysVar; n <= lastPVar; ++n) named = named || !HasDefaultPVarName(m, n);
    if (named) {
        g = group("benannte Prozess-Variable");
        for (int n = kFirstPVarSysVar; n <= lastPVar; ++n)
            if (!HasDefaultPVarName(m, n)) add(g, GetSysVarInfo(m, n), 0, n);
    }
    if (lastPVar >= kFirstPVarSysVar) {
        g = group("unbenannte Prozess-Variable");
        for (int n = kFirstPVarSysVar; n <= lastPVar; ++n)
            if (HasDefaultPVarName(m, n)) add(g, GetSysVarInfo(m, n), 0, n);
    }
    TTreeControl::Node userGroup = nullptr;
    if (const int vars = int(m.variablen.Count()); vars > 0) {
        userGroup = group("Variable");
        for (int i = 1; i <= vars; ++i) {
            // The index gives the order, the node keeps the table number: if variable 7 sorts
            // first, entries[1] is 7 and the first node carries 7. Entries are counted from 1.
            const int n = m.nameIndexes.variablen.entries[std::size_t(i)];
            add(userGroup, GetVariableKindText(m, n), 1, n);
        }
    }
    if (const int ioVars = int(m.iovars.Count()); ioVars > 0) {
        g = group("IO-Variable");
        for (int i = 1; i <= ioVars; ++i) {
            const int n = m.nameIndexes.ioVariablen.entries[std::size_t(i)];
            add(g, GetIOVariableInfo(m, n), 2, n);
        }
    }
    if (const int textVars = int(m.textvars.Count()); textVars > 0) {
        g = group("Textvariable");
        for (int n = 1; n <= textVars; ++n) add(g, GetTextVarName(m, n), 63, n);
    }
    // The group of the preselected variable opens, else the user variables.
    TTreeControl::Node open = selected ? selected->parent() : userGroup;
    // "--" stands at the top level and has no parent, so no group opens when it is selected.
    if (open) tree.Expand(open, true);
    if (selected) tree.Select(selected);
    return selected;
}

bool AskVariableChoice(TWindowRef owner, ProjectModel& m, std::string_view caption,
                       std::string_view okCaption, std::string_view cancelCaption, int& cls,
                       int& number, const TVariableTreeOptions& options) {
    // Number 0 means no variable whatever the class, so it is packed as "--" to be preselected if
    // the options offer that node.
    std::int32_t value = TreeNodeValue(number == 0 ? kTreeNoneClass : cls, number);
    // The tree dialog calls this to fill its tree; result holds the packed value to preselect. The
    // captures are references and are needed only while AskTreeChoice runs.
    const auto fill = [&m, &options](tvxtreeview& tree, std::int32_t& result) {
        std::uint16_t selectClass = 0;
        std::uint16_t selectNumber = 0;
        SplitLong(result, selectClass, selectNumber);
        FillVariableTree(m, tree.control, options, selectClass, selectNumber);
    };
    if (!AskTreeChoice(owner, caption, okCaption, cancelCaption, kTreeWidth, kTreeRows, value, fill,
                       {}))
        return false;
    std::uint16_t chosenClass = 0;
    std::uint16_t chosenNumber = 0;
    SplitLong(value, chosenClass, chosenNumber);
    if (chosenClass == kTreeNoneClass) {
        cls = 0;
        number = 0;
        return true;
    }
    if (chosenClass == kTreeNewClass) {
        // A separate variable is needed because the creation sets its number to 0 at the start; a
        // cancelled creation thus leaves the caller's cls and number as they were.
        int created = 0;
        if (!CreateNewVariableQuiet(owner, m, created)) return false;
        cls = 1;
        number = created;
        return true;
    }
    cls = chosenClass;
    number = chosenNumber;
    return true;
}

// The "--" node is not offered here, as options.none stays false.
bool AskVariableForCode(TWindowRef owner, ProjectModel& m, int& cls, int& number) {
    TVariableTreeOptions options;
    options.colourConstants = true;
    options.newVariable = true;
    return AskVariableChoice(owner, m, "Variable in Code einfügen"_cp, "Einfügen"_cp, "Abbruch", cls,
                             number, options);
}

bool AskProcessNumber(TWindowRef owner, ProjectModel& m, std::string_view caption, int& cls,
                      int& number, std::uint16_t& process) {
    if (!AskVariableChoice(owner, m, caption, "OK", "Abbruch", cls, number, {})) return false;
    // By now cls and number already hold the new choice, so false from this question does not mean
    // they are unchanged. For other variables process is left alone.
    if (IsPVarOperand(cls, number))
        return AskWordValue(owner, "Prozessnr. wählen"_cp, "Prozessnr.", process, 0, 15);
    return true;
}

}  // namespace valdoran
