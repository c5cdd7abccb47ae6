// Every hook of the core that the program object owns or serves is
// installed once the program has started as main() starts it. The hooks
// left empty are named below, each with the reason: the subsystem that will
// fill it is not built yet, its empty form is already the program's own
// behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/addins/addin_callback.h"
#include "engine/program/program_startup.h"
#include "engine/routines/question_dialogs.h"
#include "engine/program/program_test_support.h"
#include "project/model/access_hooks.h"
#include "project/names/element_kinds.h"
#include "project/names/identifier_dictionary.h"
#include "project/run/process_run.h"
#include "project/code/sys_routine_view.h"

namespace valdoran {
namespace {

// Compares the hooks of a started program with three lists of hooks that are expected to be empty.
// CoreHooks turns each hook into a name and a flag that says whether it is filled. The test first
// looks up each listed name in that table, then walks the table and demands that a listed hook is
// empty and an unlisted one is filled. The names are the only link between lists and table, so
// they must match letter for letter.
struct THookEntry {
    std::string name;
    bool set;
};

// One exception to the rule that a hook must be filled. The name takes part in the comparison; the
// reason is for the reader alone and is not evaluated by the test.
struct TListedHook {
    const char* name;
    const char* reason;
};

// Hooks whose subsystem is not built yet, with the subsystem that fills them.
// The change that builds it installs the hook and takes its name off here.
const TListedHook kNotBuiltYet[] = {
    {"TProgramStartHooks::prepareSubsystems", "3D figure model and graphs"},
    {"TProgramStartHooks::readSystemObjects", "system objects"},
    {"TProgramStartHooks::resetGraphs", "graph window"},
    {"TProjektServices::closeSlaveComPort", "slave communication"},
    {"TProjektServices::refreshAllViews", "main window"},
    {"TProjektServices::permitRun", "main window"},
    {"TProjektServices::prepareComRuntime", "slave communication"},
    {"TProjektServices::exportParamDefaults", "export"},
    {"TProjektServices::saveSystemObjects", "system objects"},
    {"TProjektServices::askFileName", "dialogs"},
    {"TRunClockHooks::loadProfiles", "profiles of the measurement files"},
    {"TRunClockHooks::readSlaveTransferFile", "slave communication"},
    {"TRunClockHooks::writeTransferFile", "slave communication"},
    {"TRunClockHooks::readMasterTransferFile", "slave communication"},
    {"TRunClockHooks::RemoteTestCommand", "slave communication"},
    {"TRunClockHooks::graphTable", "graph window"},
    {"TIOKartenHooks::comErrorText", "slave communication (line protocol texts)"},
    {"SysRoutineDispatcher::MasterSlaveProcHook", "slave communication (master-slave service)"},
    {"CodeExportNamingHook", "code export"},
    {"TExternalBodyHooks::count", "3D view"},
    {"TExternalBodyHooks::name", "3D view"},
    {"RoutineContext::signalSound", "program settings (the signal sound file)"},
    {"RoutineTargets::visu", "visualisation display and its mouse"},
    {"RoutineTargets::scene", "3D scene and screenplay engine"},
    {"RoutineTargets::recognition", "voice recognition"},
    {"RoutineTargets::dictionaries", "dictionary service"},
};

// Hooks that the layers above the engine install before the start (the
// window program's measurement files, InstallMeasurementFiles, the project
// editing, InstallProjectEditing, speech output, InstallSpeechOutput, and the
// media player, InstallMediaPlayer):
// empty for
// the program object alone; tests/ui/mainwindow/program/first_start_test.cpp
// checks them filled in the program that main() starts.
const TListedHook kInstalledAboveTheEngine[] = {
    {"TProgramStartHooks::closeSpeicherDateien", "measurement files"},
    {"TProjektServices::countSpeicherDatensaetze", "measurement files"},
    {"TRunClockHooks::sampling.fillRow", "measurement files"},
    {"TRunClockHooks::sampling.storeRecord", "measurement files"},
    {"TRunClockHooks::sampling.closeFiles", "measurement files"},
    {"TIOAccessHooks::writeMessreihe", "measurement files"},
    {"TRunClockHooks::runProjektCheck", "project check"},
    {"TProjektServices::updateElementUse", "usage analysis"},
    {"TAddinHooks::checkResult", "project check (result list)"},
    {"RoutineTargets::speech", "speech output (InstallSpeechOutput)"},
    {"RoutineTargets::media", "media player (InstallMediaPlayer)"},
    {"QuestionDialogs (installed)", "input dialogs of the window framework"},
    {"IdentifierDictionaryHooks::isOpen", "dictionary service (InstallTranslationService)"},
    {"IdentifierDictionaryHooks::programInDictionaryLanguage", "dictionary service (InstallTranslationService)"},
    {"IdentifierDictionaryHooks::translate", "dictionary service (InstallTranslationService)"},
};

// Hooks whose empty form is what the program does.
const TListedHook kEmptyIsTheProgramsOwn[] = {
    {"TProjektServices::randomProjektId", "a random number from the standard library"},
    {"TIOKartenHooks::isRegistered", "the program's driver table"},
    {"TIOKartenHooks::driversFolder", "drivers/ beside the program"},
    {"TIOKartenHooks::registry", "the driver table decides, not an add-in registry"},
    {"RoutineContext::textVarText", "the text variable's display text"},
    {"TInterpreterHooks::textConstant", "the program's compiler tables"},
    {"TInterpreterHooks::storeText", "the text with its references resolved"},
    {"TInterpreterHooks::locationText", "process, step and action"},
    {"TInterpreterHooks::askContinue", "the installed message boxes"},
    {"TAddinHooks::openModule", "the dynamic loader"},
    {"ZustandsDaten::buildList", "the com-variable list rules"},
    {"ZustandsDaten::readValues", "the com-variable values"},
    {"ZustandsDaten::assignValues", "the com-variable assignment"},
};

// Builds the name and the flag from the same member, so the two cannot drift apart. The group must
// be a string literal, because it is joined to "::" and the member's spelling at compile time. The
// member may be a path: HOOK("TRunClockHooks", clock, sampling.fillRow) gives the name
// "TRunClockHooks::sampling.fillRow" and tests clock.sampling.fillRow. The explicit cast also
// takes types that convert to bool only on request, as std::function does.
#define HOOK(group, object, member)                            \
    THookEntry {                                               \
        group "::" #member, static_cast<bool>((object).member) \
    }
// The form for hooks that stand alone and belong to no object. The name is the bare spelling
// without a group, so a list must say "CodeExportNamingHook" and not put a "::" prefix before it.
#define GLOBAL_HOOK(hook)                \
    THookEntry {                         \
#hook, static_cast < bool>(hook) \
    }

// Takes a snapshot: each flag is worked out during this call and stored as a plain bool, so a hook
// installed or removed later does not change the returned table. Call it after the program has
// started. The table is written by hand, and a hook without an entry here is not checked at all,
// so a new hook member needs its own line.
std::vector<THookEntry> CoreHooks(ValdoranProgram& p) {
    // References rather than copies, so the flags describe the hooks the running program really
    // holds. They are const because the table only looks at them.
    const TProgramStartHooks& start = p.hooks;
    const TProjektServices& s = p.Session().services;
    const TRunClockHooks& clock = p.Clock().hooks;
    const TIOKartenHooks& cards = p.Karten().hooks;
    const RoutineContext& context = p.Context();
    const TInterpreterHooks& in = p.Interp().hooks;
    // The dispatcher has a protocol member of its own. HOOK pastes the member path behind the
    // object, so "protocol.dateTime" below means dispatch.protocol.dateTime and has nothing to do
    // with the local variable named protocol.
    const SysRoutineDispatcher& dispatch = p.Routines().dispatcher;
    const TAddinHooks& addins = p.Routines().addins.hooks;
    // Reached through the clock, so this is the state data that the clock itself works with.
    const ZustandsDaten& states = p.Clock().zustand;
    // Stands for the model's run protocol, entered below under the group "RunProtocol" and apart
    // from the dispatcher's entries.
    const RunProtocol& protocol = p.Model().protokoll;
    // This accessor and the next take no program: what they return is reached globally, not
    // through p, and so are the external body hooks and the GLOBAL_HOOK entries below.
    const TAddinVarHooks& addinVars = AddinVarHooks();
    const IdentifierDictionaryHooks& dictionary = IdentifierDictionary();
    // The group prefix keeps equal member names apart. closeSlaveComPort occurs twice: as a
    // TProjektServices member it is listed as not built yet and must be empty, as a
    // TProgramStartHooks member it is on no list and must be filled. Three entries are written out
    // because a cast of one member would not answer the question: the question dialogs count as
    // set when the pointer is not null, the routine view when it counts more than zero procedures,
    // and the add-in libraries when the global accessor gives the very object this program owns.
    return {
        HOOK("TProgramStartHooks", start, prepareSubsystems),
        HOOK("TProgramStartHooks", start, startPortDriver),
        HOOK("TProgramStartHooks", start, buildSystemTables),
        HOOK("TProgramStartHooks", start, applyProgramFont),
        HOOK("TProgramStartHooks", start, clearProjektData),
        HOOK("TProgramStartHooks", start, readSystemObjects),
        HOOK("TProgramStartHooks", start, chooseProjektFile),
        HOOK("TProgramStartHooks", start, loadProjekt),
        HOOK("TProgramStartHooks", start, resetGraphs),
        HOOK("TProgramStartHooks", start, currentBase),
        HOOK("TProgramStartHooks", start, askSaveProjekt),
        HOOK("TProgramStartHooks", start, unloadAddins),
        HOOK("TProgramStartHooks", start, closeIOKarten),
        HOOK("TProgramStartHooks", start, closeSlaveComPort),
        HOOK("TProgramStartHooks", start, closeSpeicherDateien),

        HOOK("TProjektServices", s, closeHelpFile),
        HOOK("TProjektServices", s, showHelpFile),
        HOOK("TProjektServices", s, releaseIOKarten),
        HOOK("TProjektServices", s, closeSlaveComPort),
        HOOK("TProjektServices", s, refreshAllViews),
        HOOK("TProjektServices", s, permitRun),
        HOOK("TProjektServices", s, loadProjektAddins),
        HOOK("TProjektServices", s, rebuildRoutineTexts),
        HOOK("TProjektServices", s, updateElementUse),
        HOOK("TProjektServices", s, unpackProjektResources),
        HOOK("TProjektServices", s, buildZustandsListe),
        HOOK("TProjektServices", s, countSpeicherDatensaetze),
        HOOK("TProjektServices", s, comParamDefaults),
        HOOK("TProjektServices", s, prepareComRuntime),
        HOOK("TProjektServices", s, exportParamDefaults),
        HOOK("TProjektServices", s, applyProjektFont),
        HOOK("TProjektServices", s, setKeywordLanguage),
        HOOK("TProjektServices", s, applyLanguageNames),
        HOOK("TProjektServices", s, saveTreiberTable),
        HOOK("TProjektServices", s, saveAddInList),
        HOOK("TProjektServices", s, saveSystemObjects),
        HOOK("TProjektServices", s, rescueMode),
        HOOK("TProjektServices", s, programDefaultFont),
        HOOK("TProjektServices", s, askFileName),
        HOOK("TProjektServices", s, randomProjektId),

        HOOK("TRunClockHooks", clock, runProzessCycle),
        HOOK("TRunClockHooks", clock, runProzessStep),
        HOOK("TRunClockHooks", clock, runStepActions),
        HOOK("TRunClockHooks", clock, runProjektCheck),
        HOOK("TRunClockHooks", clock, outputIOStartValues),
        HOOK("TRunClockHooks", clock, exitIOKarten),
        HOOK("TRunClockHooks", clock, switchStartDatensaetze),
        HOOK("TRunClockHooks", clock, resetCastRunState),
        HOOK("TRunClockHooks", clock, loadProfiles),
        HOOK("TRunClockHooks", clock, readSlaveTransferFile),
        HOOK("TRunClockHooks", clock, writeTransferFile),
        HOOK("TRunClockHooks", clock, readMasterTransferFile),
        HOOK("TRunClockHooks", clock, RemoteTestCommand),
        HOOK("TRunClockHooks", clock, SendProtokollRows),
        HOOK("TRunClockHooks", clock, sampling.fillRow),
        HOOK("TRunClockHooks", clock, sampling.storeRecord),
        HOOK("TRunClockHooks", clock, sampling.closeFiles),
        HOOK("TRunClockHooks", clock, graphTable),

        HOOK("TIOKartenHooks", cards, isRegistered),
        HOOK("TIOKartenHooks", cards, driversFolder),
        HOOK("TIOKartenHooks", cards, registry),
        HOOK("TIOKartenHooks", cards, comErrorText),
        HOOK("TIOAccessHooks", p.IO().hooks, writeMessreihe),

        HOOK("RoutineContext", context, textVarText),
        HOOK("RoutineContext", context, setDebugMode),
        HOOK("RoutineContext", context, sysParam),
        HOOK("RoutineContext", context, recordState),
        HOOK("RoutineContext", context, signalSound),
        THookEntry{"QuestionDialogs (installed)", QuestionDialogs() != nullptr},
        HOOK("RoutineTargets", context.targets, progParam),
        HOOK("RoutineTargets", context.targets, visuSets),
        HOOK("RoutineTargets", context.targets, cast),
        HOOK("RoutineTargets", context.targets, visu),
        HOOK("RoutineTargets", context.targets, scene),
        HOOK("RoutineTargets", context.targets, speech),
        HOOK("RoutineTargets", context.targets, media),
        HOOK("RoutineTargets", context.targets, recognition),
        HOOK("RoutineTargets", context.targets, dictionaries),

        HOOK("TInterpreterHooks", in, catchUp),
        HOOK("TInterpreterHooks", in, textConstant),
        HOOK("TInterpreterHooks", in, storeText),
        HOOK("TInterpreterHooks", in, interpreterProc),
        HOOK("TInterpreterHooks", in, lineText),
        HOOK("TInterpreterHooks", in, locationText),
        HOOK("TInterpreterHooks", in, askContinue),

        HOOK("SysRoutineDispatcher", dispatch, MasterSlaveProcHook),
        HOOK("SysRoutineDispatcher", dispatch, protocol.dateTime),
        HOOK("SysRoutineDispatcher", dispatch, protocol.location),
        HOOK("SysRoutineDispatcher", dispatch, protocol.writeLine),

        HOOK("TAddinHooks", addins, openModule),
        HOOK("TAddinHooks", addins, registry),
        HOOK("TAddinHooks", addins, projectFile),
        HOOK("TAddinHooks", addins, checkResult),

        HOOK("ZustandsDaten", states, buildList),
        HOOK("ZustandsDaten", states, readValues),
        HOOK("ZustandsDaten", states, assignValues),

        HOOK("RunProtocol", protocol, locationSource),
        HOOK("RunProtocol", protocol, fileNameSource),
        HOOK("RunProtocol", protocol, fileSwitch),

        HOOK("TAddinVarHooks", addinVars, name),
        HOOK("TAddinVarHooks", addinVars, count),
        HOOK("TAddinVarHooks", addinVars, get),
        HOOK("TAddinVarHooks", addinVars, set),
        HOOK("IdentifierDictionaryHooks", dictionary, isOpen),
        HOOK("IdentifierDictionaryHooks", dictionary, programInDictionaryLanguage),
        HOOK("IdentifierDictionaryHooks", dictionary, translate),
        HOOK("TExternalBodyHooks", ExternalBodyHooks(), count),
        HOOK("TExternalBodyHooks", ExternalBodyHooks(), name),

        GLOBAL_HOOK(UserModeHook),
        GLOBAL_HOOK(CodeExportNamingHook),
        GLOBAL_HOOK(ProgramLinZeitHook),
        GLOBAL_HOOK(MaxRechendauerHook),
        GLOBAL_HOOK(ProtokollLineTimeHook),
        GLOBAL_HOOK(AddinWriteHook),
        GLOBAL_HOOK(ProjectCycleCounterHook),
        THookEntry{"SysRoutineView (installed)",
                   SysRoutineView().Count(TSysRoutineTable::Procedures) > 0},
        THookEntry{"AddInLibraries (installed)", &AddInLibraries() == &p.Routines().addins},
    };
}

#undef HOOK
#undef GLOBAL_HOOK

// Tells whether a list has an entry of this name. The caller passes nameOf to pull the name out of
// an entry, so the search does not depend on the entry type. Taking the list by reference keeps a
// built-in array's size, which std::begin and std::end need; an array passed by value would decay
// to a pointer.
template <class List, class Name>
bool Listed(const List& list, const std::string& name, Name nameOf) {
    // Stops at the first match, so a name entered twice counts the same as one entered once. The
    // comparison is exact, including upper and lower case.
    return std::any_of(std::begin(list), std::end(list),
                       [&](const auto& entry) { return name == nameOf(entry); });
}

using ProgramHooksTest = testing_support::ProgramFixture;

// Expects the engine alone. The hooks of the layers above must still be empty here, so this test
// must not share its process with code that installs them globally and leaves them in place, such
// as question dialogs.
TEST_F(ProgramHooksTest, TheStartedProgramLeavesNoCoreHookAtItsEmptyDefault) {
    // Held until the end of the test, so the program is alive while its hooks are read.
    const std::unique_ptr<ValdoranProgram> program = StartValdoran(Exe());
    const std::vector<THookEntry> hooks = CoreHooks(*program);
    // Makes a std::string of the entry's character pointer, so that Listed compares text and not
    // addresses.
    const auto listedName = [](const TListedHook& h) { return std::string(h.name); };

    // Every listed name is a hook of the table (a renamed hook is noticed).
    const auto known = [&](const std::string& name) {
        // Searches the table built above, not the lists: this is the opposite direction to Listed.
        return std::any_of(hooks.begin(), hooks.end(),
                           [&](const THookEntry& h) { return h.name == name; });
    };
    // Guards against stale entries. If a hook is renamed in the table but not in its list, the old
    // name is found nowhere and is reported here. EXPECT_TRUE carries on after a failure, so one
    // run shows all stale names.
    for (const TListedHook& h : kNotBuiltYet) EXPECT_TRUE(known(h.name)) << h.name;
    // These names need the same check although their hooks are meant to stay empty for good: a
    // misspelt one would excuse nothing, and its hook would be reported below as left at its
    // default.
    for (const TListedHook& h : kEmptyIsTheProgramsOwn) EXPECT_TRUE(known(h.name)) << h.name;
    for (const TListedHook& h : kInstalledAboveTheEngine) EXPECT_TRUE(known(h.name)) << h.name;

    // Now the other direction, over the whole table, so a hook that nobody has listed is judged
    // too.
    for (const THookEntry& h : hooks) {
        // One list is enough to excuse a hook. Which list it is makes no difference to the result;
        // the split only records why the hook is empty.
        const bool leftEmpty = Listed(kNotBuiltYet, h.name, listedName) ||
                               Listed(kEmptyIsTheProgramsOwn, h.name, listedName) ||
                               Listed(kInstalledAboveTheEngine, h.name, listedName);
        // Checked both ways, so the lists cannot outlive their reasons.
        // "TRunClockHooks::graphTable" is listed, so leftEmpty is true and the test fails as soon
        // as the hook is filled, until its name is taken off. "TRunClockHooks::runProzessStep" is
        // on no list, so leftEmpty is false and the hook must be filled.
        if (leftEmpty)
            EXPECT_FALSE(h.set) << h.name << " is installed now: take it off its list";
        else
            EXPECT_TRUE(h.set) << h.name << " is left at its empty default";
    }
}

}  // namespace
}  // namespace valdoran
