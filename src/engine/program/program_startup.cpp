/*
 * Ties the parts of the program object together and drives its start, its runs and its end. The
 * constructor connects clock, cycle, interpreter and IO cards; Start fills the hooks that are
 * still empty, installs the process-wide ones and then lets StartProgram work through them. A run
 * first initialises the cards, then resets the routine state, then starts the clock. Many hooks
 * are lambdas that capture the object, so the destructor has to take the process-wide ones out
 * again.
 */
#include "engine/program/program_startup.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "engine/addins/addin_hooks.h"
#include "engine/addins/addin_registry.h"
#include "engine/language/code_printer.h"
#include "engine/language/keywords.h"
#include "engine/language/language_switch.h"
#include "engine/ports/program_port.h"
#include "engine/program/project_engine_services.h"
#include "engine/routines/register_routines.h"
#include "engine/routines/slave_service.h"
#include "engine/run/run_clock_engine.h"
#include "engine/tables/sys_routine_helpers.h"
#include "foundation/drawing/environment.h"
#include "foundation/text/cp1252.h"
#include "foundation/drawing/fonts.h"
#include "foundation/messages/messages.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "project/model/access_hooks.h"
#include "project/visu/visu_element_helpers.h"
#include "project/link/com_param_defaults.h"
#include "project/files/derived_file_names.h"
#include "project/model/message_shortcuts.h"
#include "project/files/project_files.h"
#include "project/session/outside_files.h"
#include "project/session/project_io.h"
#include "project/program/driver_table.h"

