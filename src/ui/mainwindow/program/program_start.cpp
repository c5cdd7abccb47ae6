/*
 * Brings the window program up and takes it down again. RunProgramMain builds the application
 * object and a TProgram, connects the core's program object when there is one, and hands over to
 * RunWindowProgram, which prepares the globals, creates the main window, sets the handlers and
 * enters the message loop. The steps meet in shared state: ProgramStart, the hooks of
 * MainWindowHooks() and a few global hook variables. Hooks therefore have to be set before the
 * step that calls them, and the destructor takes back what points into the TProgram.
 */
#include "ui/mainwindow/program/program_start.h"

#include <filesystem>
#include <system_error>

#include "foundation/drawing/environment.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/files/path_map.h"
#include "foundation/messages/messages.h"
#include "foundation/messages/trace.h"
#include "foundation/text/captions.h"
#include "foundation/text/program_language.h"
#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/delay_loop.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"
#include "project/model/project_hooks.h"
#include "platform/qt_translations.h"
#include "project/program/program_state.h"
#include "ui/framework/dialogs/dialog_settings.h"
#include "ui/framework/window_switches.h"
#include "ui/mainwindow/commands/autoplay.h"
#include "ui/mainwindow/menus/menu_catalogue.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/menus/program_menu_state.h"
#include "ui/mainwindow/program/instance_check.h"
#include "ui/mainwindow/program/main_hooks.h"
#include "ui/mainwindow/program/program_connection.h"
#include "ui/mainwindow/program/start_state.h"
#include "ui/mainwindow/program/window_boxes.h"
#include "ui/mainwindow/windows/text_file_windows.h"

