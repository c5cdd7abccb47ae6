#include "project/program/program_start.h"

#include <cstdio>
#include <cstring>

#include "foundation/text/captions.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_locale.h"
#include "foundation/drawing/fonts.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/files/paths.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/files/derived_file_names.h"
#include "project/model/message_shortcuts.h"
#include "project/files/project_files.h"
#include "project/settings/project_param_defaults.h"
#include "project/run/system_variables.h"

namespace valdoran {

std::int16_t ProgramActivity = 0;

namespace {

constexpr std::string_view kProjekteFolder = "PROJEKTE";
constexpr std::string_view kDefaultBase = "PROJEKT1";

void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

void SelectProzess1(ProjectModel& model) {
    model.prozesse.SelectCurrent(1);
}

void TakeOverOptions(TProgramData& d) {
    TProgramOptions& o = d.options;
    const TProgParamRec& p = d.param;
    o.noTrailingZeros = p.noTrailingZeros != 0;
    TextScreen.DeviceTextAlign = QtTextAlignment(p);
    o.screenTableFrames = p.screenTableFrames != 0;
    o.printerTableFrames = p.printerTableFrames != 0;
    if (p.tableRowColour != 0) o.tableRowColour = p.tableRowColour;
    if (p.tableHeadColour != 0) o.tableHeadColour = p.tableHeadColour;
    if (p.tableTitleColour != 0) o.tableTitleColour = p.tableTitleColour;
}

void ApplyMessageStyle(const TProgParamRec& p) {
    if (p.messageDlgStyle == 1) {
        UseMessageDlgBoxes();
    } else {
        UseWindowsMessageBoxes();
    }
}

void DefaultClearProjektData(ProjectModel& model) {
    InitProjektParam(model.param);
    InitSysVarTable(model.sysvars);
    model.InitSpeicherprozesse();
    model.ClearVariablen();
    model.iovars.SetCount(0);
    model.textvars.SetCount(0);
    model.ClearIOKarten();
    model.ClearIOKartenRun();
    InitAnweisungTable(*model.anweisungen);
    InitBedingungTable(*model.bedingungen);
    ClearProcFuncTable(*model.uprocs);
    ClearProcFuncTable(*model.ufuncs);
    model.changeFlags[cfProjekt] = 0;
}

// The date and time formats: the system's are kept in the settings, empty
// own formats take them, and the own formats are used when both switches
// are set.
void TakeOverDateTimeFormats(TProgramData& d) {
    TProgParamRec& p = d.param;
    TDateTimeLocale& locale = SystemDateTimeLocale();
    p.systemDateFormat = locale.shortDateFormat;
    p.systemTimeFormat = locale.longTimeFormat;
    if (p.ownDateFormat.empty()) p.ownDateFormat = p.systemDateFormat.view();
    if (p.ownTimeFormat.empty()) p.ownTimeFormat = p.systemTimeFormat.view();
    if (p.ownDateTimeFormat != 0 && p.customDateTimeFormat != 0) {
        locale.shortDateFormat = p.ownDateFormat.str();
        locale.longTimeFormat = p.ownTimeFormat.str();
    }
}


// No project is named to reopen: none on the command line, no last-project
// file and no history.
bool NothingToReopen(const TProgramData& d) {
    return d.commandLineProjekt.empty() && !FileExists(d.files.Name(pdLastProjekt)) &&
           !FileExists(d.files.Name(pdHistory));
}

void SetStartBase(TProgramStartContext& c) {
    const std::string base = ClipText(
        c.data.programFolder + std::string(kProjekteFolder) + "\\" + std::string(kProgramDataBase),
        kProjektFileNameLen);
    c.data.currentBase = base;
    c.fileNames[pfFolder] = GetFileDir(base);
    c.fileNames[pfName] = GetFileName(base);
}

}  // namespace

void MakeFontDesc(std::string_view name, int size, bool italic, int colour,
                  std::uint8_t (&desc)[kFontDescSize]) {
    static_assert(sizeof(TFontDesc) == kFontDescSize);
    TFontDesc font;
    valdoran::MakeFontDesc(name, size, italic, colour, font);
    StoreFontDesc(font, desc);
}

bool StartPortDriver(TProgramStartContext& c, int level, bool direct) {
    bool driverOk = false;
    bool started = false;
    const bool ok =
        c.hooks.startPortDriver && c.hooks.startPortDriver(level, direct, driverOk, started);
    if (ok) {
        ShowMeldung("Der IO-Port-Treiber gestartet, Direkt:" + YesNoStr(direct ? 1 : 0) +
                    " driverok:" + YesNoStr(driverOk ? 1 : 0) +
                    " started:" + YesNoStr(started ? 1 : 0));
    } else {
        ShowMessageText("Der IO-Port-Treiber konnte nicht gestartet werden:C:\\zlportio.sys");
    }
    c.data.PortDriverLoaded = ok;
    return ok;
}

void ApplyProgramFont(TProgramStartContext& c, int k) {
    // Slot 6 is the default font of new projects: a description, no object.
    if (k < 1 || k > kProgramFonts || k == kProgramDefaultFontSlot) return;
    if (c.hooks.applyProgramFont) c.hooks.applyProgramFont(k, c.data.param.Font(k));
}

bool StartProgram(TProgramStartContext& c, std::string_view programLinuxPath) {
    TProgramData& d = c.data;
    // Program folder and current folder.
    d.programFolder = ProgramFolderOf(programLinuxPath);
    if (!d.programFolder.empty()) ChangeDir(d.programFolder);
    Run(c.hooks.prepareSubsystems);
    d.size1 = 400;
    d.size2 = 600;
    c.model.changeFlags[cfProjekt] = 0;

    d.files.Clear();
    SetProgramDataFileNames(d.files, d.programFolder);
    InitProgParam(d.param);
    c.model.InitFlowChartColours();

    bool ok = false;
    const std::string parName = d.files.Name(pdParam);
    d.paramRead = ReadProgramParam(parName, d.param, ok);
    // On the first start the settings are not there yet; they are written at
    // the end, so the user is not told about it.
    const bool firstStart = d.paramRead == TProgParamRead::Missing && NothingToReopen(d);
    const std::string message = ProgParamReadMessage(d.paramRead, parName);
    if (!message.empty() && !firstStart) ShowMeldung(message);
    if (!ok) {
        // Go on with the defaults rather than leave the program half started.
        InitProgParam(d.param);
        d.param.byte74 = 14;
        // A missing file is created at the end; a damaged one is left for
        // the user unless the settings are changed.
        if (d.paramRead == TProgParamRead::Missing) d.MarkParamChanged();
    }

    TakeOverOptions(d);
    ApplyMessageStyle(d.param);
    if (d.param.word1715 == 0) d.param.word1715 = 100;
    FixSpeechEngineNames(d.param);
    // The port driver needs the settings, so it starts once they are read.
    if (d.param.startPortDriver != 0) StartPortDriver(c, 3, d.param.directPortAccess != 0);

    ReadAutoplayParam(d.files.Name(pdAutoplay), d.autoplay);
    InitProgramData(c);
    return ok;
}

void InitProgramData(TProgramStartContext& c) {
    TProgramData& d = c.data;
    TProgParamRec& p = d.param;
    if (c.hooks.buildSystemTables) {
        c.hooks.buildSystemTables();
    } else {
        InitSysVarTable(c.model.sysvars);
    }
    c.model.InitSpeicherprozesse();
    InitProjektParam(c.model.param);

    MakeFontDesc("COURIER NEW", 9, false, 0, p.fonts[kProgramTextFontSlot - 1]);
    for (int slot = 1; slot <= kProgramFonts; ++slot) ApplyProgramFont(c, slot);

    // The version fixes come first, so the program runs with the values the
    // settings now hold.
    ApplyProgParamVersionFixes(p);
    p.byte522 = 0;
    p.byte612 = 1;
    d.options.option524 = p.option524 != 0;
    d.options.dialogHelp = p.dialogHelp != 0;
    BeepingOn = p.inputErrorBeep != 0 ? 1 : 0;
    d.options.helpAtField = p.helpAtField != 0;
    d.options.ownDateTimeFormat = p.ownDateTimeFormat != 0;
    TakeOverDateTimeFormats(d);
    d.options.pascalStyleRoutineInput = p.pascalStyleRoutineInput != 0;
    d.options.startPath = p.startPath.str();

    // This platform counts as a newer one.
    p.timerChipTiming = 0;

    ReadAddInTable(d.files.Name(pdAddIns), c.fileNames, c.model.addIns);
    ReadTreiberTable(d.files.Name(pdTreiber), c.fileNames, c.model.treiber);
    ReadProcFuncFile(d.files.Name(pdProcs), *d.lists.procs);
    ReadProcFuncFile(d.files.Name(pdFuncs), *d.lists.funcs);
    ReadAnweisungFile(d.files.Name(pdAnweisungen), *d.lists.anweisungen);

    if (c.hooks.clearProjektData) {
        c.hooks.clearProjektData();
    } else {
        DefaultClearProjektData(c.model);
    }
    SelectProzess1(c.model);
    SetStartBase(c);
    d.tips = ReadTipSwitch(d.files.Name(pdTips));
}

namespace {

// A relative base lies in the program folder (the current folder).
std::string ResolvedBase(const TProgramData& d, std::string base) {
    if (base.empty() || IsRootedPath(base) || HasDriveColon(base)) return base;
    return ClipText(d.programFolder + base, kProjektFileNameLen);
}

bool SettingsFileExists(const std::string& base) {
    return FileExists(ProjektFileName(base, ".PRJ")) || FileExists(ProjektFileName(base, ".PRO"));
}

void BaseFromLastProjekt(TProgramStartContext& c, std::string& base) {
    TLastProjekt last;
    if (ReadLastProjekt(c.data.files.Name(pdLastProjekt), last)) {
        base = last.base;
        const int n = last.prozessNumber;
        c.model.prozesse.SelectCurrent(n >= 1 && n <= 15 ? n : 1);
    } else {
        base = HistoryBase(c.data.history, 1);
    }
}

void SetBaseNames(TProgramStartContext& c, const std::string& base) {
    std::string relative = base;
    MakeProjektRelativePath(c.fileNames, relative);
    c.fileNames[pfProgram] = relative;
    c.data.currentBase = base;
    SetProjektFileNames(c.fileNames, base);
}

// Makes current the base the start works on: the project named on the
// command line, else the last one, once more the last one when the named one
// is gone, and when that is gone too the one the user chooses or the
// default. named: some project was named to reopen; when none was, the
// default is taken without a question.
void ChooseStartBase(TProgramStartContext& c, bool& named) {
    TProgramData& d = c.data;
    const bool baseSetBefore = !d.currentBase.empty();
    std::string base;
    if (!d.commandLineProjekt.empty()) {
        base = d.commandLineProjekt;
    } else {
        BaseFromLastProjekt(c, base);
    }
    named = !base.empty();
    base = ResolvedBase(d, base);
    SetBaseNames(c, base);

    if (!SettingsFileExists(base) && baseSetBefore) {
        BaseFromLastProjekt(c, base);
        named = named || !base.empty();
        base = ResolvedBase(d, base);
        SetBaseNames(c, base);
    }
    if (SettingsFileExists(base)) return;

    if (named &&
        AskFrage(
            base +
            ":Die Daten des zuletzt bearbeiteten Projekts konnten nicht geladen werden. Projekt laden?"_cp)) {
        std::string chosen = d.programFolder;
        if (c.hooks.chooseProjektFile && c.hooks.chooseProjektFile(chosen)) {
            base = chosen;
            RememberLastProjekt(d, base);
        }
    } else {
        base = ResolvedBase(d, std::string(kDefaultBase));
    }
    d.currentBase = base;
    SetProjektFileNames(c.fileNames, base);
    EraseFile(c.fileNames.Name(pfProtokoll));
}

}  // namespace

bool LoadLastProjekt(TProgramStartContext& c) {
    TProgramData& d = c.data;
    Run(c.hooks.readSystemObjects);
    ++d.startCounter;
    SelectProzess1(c.model);
    ReadProjektHistory(d.files.Name(pdHistory), d.history);

    bool named = false;
    ChooseStartBase(c, named);
    d.startBase = d.currentBase;

    const std::string prjName = c.fileNames.Name(pfProjekt);
    bool ok = false;
    if (!named && !SettingsFileExists(d.currentBase)) {
        // The first start: nothing to reopen and no project of the default
        // name yet, so the user begins with a new, empty one.
        ok = c.hooks.newProjekt && c.hooks.newProjekt(d.currentBase);
    } else if (c.hooks.loadProjekt) {
        ok = c.hooks.loadProjekt(d.currentBase, prjName);
    } else {
        ok = FileExists(prjName);
        if (!ok) ShowFehlerMeldung(InsertTextArg("Projekt # ist nicht vorhanden", prjName));
    }
    SetProjektAuxFileNames(c.fileNames, d.currentBase);
    Run(c.hooks.resetGraphs);
    c.fileNames[pfFolder] = AddBackslash(GetAbsoluteFileDir(c.fileNames, d.currentBase));
    return ok;
}

void RememberLastProjekt(TProgramData& d, const std::string& base) {
    // Kept relative to the program folder, where the next start looks.
    const std::string stored = StripDirPrefix(base, StripTrailingChar(d.programFolder, '\\'));
    if (!WriteLastProjekt(d.files.Name(pdLastProjekt), stored)) {
        ShowFehlerMeldung("Datei nicht schreibbar " + d.files.Name(pdLastProjekt));
        return;
    }
    d.currentBase = base;
    d.startBase = base;
}

void ExitProjektProgram(TProgramStartContext& c) {
    TProgramData& d = c.data;
    Run(c.hooks.unloadAddins);
    Run(c.hooks.closeIOKarten);
    Run(c.hooks.closeSlaveComPort);
    Run(c.hooks.closeSpeicherDateien);
    Run(c.hooks.askSaveProjekt);
    if (c.hooks.currentBase) d.currentBase = c.hooks.currentBase();

    if (UpperCaseStr(d.currentBase) != UpperCaseStr(d.startBase))
        RememberLastProjekt(d, d.currentBase);

    const auto write = [&](TProgramDataFile f, auto&& writer) {
        if (!d.files.Changed(f)) return;
        if (writer(d.files.Name(f))) {
            d.files.MarkChanged(f, false);
        } else {
            ShowFehlerMeldung("Datei nicht schreibbar " + d.files.Name(f));
        }
    };
    write(pdParam, [&](const std::string& n) { return WriteProgramParam(n, d.param); });
    write(pdAutoplay, [&](const std::string& n) { return WriteAutoplayParam(n, d.autoplay); });
    write(pdProcs, [&](const std::string& n) { return WriteProcFuncFile(n, *d.lists.procs); });
    write(pdFuncs, [&](const std::string& n) { return WriteProcFuncFile(n, *d.lists.funcs); });
    write(pdAnweisungen,
          [&](const std::string& n) { return WriteAnweisungFile(n, *d.lists.anweisungen); });
    write(pdHistory, [&](const std::string& n) { return WriteProjektHistory(n, d.history); });
}

std::string RunTimeErrorText(const TRunTimeErrorExit& e) {
    char hex[32];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(e.address));
    return "Laufzeitfehler" + PadStrLeft(6, std::to_string(e.errorCode)) + " Adresse:" + hex +
           PadStrLeft(6, std::to_string(e.activity));
}

void ProgramExitHandler(TProgramStartContext& c, const TRunTimeErrorExit& e) {
    if (e.errorCode != 0) ShowMeldung("Fehlerwert" + std::to_string(e.errorValue));
    Run(c.hooks.closeSlaveComPort);
    Run(c.hooks.unloadAddins);
    Run(c.hooks.closeIOKarten);
    if (e.errorCode != 0) ShowFehlerMeldung(RunTimeErrorText(e));
}

}  // namespace valdoran
