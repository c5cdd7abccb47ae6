/*
 * Wires one program object to the window layer: it fills the hook tables, registers the command
 * handlers and installs the view painters, dialogs and services that act on the program. Much of
 * what is set here is a lambda that holds a pointer to the program and runs later, when a command,
 * a paint request or the start-up asks for it. The start-up goes through the main window hooks,
 * commands through the shared handler registry, and painting through the painters registered by
 * view type. The order of the calls matters, since later registrations may wrap or replace
 * handlers set before them.
 */
#include "ui/mainwindow/program/program_connection.h"

#include <QCoreApplication>
#include <QTimer>

#include "comm/service/comm_install.h"
#include "services/translation/translation.h"
#include "ui/mainwindow/commands/element_protection_commands.h"
#include "ui/mainwindow/commands/dictionary_commands.h"
#include "ui/mainwindow/commands/help_commands.h"
#include "ui/mainwindow/commands/link_commands.h"
#include "ui/mainwindow/commands/project_monitoring_commands.h"
#include "ui/mainwindow/commands/slave_commands.h"
#include "ui/mainwindow/commands/slave_data_commands.h"
#include "ui/mainwindow/commands/slave_transfer_commands.h"
#include "ui/mainwindow/commands/registry_commands.h"
#include "ui/mainwindow/commands/play_list_commands.h"
#include "ui/mainwindow/commands/ulvar_commands.h"
#include "ui/mainwindow/commands/search_list_commands.h"
#include "ui/mainwindow/commands/help_menu_commands.h"
#include "ui/mainwindow/commands/small_dialog_commands.h"
#include "ui/mainwindow/commands/user_program_mode.h"
#include "ui/mainwindow/commands/translation_editor.h"
#include "editing/camera/camera_steps.h"
#include "ui/mainwindow/commands/code_editor_commands.h"
#include "ui/mainwindow/commands/element_definition.h"
#include "ui/mainwindow/commands/error_list_commands.h"
#include "ui/mainwindow/commands/where_used_commands.h"
#include "ui/mainwindow/windows/menu_tree.h"
#include "ui/mainwindow/windows/system_element_tree_window.h"
#include "dialogs/io/io_dialogs_install.h"
#include "ui/mainwindow/commands/addin_registration_commands.h"
#include "ui/mainwindow/commands/calibration_commands.h"
#include "ui/mainwindow/commands/io_card_test_commands.h"

#include "ui/mainwindow/commands/definition_print_commands.h"
#include "ui/mainwindow/commands/element_tool_commands.h"
#include "ui/mainwindow/commands/key_commands.h"
#include "ui/mainwindow/commands/view_entry_commands.h"
#include "ui/mainwindow/commands/day_list_commands.h"
#include "ui/mainwindow/painter/line_list_views.h"
#include "ui/mainwindow/painter/slave_link_screens.h"
#include "ui/mainwindow/run/run_outputs.h"
#include "ui/mainwindow/run/replay.h"
#include "ui/mainwindow/visucontrols/visu_value_entry.h"

#include <cctype>

