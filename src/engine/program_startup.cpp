/*
 * Owns the core objects of a running program and passes them to the start, load and exit functions
 * of the project layer through a context built afresh for each call. Start() first fills the
 * engine's hooks and only then runs the start sequence, which needs them. The hooks capture this
 * object, which cannot be copied, so they stay valid as long as it lives.
 */
#include "engine/program_startup.h"

#include <filesystem>

#include "engine/addin_hooks.h"
#include "engine/addin_registry.h"
#include "engine/keywords.h"
#include "engine/language_switch.h"
#include "engine/routines/register_routines.h"
#include "foundation/pathmap.h"
#include "foundation/paths.h"
#include "project/derived_file_names.h"
#include "project/treiber_table.h"

namespace valdoran {

// The routine context is built from the model, the run figures and the file names, so these
// members must stay declared before context_.
ValdoranProgram::ValdoranProgram()
    : model_(AllocProjektMemory()), context_(MakeRoutineContext(*model_, figures_, fileNames_)) {}

// The add-in hooks were installed with this object's libraries and model, so they are removed
// before those members are destroyed.
ValdoranProgram::~ValdoranProgram() {
    RemoveAddinHooks();
}

TProgramStartContext ValdoranProgram::StartContext() {
    return TProgramStartContext{data_, *model_, fileNames_, hooks};
}

bool ValdoranProgram::Start(std::string_view programLinuxPath,
                            std::string_view commandLineProjekt) {
    data_.commandLineProjekt = std::string(commandLineProjekt);
    // A hook the caller has already set is kept; the engine's own fills only an empty one.
    if (!hooks.buildSystemTables) {
        hooks.buildSystemTables = [this] {
            BuildSystemTables(routines_.tables, model_->sysvars);
            // The option is read from data_ when the hook runs, not when it is installed.
            KeywordOptions().integerOperatorsOff = data_.param.integerOperatorsOff != 0;
            SetKeywordLanguage(klEnglish);
            // The tables may be built again, but the routines enter the dispatcher once; the flag
            // skips them on later runs.
            if (!routinesRegistered_) {
                RegisterAllRoutines(routines_.dispatcher, context_);
                routinesRegistered_ = true;
            }
        };
    }
    if (!hooks.unloadAddins) hooks.unloadAddins = [this] { routines_.addins.UnloadEPLibraries(); };
    // These two hooks work out their answer at each call, so they follow a change of project
    // folder or file name.
    routines_.addins.hooks.registry = [this] {
        return AddinRegistryOf(model_->addIns, DefaultAddinsFolder(), ProjektDirOf(fileNames_));
    };
    routines_.addins.hooks.projectFile = [this] { return fileNames_.Name(pfProjekt); };
    InstallAddinHooks(routines_.addins, *model_);

    // Taken after the installation above, so that the start sequence sees the completed hooks.
    TProgramStartContext c = StartContext();
    return StartProgram(c, programLinuxPath);
}

bool ValdoranProgram::LoadLastProjekt() {
    TProgramStartContext c = StartContext();
    return valdoran::LoadLastProjekt(c);
}

void ValdoranProgram::Exit() {
    // A second call does nothing, so the data files are not written twice. The flag is set before
    // the work begins.
    if (exited_) return;
    exited_ = true;
    TProgramStartContext c = StartContext();
    ExitProjektProgram(c);
}

bool ValdoranProgram::IsTreiberRegistered(std::string_view driverPath) const {
    return valdoran::IsTreiberRegistered(model_->treiber, fileNames_, driverPath);
}

// Rewrites the project's texts first, then renames the tables, and last records the new language
// and marks the project as changed. The count comes from the text rewriting alone.
int ValdoranProgram::SwitchSystemNames(int oldLanguage, int newLanguage) {
    const int count = SwitchSystemNameLanguage(*model_, routines_.tables, model_->sysvars,
                                               oldLanguage, newLanguage);
    // The tables and the project follow the rewritten texts.
    ApplyLanguageNames(routines_.tables, model_->sysvars, newLanguage);
    model_->param.systemBezeichnerSprache = static_cast<std::uint8_t>(newLanguage);
    model_->changeFlags[cfProjekt] = kChangedByEditor;
    return count;
}

int ValdoranProgram::SwitchKeywords(int oldLanguage, int newLanguage, bool& ok) {
    return SwitchKeywordLanguage(*model_, oldLanguage, newLanguage, ok);
}

std::string ProgramFileLinuxPath(std::string_view argv0) {
    std::error_code ec;
    // With the error code overload, a link that cannot be read gives an empty path instead of an
    // exception, and argv[0] is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return std::filesystem::absolute(std::filesystem::path(std::string(argv0)), ec).string();
}

std::string CommandLineProjektBase(std::string_view argument) {
    if (argument.empty()) return {};
    std::error_code ec;
    // A relative argument is resolved against the current directory, so later changes of directory
    // do not affect the project name.
    const std::string full =
        std::filesystem::absolute(std::filesystem::path(std::string(argument)), ec).string();
    return StripFileExt(WindowsPathOf(full));
}

std::unique_ptr<ValdoranProgram> StartValdoran(std::string_view programLinuxPath,
                                               std::string_view commandLineProjekt) {
    auto program = std::make_unique<ValdoranProgram>();
    // The result is dropped: unreadable settings do not stop the program, and the project is
    // loaded either way.
    program->Start(programLinuxPath, commandLineProjekt);
    program->LoadLastProjekt();
    return program;
}

}  // namespace valdoran