namespace valdoran {

// Members are built in the order of their declaration in the class, whatever the order of this
// list. The model, the routines, the file names and the undo store are declared before the members
// that receive them; moving a declaration could hand an unbuilt object to a constructor.
ValdoranProgram::ValdoranProgram()
    : model_(AllocProjektMemory()),
      interpreter_(*model_, routines_),
      cycle_(interpreter_),
      clock_(*model_),
      context_(MakeRunRoutineContext(clock_, interpreter_, fileNames_)),
      visuSets_(*model_, undo_),
      session_(*model_, visuSets_, fileNames_),
      karten_(*model_),
      io_(interpreter_, karten_) {
    karten_.projektNames = &fileNames_;
    InstallRunClockEngine(clock_, cycle_);
    context_.sysParam = [this](int art) { return SysParamOf(data_.param, model_->param, art); };
    context_.programFolder = [this] { return data_.programFolder; };
    RoutineTargets& targets = context_.targets;
    targets.progParam = &data_.param;
    targets.visuSets = &visuSets_;
    // This pointer is taken once, here. Replacing session_.cast by another object would leave the
    // routines with the old one, so its content has to be reset in place, as the resetCastRunState
    // hook does.
    targets.cast = session_.cast.get();
    // The flag is read through a lambda at the time of the question, so the interpreter sees the
    // clock's current value and not the one at construction.
    interpreter_.hooks.catchUp = [this] { return clock_.catchUpFlag; };
    // The trace shows a code line as the printer writes it.
    interpreter_.hooks.lineText = [this](const TCodeRec& code, int from, int) {
        return CodePrinter(*model_, routines_.tables).PrintCodeLineText(code, from);
    };
    clock_.hooks.exitIOKarten = [this] { karten_.ExitIOKarten(karten_.Count()); };
    clock_.hooks.outputIOStartValues = [this] { io_.OutputIOStartValues(); };
    InstallRunServices();
}

// Shared by BeginRun and BeginTestRun. InitIOKarten reports through ok, and a failure is shown to
// the user here, so the callers only have to return false.
bool ValdoranProgram::InitRunIOKarten() {
    bool ok = true;
    karten_.InitIOKarten(ok);
    if (!ok)
        ShowFehlerMeldung(
            "IO-Karten konnten nicht initialisiert werden, Ausführung nicht möglich.!"_cp);
    return ok;
}

bool ValdoranProgram::BeginRun(bool projectChecked) {
    // The check comes before the cards, so a project that fails it leaves the hardware alone.
    if (!projectChecked && !clock_.RunProjektCheck()) return false;
    if (!InitRunIOKarten()) return false;
    ResetRoutineTargetsForRun(context_.targets);
    EndRoutineExchanges();
    // An earlier BeginTestRun may have left the single-step word at 1; a normal run has to start
    // with it cleared.
    clock_.SingleStepMode = 0;
    if (StartCheckedProjektRun(clock_)) return true;
    // The cards are already initialised at this point. No run exists that could close them at its
    // end, so a refused start has to do it here.
    karten_.ExitIOKarten(karten_.Count());
    return false;
}

bool ValdoranProgram::BeginTestRun(TTestRunKind kind) {
    if (!InitRunIOKarten()) return false;
    ResetRoutineTargetsForRun(context_.targets);
    EndRoutineExchanges();
    // SingleStep and Debug both give 1, and SingleCycle gives 0. The word is set before the run
    // starts, so the clock begins in the right mode.
    clock_.SingleStepMode = kind == TTestRunKind::SingleCycle ? 0 : 1;
    clock_.StartProjektRun();
    return true;
}

bool ValdoranProgram::NextTestStep() {
    if (clock_.TestStopFlag != 0) {
        BeepOrInfo(1, "bereits Beendet");
        return false;
    }
    clock_.RunTestStep();
    return true;
}

TRunOutcome ValdoranProgram::RunCycle() {
    if (!clock_.projektRunning) return TRunOutcome::Ended;
    TTaktResult result;
    // The details in result are dropped; the caller learns only the outcome.
    return RunOneCycle(clock_, 0, result);
}

TRunOutcome ValdoranProgram::RequestRunEnd() {
    if (!clock_.projektRunning) return TRunOutcome::Ended;
    // As master the run ends at once and the clock is not asked. Otherwise endNow goes in as
    // false, and RequestProjektEnd sets it when there are no end steps to wait for. If it stays
    // false, the run goes on and later RunCycle calls bring it to its end.
    bool endNow = SlaveLink().RunMode() == kRunMaster;
    if (!endNow) clock_.RequestProjektEnd(endNow);
    if (!endNow) return TRunOutcome::Running;
    EndProjektRun(clock_);
    return TRunOutcome::Ended;
}

bool ValdoranProgram::AbortRun() {
    if (!clock_.projektRunning) return false;
    AbortProjektRun(clock_);
    return true;
}

namespace {

// The program whose end the terminate handler reports, and the handler it
// replaced.
ValdoranProgram* TerminatingProgram = nullptr;
std::terminate_handler PreviousTerminate = nullptr;

// The pointer is cleared and the previous handler is put back before the report. If the report
// itself ends in std::terminate, the previous handler takes over instead of this one running
// again. A terminate handler must not return, so std::abort follows in case the previous one is
// null or comes back.
[[noreturn]] void OnTerminate() {
    ValdoranProgram* program = TerminatingProgram;
    const std::terminate_handler previous = PreviousTerminate;
    TerminatingProgram = nullptr;
    std::set_terminate(previous);
    if (program != nullptr) program->ReportRunTimeError(1, 1);
    if (previous != nullptr) previous();
    std::abort();
}

}  // namespace

ValdoranProgram::~ValdoranProgram() {
    // The services refer to the program's tables, so they go while all members still exist; member
    // destruction begins only after this body.
    installedServices.clear();
    // Only the object that installed the handler restores the previous one. After OnTerminate has
    // run the pointer is null, and nothing is restored twice.
    if (TerminatingProgram == this) {
        TerminatingProgram = nullptr;
        std::set_terminate(PreviousTerminate);
    }
    RemoveAddinHooks();
    RemoveProgramHooks();
    InstallLoadTreiberHook(nullptr);
    SetProgramPort(nullptr);
    // The hook captures this object, and a call after its end would use a dead pointer.
    UserModeHook = nullptr;
}

void ValdoranProgram::ReportRunTimeError(int errorCode, int errorValue) {
    TProgramStartContext c = StartContext();
    ProgramExitHandler(c, TRunTimeErrorExit{errorCode, 0, ProgramActivity, errorValue});
}

// Built anew for Start, LoadLastProjekt, Exit and the error report. What has to last from one of
// these to the next lives in the members, above all in data_.
TProgramStartContext ValdoranProgram::StartContext() {
    return TProgramStartContext{data_, *model_, fileNames_, hooks};
}

void ValdoranProgram::InstallStartHooks() {
    // The hooks have different function types, hence the generic parameters. A filled hook is left
    // alone, so a second call changes nothing.
    const auto setDefault = [](auto& hook, auto&& fn) {
        if (!hook) hook = fn;
    };
    setDefault(hooks.buildSystemTables, [this] {
        BuildSystemTables(routines_.tables, model_->sysvars);
        KeywordOptions().integerOperatorsOff = data_.param.integerOperatorsOff != 0;
        SetKeywordLanguage(klEnglish);
        // The tables are rebuilt each time the hook is called, but the routines are registered
        // with the dispatcher only once in the life of the object.
        if (!routinesRegistered_) {
            RegisterAllRoutines(routines_.dispatcher, context_);
            routinesRegistered_ = true;
        }
    });
    setDefault(hooks.unloadAddins, [this] { routines_.addins.UnloadEPLibraries(); });
    setDefault(hooks.clearProjektData, [this] { ClearProjektData(session_); });
    setDefault(hooks.loadProjekt, [this](const std::string& base, const std::string& prj) {
        // Base and folder are set before the load and are not put back if it fails.
        session_.base = base;
        session_.folder = GetAbsoluteFileDir(fileNames_, base);
        return LoadProjekt(session_, base, prj, true);
    });
    setDefault(hooks.newProjekt,
               [this](const std::string& base) { return OpenProjekt(session_, false, base); });
    setDefault(hooks.askSaveProjekt, [this] { AskSaveProjekt(session_); });
    setDefault(hooks.closeSlaveComPort, [this] { CloseSlaveComPort(session_); });
    setDefault(hooks.chooseProjektFile, [this](std::string& base) {
        return ChooseProjektFile(session_, MessageOwner, "Projekt laden", base, true);
    });
    setDefault(hooks.currentBase, [this] { return session_.base; });
    setDefault(
        hooks.startPortDriver, [this](int level, bool direct, bool& driverOk, bool& started) {
            // The choice of backend is no argument of CreateProgramPort, so it is stored in
            // PortBackendSetting first. The file is looked up in the program folder known at the
            // time of the call.
            PortBackendSetting = ReadPortBackendSetting(data_.programFolder + kPortSettingsFile);
            return CreateProgramPort(level, direct, driverOk, started);
        });
    setDefault(hooks.closeIOKarten, [this] { karten_.CloseIOKarten(); });
    setDefault(hooks.applyProgramFont, [](int slot, const std::uint8_t* desc) {
        FontFromStoredDesc(desc, ProgramFontObject(slot));
    });
}

void ValdoranProgram::InstallSessionServices() {
    TProjektServices& s = session_.services;
    // This runs before the defaults below. A service that is already set afterwards, by it or by a
    // higher layer, is kept, so moving the call down could change which version is used.
    InstallEngineProjektServices(session_, routines_);
    if (!s.releaseIOKarten) s.releaseIOKarten = [this] { karten_.ReleaseIOKarten(); };
    // The project's help file goes to the help system of the drawing layer,
    // which the window program serves with its help viewer.
    if (!s.closeHelpFile) s.closeHelpFile = [](std::string_view file) { CloseHelpFile(0, file); };
    if (!s.showHelpFile)
        s.showHelpFile = [](std::string_view file, int) { ShowHelpFile(0, file); };
    // A project with its container of outside files beside it gets them
    // unpacked into its folder when it is loaded.
    if (!s.unpackProjektResources)
        s.unpackProjektResources = [this](std::string_view base) {
            UnpackProjektResources(session_, base);
        };
    if (!s.applyProjektFont)
        s.applyProjektFont = [](std::span<const std::uint8_t, kFontDescSize> font) {
            int height = 0;
            LoadDefaultFont(font.data(), height);
        };
    if (!s.comParamDefaults) {
        s.comParamDefaults = [](TComRecord which, TComParamBytes& rec) {
            if (which == TComRecord::Third) {
                AlternativeComParamDefaults(rec);
                return;
            }
            // The third record has left by the branch above; of the others, whatever is not the
            // master gets the slave's defaults.
            ProjektComParamDefaults(
                which == TComRecord::Master ? TComRole::Master : TComRole::Slave, rec);
        };
    }
    if (!s.buildZustandsListe) {
        // The run recordings follow the loaded project: its state file and
        // its state list. The list is the recording's own: the settings keep
        // the com-variable count they were loaded with, so a project opened
        // and saved again stays as it was.
        s.buildZustandsListe = [this] {
            ZustandsDaten& states = clock_.zustand;
            const std::string name = ZustandsdateiName(fileNames_);
            // The state file is closed only when its name changes, so loading the same project
            // again leaves it as it is. The old file has to be closed before the new name is
            // entered.
            if (states.fileName != name) {
                states.Close();
                states.fileName = name;
            }
            const std::int16_t comVarZahl = model_->param.comVarZahl;
            states.RebuildList(*model_);
            model_->param.comVarZahl = comVarZahl;
        };
    }
    if (!s.applyLanguageNames) {
        s.applyLanguageNames = [this](int language) {
            ApplyLanguageNames(routines_.tables, model_->sysvars, language);
        };
    }
    if (!s.saveTreiberTable) {
        s.saveTreiberTable = [this] {
            return WriteTableFile(data_.files.Name(pdTreiber), model_->treiber);
        };
    }
    if (!s.saveAddInList) {
        s.saveAddInList = [this] {
            return WriteTableFile(data_.files.Name(pdAddIns), model_->addIns);
        };
    }
    if (!s.rescueMode) s.rescueMode = [this] { return data_.param.projektRetten != 0; };
    if (!s.programDefaultFont) {
        s.programDefaultFont = [this] {
            // The bytes are copied into an array of their own, so the returned font does not
            // change with the settings later.
            TFontDescBytes font{};
            const std::uint8_t* desc = data_.param.Font(kProgramDefaultFontSlot);
            std::copy(desc, desc + kFontDescSize, font.begin());
            return font;
        };
    }
}

bool ValdoranProgram::Start(std::string_view programLinuxPath,
                            std::string_view commandLineProjekt) {
    data_.commandLineProjekt = std::string(commandLineProjekt);
    InstallStartHooks();
    InstallSessionServices();
    // Both add-in hooks work out their answer when called, so they follow the project loaded at
    // that moment.
    routines_.addins.hooks.registry = [this] {
        return AddinRegistryOf(model_->addIns, DefaultAddinsFolder(), ProjektDirOf(fileNames_));
    };
    routines_.addins.hooks.projectFile = [this] { return fileNames_.Name(pfProjekt); };
    InstallAddinHooks(routines_.addins, *model_);
    InstallLoadTreiberHook(&karten_);
    UserModeHook = [this] { return data_.param.anwendermodus != 0; };
    InstallProgramHooks();
    // Only the first object takes over the terminate handler; a second one alive beside it leaves
    // the handler and its owner alone.
    if (TerminatingProgram == nullptr) {
        TerminatingProgram = this;
        PreviousTerminate = std::set_terminate(OnTerminate);
    }

    TProgramStartContext c = StartContext();
    const bool ok = StartProgram(c, programLinuxPath);
    // StartProgram fills data_ through the context, so the port driver's state, the program folder
    // and the current base can be passed on only after it returns. This happens even when ok is
    // false.
    karten_.portDriver = ProgramPortDriverState(data_.PortDriverLoaded);
    session_.programFolder = data_.programFolder;
    session_.base = data_.currentBase;
    return ok;
}

bool ValdoranProgram::LoadLastProjekt() {
    TProgramStartContext c = StartContext();
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument.
    return valdoran::LoadLastProjekt(c);
}

void ValdoranProgram::Exit() {
    if (exited_) return;
    // Set before the work begins, so a second call made while the exit is still running returns at
    // once.
    exited_ = true;
    TProgramStartContext c = StartContext();
    ExitProjektProgram(c);
}

bool ValdoranProgram::IsTreiberRegistered(std::string_view driverPath) const {
    return valdoran::IsTreiberRegistered(model_->treiber, fileNames_, driverPath);
}

int ValdoranProgram::SwitchSystemNames(int oldLanguage, int newLanguage) {
    const int count = SwitchSystemNameLanguage(*model_, routines_.tables, model_->sysvars,
                                               oldLanguage, newLanguage);
    // The tables and the project follow the rewritten texts.
    ApplyLanguageNames(routines_.tables, model_->sysvars, newLanguage);
    // The setting holds one byte, so a language number has to lie between 0 and 255; 256 would be
    // stored as 0.
    model_->param.systemBezeichnerSprache = static_cast<std::uint8_t>(newLanguage);
    // The project is marked as changed even when count is 0, because its language setting has been
    // written.
    model_->changeFlags[cfProjekt] = kChangedByEditor;
    return count;
}

int ValdoranProgram::SwitchKeywords(int oldLanguage, int newLanguage, bool& ok) {
    return SwitchKeywordLanguage(*model_, oldLanguage, newLanguage, ok);
}

std::string ProgramFileLinuxPath(std::string_view argv0) {
    std::error_code ec;
    // The link names the running file even when argv[0] is a bare name found through PATH. The
    // fallback resolves against the current folder: "prog" started in /data becomes /data/prog.
    // Both calls report through ec instead of throwing.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return std::filesystem::absolute(std::filesystem::path(std::string(argv0)), ec).string();
}

std::string CommandLineProjektBase(std::string_view argument) {
    if (argument.empty()) return {};
    std::error_code ec;
    // The file need not exist, as only the path is computed. From /data, "a/b.PRJ" becomes
    // /data/a/b.PRJ, then its Windows form without ".PRJ". An empty argument has returned above
    // and stays empty, which means no project was named.
    const std::string full =
        std::filesystem::absolute(std::filesystem::path(std::string(argument)), ec).string();
    return StripFileNameExt(WindowsPathOf(full));
}

std::unique_ptr<ValdoranProgram> StartValdoran(std::string_view programLinuxPath,
                                               std::string_view commandLineProjekt) {
    auto program = std::make_unique<ValdoranProgram>();
    // The results of both steps are dropped, so the caller gets an object even if a settings file
    // could not be read. The destructor does not call Exit; the owner has to do so before letting
    // the object go.
    program->Start(programLinuxPath, commandLineProjekt);
    program->LoadLastProjekt();
    return program;
}

}  // namespace valdoran