#include "dialogs/element_dialogs_install.h"
#include "dialogs/process/flow_dialogs_install.h"
#include "dialogs/lists/variable_choice.h"
#include "editing/install_editing.h"
#include "editing/usage/element_use.h"
#include "engine/program/program_startup.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "lists/install_element_lists.h"
#include "measure/install_measurement_files.h"
#include "platform/file_dialogs.h"
#include "platform/window.h"
#include "project/model/message_shortcuts.h"
#include "project/model/project_hooks.h"
#include "project/program/autoplay_list.h"
#include "services/media/install_media_player.h"
#include "services/speech/install_speech_output.h"
#include "ui/mainwindow/run/voice_commands.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/commands/check_commands.h"
#include "ui/mainwindow/commands/export_commands.h"
#include "ui/mainwindow/commands/code_file_commands.h"
#include "ui/mainwindow/commands/command_registry.h"
#include "ui/mainwindow/commands/command_state.h"
#include "ui/mainwindow/commands/definition_commands.h"
#include "foundation/drawing/fonts.h"
#include "ui/mainwindow/commands/description_commands.h"
#include "ui/mainwindow/commands/pool_commands.h"
#include "ui/mainwindow/windows/definition_window.h"
#include "ui/mainwindow/commands/extra_window_commands.h"
#include "ui/mainwindow/commands/font_commands.h"
#include "ui/mainwindow/commands/measurement_commands.h"
#include "ui/mainwindow/commands/measurement_file_commands.h"
#include "ui/mainwindow/commands/element_list_commands.h"
#include "ui/mainwindow/commands/generic_dialog_commands.h"
#include "ui/mainwindow/commands/import_commands.h"
#include "ui/mainwindow/commands/io_card_commands.h"
#include "ui/mainwindow/commands/profile_commands.h"
#include "ui/mainwindow/commands/measurement_remark_commands.h"
#include "ui/mainwindow/commands/profile_edit_commands.h"
#include "ui/mainwindow/commands/profile_window_commands.h"
#include "ui/mainwindow/commands/list_window_commands.h"
#include "ui/mainwindow/commands/project_commands.h"
#include "ui/mainwindow/commands/process_commands.h"
#include "ui/mainwindow/commands/print_commands.h"
#include "ui/mainwindow/commands/process_settings_commands.h"
#include "ui/mainwindow/commands/registration_commands.h"
#include "ui/mainwindow/commands/resource_commands.h"
#include "ui/mainwindow/commands/visu_element_commands.h"
#include "ui/mainwindow/commands/visu_object_commands.h"
#include "ui/mainwindow/run/visu_frame_view.h"
#include "ui/mainwindow/commands/visu_copy_commands.h"
#include "ui/mainwindow/commands/list_support_commands.h"
#include "ui/mainwindow/commands/visu_display_commands.h"
#include "ui/mainwindow/commands/visu_editor_commands.h"
#include "ui/mainwindow/commands/state_browse_commands.h"
#include "ui/mainwindow/commands/settings_commands.h"
#include "ui/mainwindow/commands/switch_commands.h"
#include "ui/mainwindow/commands/text_file_edit_commands.h"
#include "ui/mainwindow/commands/usage_commands.h"
#include "ui/mainwindow/commands/window_commands.h"
#include "ui/mainwindow/commands/variable_list_commands.h"
#include "ui/mainwindow/input/flow_chart_input.h"
#include "ui/mainwindow/input/window_mouse.h"
#include "ui/mainwindow/painter/file_views.h"
#include "ui/mainwindow/painter/device_views.h"
#include "ui/mainwindow/painter/info_views.h"
#include "ui/mainwindow/painter/window_painter.h"
#include "ui/framework/views/view_painters.h"
#include "ui/framework/views/view_types.h"
#include "ui/mainwindow/commands/command_codes.h"
#include "ui/mainwindow/program/dialog_hooks_install.h"
#include "ui/mainwindow/program/element_dialog_services.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/question_dialogs_service.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/list_window_panels.h"
#include "ui/mainwindow/windows/standard_list_windows.h"
#include "ui/mainwindow/run/background_tick.h"
#include "ui/mainwindow/commands/tutor.h"
#include "ui/mainwindow/commands/undo_statistics_commands.h"
#include "ui/mainwindow/run/manual_run.h"
#include "ui/mainwindow/run/project_run.h"
#include "ui/mainwindow/run/run_display.h"
#include "ui/mainwindow/run/run_start.h"
#include "visu/program/install_visu_painting.h"