namespace valdoran {

namespace {

// Counted from 1, so the icon is read at index 9 of the main window's icons.
constexpr int kApplicationIcon = 10;

// The language of Qt's own texts for a program language: German, else
// Qt's English (the dictionary's languages have no catalogue of Qt's).
std::string_view QtLanguageOf(std::uint8_t language) {
    return language == 0 ? "de" : "en";
}

// A missing Qt catalogue is no error: the program goes on and only a diagnostic line such as
// "qtbase_de.qm fehlt" is written.
void FollowLanguageInQt(std::uint8_t language) {
    if (!UseQtTranslations(QtLanguageOf(language)))
        WriteDiagnosticLine("qtbase_" + std::string(QtLanguageOf(language)) + ".qm fehlt");
}

}  // namespace

// Keeps a reference to the application and a bare pointer to the program object, so both must
// outlive this object. A null program means that no menu state is installed, and none is reset at
// the end.
TProgram::TProgram(TApplication& app, ValdoranProgram* program) : app_(app), program_(program) {}

TProgram::~TProgram() {
    CalibratedDelayLoopRate();  // no measurement outlives the program
    // The box hooks hold a bare pointer to the main window, so they have to go while it still
    // exists.
    if (ownBoxes_) RemoveProgramBoxes(app_);
    // Takes back only its own registration; text windows that someone else installed since stay in
    // place.
    if (textWindows_ && TextWindows() == textWindows_.get()) InstallTextWindows(nullptr);
    textWindows_.reset();
    mainWindow_.reset();
    if (program_) ResetMenuState();
    LanguageChangedHook = nullptr;
    UseQtTranslations("en");
}

void TProgram::ConnectProgramObject(ValdoranProgram& program, const std::string& executablePath,
                                    const std::string& commandLineProjekt) {
    // The qualifier is needed: inside the class the plain name finds this member, not the function
    // of the namespace.
    valdoran::ConnectProgramObject(program, executablePath, commandLineProjekt);
    textWindows_ = std::make_unique<TTextFileWindows>();
    InstallTextWindows(textWindows_.get());
}

// Has to run before CreateMainWindow and after the hooks are connected, because it calls
// startProgram itself. By then ProgramStart holds the paths and the program folder is the current
// one.
void TProgram::PrepareGlobals(const std::string& executablePath) {
    WindowTraceSwitch = false;
    ConstructionTraceSwitch = false;
    DebugMessagesOn = 0;
    UseDlgForInfo = 1;
    // Language 1 selects caption language 1; every other value selects 0.
    SetCaptionLanguage(ProgramLanguage == 1 ? 1 : 0);
    // The locale-dependent routines work German (InitEnvironment sets the
    // foundation's part).
    TApplication::UseGermanLocale();
    // Qt's own choosers and buttons speak the program's language and follow
    // its switch.
    FollowLanguageInQt(ProgramLanguage);
    LanguageChangedHook = FollowLanguageInQt;
    // What the drawing layer knows of the desktop, and the palette; the
    // text cells at their start values.
    InitEnvironment(app_.DesktopFacts());
    InitTextScreen();
    // The size is asked for at each call, not stored here; without an application object the
    // answer is 1024 x 768.
    ScreenSizeHook = [] {
        const TPoint size =
            TApplication::Instance() ? TApplication::Instance()->ScreenSize() : TPoint{1024, 768};
        return ScreenSize{size.x, size.y};
    };

    std::error_code error;
    // Read before ChangeDir below replaces the current folder. With the error code passed, a
    // failing current_path gives an empty path instead of throwing.
    ProgramStart.startFolder =
        ClipText(WindowsPathOf(std::filesystem::current_path(error).string()), 120);
    ProgramStart.exePath = ClipText(WindowsPathOf(executablePath), 120);
    // Splits the path already cut to 120 characters, so folder and name agree with the stored
    // exePath.
    const TExecutableParts parts = SplitExecutablePath(ProgramStart.exePath);
    ProgramStart.exeName = parts.name;
    ProgramStart.programFolder = parts.folder;
    ChangeDir(ProgramStart.programFolder);

    DockingSwitch = false;

    TMainWindowHooks& hooks = MainWindowHooks();
    if (hooks.startProgram) hooks.startProgram();
    // Measured while the window comes up; the first user of the rate waits
    // for it.
    StartDelayLoopCalibration(hooks.calibrateDelayLoop);
}

// The order matters: menu catalogue, menu state and commands are in place before the window is
// constructed, and the last project is loaded before setupwindow runs. Returns a reference to a
// window that this object keeps owning.
TAW& TProgram::CreateMainWindow() {
    app_.SetShowHints(true);
    app_.SetHintPause(5000);
    app_.SetHintHidePause(4000);
    app_.SetTitle(kProgramTitle);
    // A catalogue installed before (a test's) is kept.
    if (!MainWindowHooks().menuCatalogue) MainWindowHooks().menuCatalogue = GetMenuDefinition;
    if (program_) InstallProgramMenuState(*program_);

    RegisterOwnCommands();
    mainWindow_ = std::make_unique<TAW>();
    app_.SetMainWindow(mainWindow_.get());
    if (app_.MainWindow() != mainWindow_.get()) ShowMessageText("MainForm<>mainwnd");
    // Remembers whether the boxes were really replaced; when others were installed already, the
    // destructor leaves them alone.
    ownBoxes_ = InstallProgramBoxes(app_, *mainWindow_);
    // The check comes before the indexed access, so an incomplete icon set leaves application and
    // window without this icon.
    if (MenuIconsComplete(mainWindow_->icons)) {
        const TBitmap& icon = mainWindow_->icons[std::size_t(kApplicationIcon - 1)];
        app_.SetIcon(icon);
        mainWindow_->SetIcon(icon);
    }

    // An empty hook is skipped, so the window also comes up without a program object.
    if (const auto& load = MainWindowHooks().loadLastProjekt) load();

    ProgramStart.startDate = GetTodayPacked();
    ProgramStart.startTick = GetTicks();
    mainWindow_->setupwindow();
    DialogSettings.helpButtons = true;
    return *mainWindow_;
}

// The handlers look their hooks up at each call, so a hook exchanged later takes effect without
// installing the handlers again.
void TProgram::InstallApplicationHandlers() {
    // Only fills a gap: an idle action set earlier is kept. The default reports done even when the
    // window table's first entry is empty and no Autoplay step runs.
    if (!MainWindowHooks().idleAction) {
        MainWindowHooks().idleAction = [](bool& done) {
            if (TACW* main = WindowTable[0]) AutoplayIdle(*main);
            done = true;
        };
    }
    app_.onHint = [](const std::string& hint) { ShowHintText(hint); };
    app_.onIdle = [](bool& done) {
        const auto& idle = MainWindowHooks().idleAction;
        // While the counter is not 0 the idle action is not called and done keeps the value it
        // came with.
        if (idle && SuspendCounter == 0) idle(done);
    };
    app_.onShortCut = [](const TKeyEvent& key) {
        const auto& hook = MainWindowHooks().shortCut;
        // Without a hook the result is false, the key counting as not handled here.
        return hook && hook(key);
    };
}

int TProgram::Run() {
    return app_.Run();
}

namespace {

// Shared course of both RunProgramMain forms. The guard lives on this function's stack, so its
// address must not stay in the hooks after the return.
int RunWindowProgram(TProgram& program, const std::string& executablePath) {
    program.PrepareGlobals(executablePath);
    // The name is worked out when the guard asks for it, not here; an empty answer or a missing
    // hook gives the program name with ".mcf".
    TStatusFileInstanceGuard guard([] {
        const auto& name = MainWindowHooks().masterStatusFileName;
        std::string file = name ? name() : std::string();
        return file.empty() ? std::string(kProgramName) + ".mcf" : file;
    });
    if (!MainWindowHooks().instanceGuard) MainWindowHooks().instanceGuard = &guard;
    program.CreateMainWindow();
    program.InstallApplicationHandlers();
    const int code = program.Run();
    // Clears the hook only if it still holds this guard; one installed by others stays.
    if (MainWindowHooks().instanceGuard == &guard) {
        MainWindowHooks().instanceGuard = nullptr;
    }
    return code;
}

}  // namespace

// The application is declared before the program and so destroyed after it, which the destructor
// of TProgram relies on when it restores the boxes.
int RunProgramMain(int argc, char** argv, const std::string& executablePath) {
    TApplication app(argc, argv);
    TProgram program(app);
    return RunWindowProgram(program, executablePath);
}

int RunProgramMain(int argc, char** argv, const std::string& executablePath, ValdoranProgram& core,
                   const std::string& commandLineProjekt) {
    TApplication app(argc, argv);
    TProgram program(app, &core);
    // Must come before RunWindowProgram, whose first steps already call the startProgram and
    // loadLastProjekt hooks set here.
    program.ConnectProgramObject(core, executablePath, commandLineProjekt);
    return RunWindowProgram(program, executablePath);
}

}  // namespace valdoran