namespace valdoran {

namespace {

// The process view: the project's summary on rows 1 to 3, the process
// header on row 5 and process n on row n + 5, where a click selects it.
void DrawProzesseView(ValdoranProgram& p) {
    DrawProjectSummary(p);
    ProjectModel& m = p.Model();
    const std::vector<std::string> states = BuildProzessStateTexts(m);
    DrawProzessHeader(2, 5);
    // Index 0 of the texts is not drawn, so that the index equals the process number: four texts
    // give processes 1 to 3 on rows 6 to 8. An empty list gives the range 1 to -1, with nothing in
    // it.
    DrawProzessStates(m, states, 2, 6, GetProzessNameWidth(m), 1, int(states.size()) - 1);
}

// The project file dialog: the file choice with the project file's
// suffix; stored names are Windows-form paths.
bool AskProjektFileName(TWindowRef owner, TFileChoice& choice) {
    // A folder opens as it is; a bare project name gets the file's extension.
    const bool folder = choice.name.empty() || choice.name.back() == '\\';
    // A name counts as having an extension when stripping changes it, whatever the extension is.
    // So "Anlage" gets defaultExt appended, while a name with another extension, an empty name and
    // a name ending in a backslash pass unchanged.
    const bool withExt = !folder && StripFileExt(choice.name) != choice.name;
    std::string name = folder || withExt ? choice.name : choice.name + choice.defaultExt;
    // Drops the leading star of a pattern, so "*.abc" becomes ".abc"; a filter without the star is
    // taken as it is. The test for empty must come first, because front() on an empty string is
    // undefined.
    const std::string suffixes = !choice.filter.empty() && choice.filter.front() == '*'
                                     ? choice.filter.substr(1)
                                     : choice.filter;
    // The dialog gets the local name. choice.name is written only after a true answer, so a
    // cancelled dialog leaves the caller's name without even the added extension.
    if (!AskFileName(owner, choice.filterTitle, choice.caption, suffixes, name, choice.open,
                     choice.open, !choice.open))
        return false;
    choice.name = name;
    return true;
}

}  // namespace

void RegisterOwnCommands() {
    // Once per registry. The program object's connection registers them
    // first, so that the subsystems after it can wrap the window layer's
    // handlers; the main window's creation asks again for a window program
    // without the program object, and must not replace what was wrapped.
    if (!CommandHandlers().Find(TDispatcher::Main, kCmdBeenden))
        RegisterWindowCommands(CommandHandlers());
    // One view stands for its whole group: if the title view has a painter, the start screen and
    // heap information painters are taken as registered too. A painter set for the title view
    // alone beforehand would therefore keep the other two from being registered.
    if (!HasViewPainter(kViewTitle)) RegisterWindowViewPainters();
    if (!HasViewPainter(kViewAutoplayList)) RegisterAutoplayListPainter();
}

// The program must outlive the hooks, handlers and painters set here, since they keep its address
// and no call here removes them again. Projects can change underneath them: the lambdas ask the
// program for its model, data and file names when they run, instead of keeping what was current at
// connection time.
void ConnectProgramObject(ValdoranProgram& program, const std::string& executable,
                          const std::string& commandLineProjekt) {
    InstallMeasurementFiles(program);
    InstallProjectEditing(program);
    InstallSpeechOutput(program);
    InstallRunOutputs(program);
    InstallVoiceCommands(program);
    InstallMediaPlayer(program);
    {
        // The media player's idle check: the end of a play reported.
        static QTimer* mediaIdle = nullptr;
        // The static pointer keeps a second connection from starting a second timer. The
        // application object is the timer's parent and deletes it, so it has to exist before this
        // point. At 100 ms the check runs about ten times a second, and only while the event loop
        // is running.
        if (mediaIdle == nullptr) {
            mediaIdle = new QTimer(QCoreApplication::instance());
            mediaIdle->setInterval(100);
            QObject::connect(mediaIdle, &QTimer::timeout, [] { MediaIdle(); });
            mediaIdle->start();
        }
    }
    InstallTranslationService(executable);
    InstallHelpService();
    InstallVisuPainting(program);
    InstallComm(program);
    // The hook's signature has no window, so the dialog is opened with a null owner. The caller's
    // value is passed on by reference, which lets the dialog change it in place.
    AskByteValueHook = [](std::string_view caption, std::string_view prompt, std::uint8_t& value,
                          std::uint8_t lowest, std::uint8_t highest) {
        return AskByteValue(nullptr, caption, prompt, value, lowest, highest);
    };
    InstallQuestionDialogsService();
    // This is a reference to the program-wide table, so the assignments below take effect at once,
    // and hooks not assigned here, such as calibrateDelayLoop, keep what they had.
    TMainWindowHooks& hooks = MainWindowHooks();
    ValdoranProgram* p = &program;
    // The two strings are captured by copy: the hook runs after this function has returned, when
    // the caller's strings may be gone.
    hooks.startProgram = [p, executable, commandLineProjekt] {
        // Start has to come first, because the lines below take the dialog help options and the
        // autoplay list from the program's data, which the start reads. Run earlier, they would
        // pass on the values from before the start.
        p->Start(executable, commandLineProjekt);
        LoadCommSettings(*p);
        TakeDialogHelpSettings(p->Data().options.dialogHelp, p->Data().options.helpAtField);
        p->Session().services.askFileName = AskProjektFileName;
        Autoplay().list = AutoplayListOf(p->Data().autoplay);
        ArmAutosave(*p);
    };
    hooks.loadLastProjekt = [p] {
        // The load comes before the autostart test because the flag is read from the model of the
        // project just loaded. The main window and the project run are both tested, since both are
        // dereferenced for the start; if either is absent, the project stays loaded but does not
        // run.
        p->LoadLastProjekt();
        // A project that starts automatically runs once it is loaded.
        if (p->Model().param.anwenderRechte.autoStart != 0 && WindowTable[0] && ProjectRun())
            AutoStartProjekt(*ProjectRun(), *WindowTable[0]);
    };
    hooks.updateElementUse = [p] {
        // The service is looked up at each call, so one that is set after this line is still
        // found, and an empty one makes the hook do nothing.
        if (p->Session().services.updateElementUse) p->Session().services.updateElementUse();
    };
    hooks.exitProjektProgram = [p] {
        // The copy starts from the stored bytes, so that bytes the list does not write compare
        // equal. Only a real difference marks the autoplay data as changed; an untouched list
        // causes no mark.
        TAutoplayListBytes bytes = p->Data().autoplay;
        StoreAutoplayList(Autoplay().list, bytes);
        if (bytes != p->Data().autoplay) {
            p->Data().autoplay = bytes;
            p->Data().files.MarkChanged(pdAutoplay);
        }
        // The list has to be stored and marked before this call, because the program's end deals
        // with the program data files. A change noted afterwards would come too late for it.
        p->Exit();
        // The dictionaries write their changed indexes.
        CloseDictionaries();
    };
    hooks.projectName = [p] { return p->FileNames().Name(pfName); };
    hooks.projectFolder = [p] { return p->FileNames().Name(pfFolder); };
    // An empty answer is a signal to the caller, not an error. The project name is tested first
    // because the table would otherwise return a status file name built on nothing.
    hooks.masterStatusFileName = [p] {
        // Without a project the table's name has no base; the program's own name serves.
        if (p->FileNames().Name(pfName).empty()) return std::string();
        return p->FileNames().Name(pfMasterStatus);
    };
    hooks.writeProtokollLine = [p](std::string_view line) {
        p->Model().protokoll.WriteProtokollLine(line);
    };
    hooks.askSaveFileName = [](std::string_view filter, std::string_view defaultName,
                               std::string_view title) {
        // The hook's callers use Windows-form paths while the dialog works with the platform's
        // own, so the default name is mapped on the way in and the chosen path mapped back on the
        // way out. A filter text "Projekte" is shown as "Projekte (*)".
        TFileDialogRequest request{false, Utf8(title), MapPath(defaultName), Utf8(filter) + " (*)",
                                   ""};
        const auto chosen = FileDialogs().Choose(nullptr, request);
        return chosen ? WindowsPathOf(*chosen) : std::string();
    };

    // These answers are fetched at each call, so the command dispatch sees the counts and the
    // current process of the project that is open then. The casts bring the stored counts to the
    // int the hooks return.
    TDispatchHooks& dispatch = DispatchHooks();
    dispatch.prozessCount = [p] { return int(p->Model().param.prozessZahl); };
    dispatch.historyCount = [p] { return int(p->Data().history.count); };
    dispatch.currentProzess = [p] { return p->Model().prozesse.CurrentNr(); };
    dispatch.setCurrentProzess = [p](int n) { p->Model().prozesse.SelectCurrent(n); };
    // The camera steps move the chosen 3D object reference's camera; the
    // change marks the visualisations changed with an undo state.
    dispatch.cameraStep = [](TCommandCode code) { return StepChosenCamera(code); };
    dispatch.cameraChanged = [p] { p->VisuSets().SaveUndoState(1, true, "kamera"); };

    Autoplay().loadProjekt = [p](const std::string& base) {
        // Loading needs the main window; while the first entry of the window table is null, the
        // request is dropped without a message.
        if (TACW* main = WindowTable[0]) LoadProjektByName(*p, *main, base);
    };

    RegisterOwnCommands();
    // The windows' mouse and keys first: views chain their own in front.
    InstallWindowInput(program);
    // The registrations from here on share one registry, and their order is part of the behaviour:
    // where two of them deal with the same command, the later one can replace the earlier handler
    // or wrap it. Check both sides before moving a line.
    RegisterProjektCommands(CommandHandlers(), program);
    RegisterMeasurementCommands(CommandHandlers(), program);
    RegisterMeasurementFileCommands(CommandHandlers(), program);
    RegisterCheckCommands(CommandHandlers(), program);
    RegisterElementListCommands(CommandHandlers(), program);
    RegisterElementProtectionCommands(CommandHandlers(), program);
    RegisterCodeFileCommands(CommandHandlers(), program);
    RegisterDescriptionCommands(CommandHandlers(), program);
    RegisterDefinitionWindow(CommandHandlers(), program);
    RegisterVariableListCommands(CommandHandlers(), program);
    RegisterImportCommands(CommandHandlers(), program);
    RegisterProcessCommands(CommandHandlers(), program);
    RegisterSwitchCommands(CommandHandlers(), program);
    RegisterResourceCommands(CommandHandlers(), program);
    InstallKeyCommands();
    RegisterRegistrationCommands(CommandHandlers());
    RegisterFontCommands(CommandHandlers(), program);
    RegisterPoolCommands(CommandHandlers(), program);
    RegisterGenericDialogCommands(CommandHandlers(), program);
    InstallAboutData();
    RegisterIOCardCommands(CommandHandlers(), program);
    RegisterTextFileEditCommands(CommandHandlers());
    RegisterPrintCommands(CommandHandlers(), program);
    RegisterProfileCommands(CommandHandlers(), program);
    RegisterProfileWindowCommands(CommandHandlers(), program);
    RegisterUlvarCommands(CommandHandlers(), program);
    RegisterPlayListCommands(CommandHandlers(), program);
    RegisterExtraWindowCommands(CommandHandlers(), program);
    RegisterListWindowCommands(CommandHandlers(), program);
    RegisterLinkCommands(CommandHandlers(), program);
    RegisterSlaveCommands(CommandHandlers(), program);
    RegisterSlaveTransferCommands(CommandHandlers(), program);
    RegisterSlaveTransferViews(program);
    RegisterSlaveDataCommands(CommandHandlers(), program);
    RegisterProjectMonitoringCommands(CommandHandlers(), program);
    RegisterExportCommands(CommandHandlers(), program);

    // The dialogs get a function that returns the model, not the model itself, so they ask the
    // program again at each use. The return type is spelled out because a lambda without it would
    // return a copy, and edits would be lost with that copy.
    InstallElementDialogs([p]() -> ProjectModel& { return p->Model(); },
                          ElementDialogServicesOf(program));
    // The IO path: the IO variable, driver and card dialogs, the card and
    // port tests, and the calibration commands.
    InstallIODialogs({[p]() -> ProjectModel& { return p->Model(); },
                      [p]() -> IOKarten& { return p->Karten(); },
                      [p]() -> IOAccess& { return p->IO(); }});
    RegisterIOCardTestCommands(CommandHandlers(), program);
    RegisterCalibrationCommands(CommandHandlers(), program);
    RegisterAddinRegistrationCommands(CommandHandlers(), program);
    RegisterProcessSettingsCommands(CommandHandlers(), program);
    RegisterSettingsCommands(CommandHandlers(), program);
    InstallFlowDialogs([p]() -> ProjectModel& { return p->Model(); });
    InstallVariableChoice([p]() -> ProjectModel& { return p->Model(); });
    // A new analysis is built on the current model for each count, so no result is carried over
    // from an earlier state or another project.
    InstallElementLists(program, [p] { return ElementUseAnalysis(p->Model()).CountKeywordUse(); });
    // Any value other than 0 counts as user mode. The setting is read when the hook is called, so
    // a change needs no new installation.
    ViewPainterHooks().userMode = [p] { return p->Data().param.anwendermodus != 0; };
    // The windows draw in the program's fonts of the font list; a kind
    // without a font of its own leaves the canvas font.
    ViewPainterHooks().windowFont = [](int kind) -> const TFont* {
        // The range is tested before the lookup: kinds 1 to kProgramFontSlots reach the font list,
        // while 0 or kProgramFontSlots + 1 gives null without touching it.
        return kind >= 1 && kind <= kProgramFontSlots ? ProgramFontObject(kind).get() : nullptr;
    };
    // The mode is tested at each paint, not at registration. In user mode the same view shows the
    // title screen in place of the process list, so a switch of mode shows at the next paint.
    RegisterViewPainter(kViewProzesse, [p](const TViewTarget&, const TRect&) {
        if (PainterUserMode())
            DrawTitleScreen();
        else
            DrawProzesseView(*p);
    });
    // The result is passed back because the caller depends on it: false makes the window fall back
    // to its standard layout without a list.
    hooks.showElementWindow = [p](TACW& window) { return ShowElementWindow(*p, window); };
    hooks.initStandardListWindows = [p] { InitStandardListWindows(*p, true); };

    RegisterFileViewPainters(program);
    RegisterDeviceViewPainters(program);
    RegisterInfoViewPainters(program);
    InstallProjectRun(program);
    InstallFlowChart(program);
    RegisterManualRunCommands(CommandHandlers(), program);
    RegisterUndoStatisticsCommands(CommandHandlers(), program);
    RegisterDictionaryCommands(CommandHandlers(), program);
    RegisterRegistryCommands(CommandHandlers(), program);
    InstallTutor(program);
    // The information views' entries, the text-line and message views.
    RegisterViewEntryCommands(CommandHandlers(), program);
    RegisterLineListViews(program);
    RegisterLineListCommands(CommandHandlers());
    InstallSlaveLinkScreens(CommandHandlers(), program);
    InstallReplay(program);
    InstallVisuValueEntry(program);
    RegisterDayListCommands(CommandHandlers(), program);
    // The list windows' "Definition" and "Benutzte Variable", registered
    // after the flow chart so its own do not replace them.
    RegisterDefinitionCommands(CommandHandlers(), program);
    RegisterUsageCommands(CommandHandlers(), program);
    RegisterElementMemoryCommands(CommandHandlers(), program);
    RegisterProfileEditCommands(CommandHandlers(), program);
    RegisterMeasurementRemarkCommands(CommandHandlers(), program);
    // Where-used, definitions and descriptions, the error list and warnings.
    RegisterWhereUsedCommands(CommandHandlers(), program);
    RegisterElementDefinitionCommands(CommandHandlers(), program);
    RegisterErrorListCommands(CommandHandlers(), program);
    RegisterMenuTreeCommands(CommandHandlers());
    RegisterCodeEditorCommands(CommandHandlers(), program);
    RegisterSystemElementTreeCommands(CommandHandlers(), program);
    RegisterVisuElementCommands(CommandHandlers(), program);
    RegisterVisuDisplayCommands(CommandHandlers(), program);
    RegisterVisuEditorCommands(CommandHandlers(), program);
    RegisterStateBrowseCommands(CommandHandlers(), program);
    RegisterVisuObjectCommands(CommandHandlers(), program);
    InstallVisuFrameView(program);
    RegisterVisuCopyCommands(CommandHandlers(), program);
    RegisterListSupportCommands(CommandHandlers(), program);
    {
        // The pictures of views 32 and 530: the scene stepped while a project
        // runs or recorded states are replayed, then the frame drawn.
        VisuFrameDrawer() = [p = &program](TACW& w) {
            DrawVisuDisplay(w, *p, ProjectRunning() || Replay().simulationActive);
        };
        // Both views get the same painter, each registration with its own copy of the lambda. A
        // view added to this list needs nothing else to be drawn in this way.
        for (TViewKind view : {kViewVisuDisplay, kViewDisplay3D})
            RegisterViewPainter(view, [p = &program](const TViewTarget& target, const TRect&) {
                // The target's window has a more general type. A null window, or one that is not a
                // TACW, ends the painter without drawing; the cast to a pointer gives null here
                // where a cast to a reference would throw.
                auto* w = target.window ? dynamic_cast<TACW*>(target.window) : nullptr;
                if (!w) return;
                // During a run or a replay the run painter takes over the whole paint, if one is
                // set. Without it the call below still draws the picture but passes false, so a
                // plain repaint does not ask for a step of the scene.
                if ((ProjectRunning() || Replay().simulationActive) && VisuRunPainter())
                    return VisuRunPainter()(*w);
                DrawVisuDisplay(*w, *p, false);
            });
    }
    // The element tools, definition printing and system element exports.
    RegisterElementToolCommands(CommandHandlers(), program);
    RegisterDefinitionPrintCommands(CommandHandlers(), program);
    // Last: they pass the change and new commands of other views on.
    RegisterTranslationEditorCommands(CommandHandlers());
    RegisterSearchListCommands(CommandHandlers(), program);
    RegisterSmallDialogCommands(CommandHandlers(), program);
    RegisterHelpMenuCommands(CommandHandlers(), program);
    // Handlers that pass commands on can only reach those registered before them. A new
    // registration that these last ones should wrap therefore belongs above this group, not after
    // it.
    RegisterUserProgramModeCommands(CommandHandlers(), program);
}

}  // namespace valdoran
