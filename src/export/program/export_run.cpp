/*
 * Runs an export from the project check to the finished source in the target folder.
 * ExportProjektCommand puts the preliminary questions and hands over to ExportProjekt, which
 * settles the settings, has changed data saved and branches into the microcontroller or the DOS
 * path. Both paths generate into a staging folder inside the target and move the result in only
 * after generation succeeded. Missing routines, units and files are gathered in the model's check
 * list, while the result record carries the outcome back. Element use is computed before
 * generation and again before each later return of ExportProjekt.
 */
#include "export/program/export_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "editing/install_editing.h"
#include "editing/usage/element_use.h"
#include "engine/language/keywords.h"
#include "engine/program/program_startup.h"
#include "export/dos/dos_program.h"
#include "export/kit/kit_coverage.h"
#include "export/mikro/mikro_program.h"
#include "export/program/export_checks.h"
#include "export/program/target_files.h"
#include "export/settings/dos_project_param.h"
#include "foundation/drawing/picture_files.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/files.h"
#include "foundation/files/record_file.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/system/program_launch.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/files/file_names.h"
#include "project/files/project_files.h"
#include "project/link/com_vars.h"
#include "project/model/access_hooks.h"
#include "project/visu/visu_datasets.h"
#include "project/visu/visu_record.h"
#include "project/model/change_marks.h"
#include "project/model/message_shortcuts.h"
#include "project/session/project_io.h"
#include "project/settings/project_timing.h"

namespace valdoran {

namespace {

constexpr const char* kNotCreated = "DOS-Programm nicht erstellt";

// Replaces the first # only, which is enough for the messages here with their single folder name.
std::string ReplaceHash(std::string text, std::string_view value) {
    const std::size_t at = text.find('#');
    if (at != std::string::npos) text.replace(at, 1, value);
    return text;
}

void RunUsage(ValdoranProgram& p) {
    ElementUseAnalysis(p.Model()).UpdateElementUse();
}

// The staged entries replace their old versions in the target folder. The
// old versions are first moved aside into a folder of their own, then the
// new ones moved in; when a move fails, what was moved in goes back and the
// old versions return, so that the target folder is as before. Only when
// every entry is in place do the old versions go. The staging folder goes
// in either case.
bool MoveStagedFiles(const std::string& staging, const std::string& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path from = MapPath(staging);
    const fs::path to = MapPath(target);
    // The folder lies inside the target because rename cannot cross file systems. The process id
    // keeps it apart from the folder of another running export.
    const fs::path aside = to / ("~alt" + std::to_string(::getpid()));
    const auto move = [](const fs::path& a, const fs::path& b) { return ::rename(a.c_str(), b.c_str()) == 0; };
    std::vector<fs::path> names;
    // The names are collected before anything moves, since it is unspecified what a directory
    // iterator sees of entries renamed during the walk.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) names.push_back(entry.path().filename());
    bool ok = !ec;
    // A leftover folder of the same name has to go first, because mkdir fails on an existing one.
    fs::remove_all(aside, ec);
    if (ok && ::mkdir(aside.c_str(), 0700) != 0) ok = false;
    std::vector<fs::path> movedAside, movedIn;
    for (const fs::path& name : names) {
        if (!ok) break;
        // symlink_status looks at the entry itself, so even a link that leads nowhere counts as
        // present and is moved aside. A name without an old version needs no step here.
        if (!fs::exists(fs::symlink_status(to / name, ec))) continue;
        if (move(to / name, aside / name)) movedAside.push_back(name);
        else ok = false;
    }
    // Suppose A.PAS and B.PAS are staged and only A.PAS existed before. The old A.PAS is already
    // aside; if B.PAS then cannot be moved in, movedIn holds just the new A.PAS, and that one has
    // to go back.
    for (const fs::path& name : names) {
        if (!ok) break;
        if (move(from / name, to / name)) movedIn.push_back(name);
        else ok = false;
    }
    if (!ok) {
        // The new entries must free their names before the old ones return, otherwise the old
        // versions would be renamed onto them.
        for (const fs::path& name : movedIn) move(to / name, from / name);
        for (const fs::path& name : movedAside) move(aside / name, to / name);
    }
    fs::remove_all(aside, ec);
    fs::remove_all(from, ec);
    return ok;
}

// Errors are ignored, so a folder that does not exist is no problem. It serves both to clear
// leftovers before a run and to clean up when generation failed.
void DropStaging(const std::string& staging) {
    std::error_code ec;
    std::filesystem::remove_all(MapPath(staging), ec);
}

// The text-variable table in language n into <base>.MS<n>; a file that
// cannot be written is skipped.
void ExportTextVarLanguages(ValdoranProgram& p, const std::string& exportBase,
                            const TExportHooks& hooks) {
    ProjectModel& m = p.Model();
    for (int n = 1; n <= 5; ++n) {
        ShowStatusText("TextVar Exporting Language " + std::to_string(n));
        std::vector<TTextVarRec> table;
        for (std::size_t k = 1; k <= m.textvars.Count(); ++k) {
            TTextVarRec rec = m.textvars[k];
            // rec is a copy, so the model's table keeps its own text. Without a translate hook all
            // five files get the same texts.
            if (hooks.translate) rec.text = hooks.translate(n, rec.text.str());
            table.push_back(rec);
        }
        WriteRecordTable(exportBase + ".MS" + std::to_string(n),
                         std::span<const TTextVarRec>(table.data(), table.size()));
    }
}

// The message after the missing units, with how the unit of a card is
// written: the unit of the simulated card is the pattern.
std::string DriverUnitsMissingText(const std::string& unitFolder) {
    return "Driver oder IO-Units fehlen. Eine Treiber-Unit heißt wie die Treiberdatei der Karte "
           "(ohne Pfad und Endung) und enthält getinfo, karteinit, karteexit und ioproc; "
           "Vorlage: "_cp +
           AddBackslash(unitFolder) + "iodriver\\simcard.pas";
}

// The parts of the run the kit does not carry out and the routines it
// holds only as dummies: into the check list (the dummies are there
// already); shown once when `show`. Returns the number of lines.
std::size_t ReportMissingConstructs(ProjectModel& m, bool mikro, CheckResultList& list,
                                    const std::vector<std::string>& dummies, bool show) {
    // Clipping to 80 characters applies to the check list only; the message text keeps the full
    // line.
    const std::vector<std::string> lines = MissingKitConstructLines(m, mikro);
    std::string text;
    for (const std::string& line : lines) {
        list.AddPlainResultLine(ClipText(line, 80));
        text += "\r" + line;
    }
    for (const std::string& line : dummies) text += "\r" + line;
    if (show && !text.empty()) ShowMeldung("Das Zielprogramm führt nicht alles aus:"_cp + text);
    // The dummies count although they were not added to the list here: 2 lines and 1 dummy return
    // 3. The microcontroller export uses the number to word its closing question.
    return lines.size() + dummies.size();
}

// The one message at the end of a microcontroller export: the files the
// kit lacked (each named once, however many folders missed it) and whether
// the program does not carry out everything; the details are in the check
// list.
std::string MikroExportSummary(const std::vector<std::string>& missingFiles, std::size_t gaps) {
    // Two missing files and no gaps give "Quellcode exportiert, 2 Datei(en) fehlen: a.pas, b.pas
    // (siehe Protokoll). Dateien zeigen?".
    if (missingFiles.empty() && gaps == 0) return "Quellcode Exportiert. Dateien zeigen?";
    std::string text = "Quellcode exportiert";
    if (!missingFiles.empty()) {
        text += ", " + std::to_string(missingFiles.size()) + " Datei(en) fehlen:";
        for (std::size_t k = 0; k < missingFiles.size(); ++k) text += (k ? ", " : " ") + missingFiles[k];
    }
    if (gaps > 0) text += "; das Zielprogramm führt nicht alles aus"_cp;
    return text + " (siehe Protokoll). Dateien zeigen?";
}

// The elements of a group's current data set (the start set while an
// export runs), in list order.
std::vector<visibobjekt> StartSetElements(ValdoranProgram& program, int group) {
    // A group without a current set gives an empty list. Elements count from 1, and their number
    // is capped at kMaxVisuElemente.
    std::vector<visibobjekt> list;
    VisuDatasets& sets = program.VisuSets();
    const VisuDatensatzSlot* set = sets.Current(group);
    if (!set) return list;
    const std::size_t count = std::min<std::size_t>(sets.ElementCount(group), kMaxVisuElemente);
    for (std::size_t k = 1; k <= count; ++k) {
        visibobjekt e;
        const ConstVisuRecordSpan bytes = VisuRecord(*set, k);
        // The element is copied out of the record bytes instead of being read through a cast
        // pointer, so the span must hold at least sizeof(e) bytes and needs no particular
        // alignment.
        std::memcpy(&e, bytes.data(), sizeof(e));
        list.push_back(e);
    }
    return list;
}

// The target folder shown after a written export.
void ShowTargetFolder(const TExportHooks& hooks, const std::string& target) {
    // The hook takes precedence; only the fallback through OpenDocument can end in a message here.
    if (hooks.openFolder) {
        hooks.openFolder(target);
        return;
    }
    bool ok = false;
    int code = 0;
    OpenDocument(target, ok, code);
    if (!ok) ShowMeldung("Verzeichnis kann nicht gezeigt werden: " + target);
}

// Each early return leaves result.written false, and the caller recomputes the element use after
// all of them. The target folder must exist already, because the staging folder is created inside
// it.
void ExportMikroProgram(ValdoranProgram& program, const TExportParamRec& e,
                        const std::string& target, const std::string& programFile,
                        const TExportHooks& hooks, TExportResult& result) {
    ProjectModel& m = program.Model();
    // Unknown gates end the export before anything has been created on disk.
    const std::string unknown = UnknownGateText(m);
    if (!unknown.empty()) {
        ShowMeldung(unknown);
        ShowMeldung(kNotCreated);
        return;
    }
    CheckResultList& list = m.checkResults;
    const TNoTargetCode noTarget = RebuildNoTargetCodeList(m, program.Routines().tables, list);
    // Nothing is shown at this point: the details go into the check list, and the number returns
    // in the one closing question.
    const std::size_t gaps = ReportMissingConstructs(m, true, list, noTarget.dummies, false);
    CalcProjektTiming(m);
    const bool perProzess = AskFrage("Prozesse einzeln exportieren?");
    const std::string staging = ExportStagingFolder(target);
    // Leftovers under this name have to go, because MoveStagedFiles carries every entry of the
    // staging folder into the target.
    DropStaging(staging);
    if (!MakeDir(staging)) {
        ShowMeldung(ReplaceHash("Verzeichnis # konnte nicht angelegt werden", staging));
        ShowMeldung(kNotCreated);
        return;
    }
    TDosGeneration g{m, program.Routines().tables, e, program.Session().FileName(pfProjekt),
                     program.Session().programFolder, "", {}, {}};
    g.visuElements = StartSetElements(program, 1);
    const TMikroFlags flags{e.monitorAusgabe != 0, e.tastaturEingabe != 0};
    std::string programFolder;
    // The per-process generator hands back programFolder, from which the unit copies below build
    // their paths. With a single program it stays empty and is not used.
    const bool ok = perProzess
                        ? GenerateMikroProgramPerProzess(g, staging + programFile, "Tarnexpas", flags,
                                                         programFolder)
                        : GenerateMikroProgram(g, staging + programFile, "Tarnexpas", flags);
    for (const std::string& note : g.notes) ShowMeldung(note);
    if (!ok) {
        DropStaging(staging);
        ShowMeldung("Datei nicht schreibbar " + g.failedFile);
        ShowMeldung(kNotCreated);
        return;
    }
    const std::string unitFolder = TargetUnitFolder(program.Session().programFolder, ckMikro);
    // Every missing unit goes into the check list; the summary names them.
    TExportCopyLog log{list, 0, false};
    const auto copyUnits = [&](const std::string& folder) {
        CopyMikroRuntimeUnits(unitFolder, folder, log);
        CopyDriverUnits(m, unitFolder, folder, false, ".pas", log);
        CopyAddinUnits(m, unitFolder, folder, false, ".pas", log);
    };
    if (perProzess) {
        for (int n = 1; n <= m.param.prozessZahl; ++n)
            copyUnits(programFolder + "prozess" + std::to_string(n) + "\\");
    } else {
        copyUnits(staging);
    }
    // Set before the move, so the number is there for the caller even when the move fails.
    result.reported = log.errors;
    if (!MoveStagedFiles(staging, target)) {
        ShowMeldung("Dateien konnten nicht nach " + target + " verschoben werden");
        ShowMeldung(kNotCreated);
        return;
    }
    result.written = true;
    result.programPath = target + programFile;
    if (AskFrage(MikroExportSummary(log.failedFiles, gaps))) ShowTargetFolder(hooks, target);
}

}  // namespace

// With target C:\EXP and process id 412 this gives C:\EXP\~export412\. Lying inside the target,
// the finished files can be renamed into place instead of copied.
std::string ExportStagingFolder(const std::string& targetFolder) {
    return AddBackslash(targetFolder) + "~export" + std::to_string(::getpid()) + "\\";
}

TExportResult ExportProjektCommand(ValdoranProgram& program, TWindowRef owner,
                                   const TExportHooks& hooks) {
    ProjectModel& m = program.Model();
    if (!CheckProjekt(program)) {
        ShowMeldung("Die Projektdaten sind fehlerhaft");
        if (hooks.showCheckProtocol) hooks.showCheckProtocol();
        return {};
    }
    int absolute = 0;
    // The question comes only when a name failed, and a yes overrides the check. absolute is
    // filled by the check in either case and leads to a second, separate question.
    if (!CheckSpeicherDateiNamen(m, absolute) && !AskFrage("DOS-Quellcode dennoch erzeugen?")) {
        ShowMeldung(kNotCreated);
        return {};
    }
    if (absolute > 0 && !AskFrage("Projekt verwendet " + std::to_string(absolute) +
                                  " absolute Speicherdateipfade. DOS-Quellcode dennoch erzeugen?")) {
        ShowMeldung(kNotCreated);
        return {};
    }
    return ExportProjekt(program, owner, hooks);
}

// The order of the steps matters: limits, slave path, settings listing and saving come before the
// folders are touched, and the staging folder exists only once the target is ready. A return with
// written false means that no program was put into the target.
TExportResult ExportProjekt(ValdoranProgram& program, TWindowRef owner, const TExportHooks& hooks) {
    TExportResult result;
    ProjectModel& m = program.Model();
    TProjektSession& s = program.Session();
    TExportParamRec e = ExportParamFromBytes(s.exportParam);
    if (!CheckExportLimits(m, s)) return result;

    std::string folder = s.folder;
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    // The project folder goes into the session's bytes without trailing backslashes. This happens
    // before the first question, so it stays there even when the user then declines.
    e.projektPfad = folder;
    ExportParamToBytes(e, s.exportParam);

    std::string slavePfad = SlaveMessdatenPfad(m.param);
    const std::string before = slavePfad;
    // The hook changes slavePfad in place; false from it cancels the export before the path is
    // stored.
    if (hooks.askSlavePfad && !hooks.askSlavePfad(slavePfad)) return result;
    TrimStr(slavePfad);
    // Trimmed and clipped to the capacity of the field before the comparison, so that entering the
    // stored path again does not count as a change. C:\MESSDAT already has 10 characters, so the
    // added backslash is cut off again.
    if (!slavePfad.empty()) slavePfad = ClipText(AddBackslash(slavePfad), 10);
    if (slavePfad != before) {
        SetSlaveMessdatenPfad(m.param, slavePfad);
        m.changeFlags[cfProjekt] = kChangedByEditor;
    }
    // Shown only after the path is stored, because the listing reads it from the project settings.
    if (!ShowExportSettings(owner, m, s, e)) return result;

    std::string changed;
    // A slave path changed above is already marked here. Declining the save ends the export.
    if (IsProjektModified(m, changed)) {
        if (!AskFrage("Das Exportieren erfordert das Speichern der geänderten Projektdaten. "_cp +
                      "\rProjekt speichern und fortfahren?"))
            return result;
        if (!SaveProjektFiles(s, s.base)) {
            ShowMeldung(kNotCreated);
            return result;
        }
    }
    // Counted once the data is saved, and also when the export question that follows is declined.
    ++ExportCounter(m.param);
    if (hooks.switchStartDatensaetze) hooks.switchStartDatensaetze();
    RunUsage(program);
    CalcProjektTiming(m);

    const std::string exportPfad = e.exportPfad.str();
    // An empty export path ends the run without a message; the question is then not asked.
    if (exportPfad.empty() || !AskFrage("Exportpfad:" + exportPfad + " Export durchführen?"_cp)) {
        RunUsage(program);
        return result;
    }
    const std::string exportFolder = GetFileDir(exportPfad);
    const std::string programFile = GetFileNameBare(exportPfad) + ".pas";
    const std::string exportBase = StripFileNameExt(exportPfad);
    // The data files are later copied under the export's base name, so with the project's own base
    // they would land on their sources. Upper case makes DEMO and demo equal, as DOS file names
    // ignore case.
    if (UpperCaseStr(exportBase) == UpperCaseStr(s.base)) {
        ShowMeldung("nicht zulässiges Verzeichnis: "_cp + exportBase);
        RunUsage(program);
        return result;
    }
    std::string target = exportFolder;
    // The subfolder is simply appended, so GetFileDir has to deliver a path that ends in a
    // backslash.
    if (e.compilerKind == ckMikro) target += "Tarnexpas\\";
    result.targetFolder = target;
    const int made = ForceDirectory(target);
    // A folder that already exists passes without a message; only creation and failure are
    // reported.
    if (made == kDirCreated) ShowMeldung(ReplaceHash("Verzeichnis # wurde angelegt", target));
    if (made == kDirFailed) {
        ShowMeldung(ReplaceHash("Verzeichnis # konnte nicht angelegt werden", target));
        ShowMeldung(kNotCreated);
        RunUsage(program);
        return result;
    }
    if (e.compilerKind == ckMikro) {
        ExportMikroProgram(program, e, target, programFile, hooks, result);
        RunUsage(program);
        return result;
    }

    // The routines the kit cannot carry out: the program would not compile.
    CheckResultList& list = m.checkResults;
    const TNoTargetCode noTarget = RebuildNoTargetCodeList(m, program.Routines().tables, list);
    if (!noTarget.missing.empty()) {
        std::string names;
        // The box names at most ten routines, each on its own line.
        for (std::size_t k = 0; k < noTarget.missing.size() && k < 10; ++k) names += "\r" + noTarget.missing[k];
        ShowMeldung("Das Zielprogramm kann diese Systemroutinen nicht ausführen:"_cp + names);
        if (hooks.showCheckProtocol) hooks.showCheckProtocol();
        ShowMeldung(kNotCreated);
        RunUsage(program);
        return result;
    }

    // What the program will not do on the target: named, the export goes on.
    ReportMissingConstructs(m, false, list, noTarget.dummies, true);

    // Settings never confirmed in the dialog name no driver units: the
    // kinds' own units serve.
    if (e.displayUnit.str().empty()) e.displayUnit = StripFileExt(DisplayDriverFile(e.displayKind, ""));
    // Both defaults go into the local e only. The session's bytes were written earlier and keep
    // the empty names.
    if (e.inputUnit.str().empty()) e.inputUnit = StripFileExt(InputDriverFile(e.inputKind, ""));
    const std::string unitFolder = TargetUnitFolder(s.programFolder, e.compilerKind);
    TExportCopyLog log{list};
    // The single | evaluates both checks, where || would skip the second after a failure and its
    // missing units would not reach the log. Missing units are reported but do not stop the
    // export.
    if (!CheckDriverUnits(m, unitFolder, log) | !CheckAddinUnits(m, unitFolder, log))
        ShowMeldung(DriverUnitsMissingText(unitFolder));

    const std::string staging = ExportStagingFolder(target);
    DropStaging(staging);
    if (!MakeDir(staging)) {
        ShowMeldung(ReplaceHash("Verzeichnis # konnte nicht angelegt werden", staging));
        ShowMeldung(kNotCreated);
        RunUsage(program);
        return result;
    }

    // The code is printed in the keyword language of the target.
    const int language = KeywordLanguage();
    // Remembers whether the switch took place, so that it is undone only then.
    bool switched = false;
    if (language != klEnglish) {
        bool ok = true;
        program.SwitchKeywords(language, klEnglish, ok);
        switched = ok;
    }
    TDosGeneration g{m, program.Routines().tables, e, s.FileName(pfProjekt), s.programFolder,
                     slavePfad, {}, {}};
    // The com variables the program offers the master: the list a run on a
    // slave exchanges.
    if (e.serielleKommunikation != 0 || e.monitorExport != 0) {
        int overflow = 0;
        BuildProjektComVars(m, overflow);
    }
    g.visuElements = StartSetElements(program, 1);
    g.bedfeldElements = StartSetElements(program, 2);
    g.translate = hooks.translate;
    // Bitmaps are written into the staging folder and so reach the target together with the
    // program.
    g.bitmapFolder = staging;
    // A picture element's DOS bitmap: the pixels darker than the picture's
    // mean set.
    g.writeDbm = [](const std::string& source, const std::string& target) {
        TBitmapObject bitmap;
        int error = 0;
        // A load error or an empty bitmap returns false without trying to write the DOS picture.
        LoadBitmapFile(source, 6, bitmap, error);
        return error == 0 && bitmap && ExportMonoPicture(target, *bitmap);
    };
    // The DOS export mode: process variables through their pointer.
    const auto previousNaming = CodeExportNamingHook;
    CodeExportNamingHook = [] { return TCodeExportNaming{true, true}; };
    const bool generated = GenerateDosProgram(g, staging + programFile);
    // The hook is global, so it is put back right after generation; otherwise code text produced
    // later would still use the export naming.
    CodeExportNamingHook = previousNaming;
    if (switched) {
        bool ok = true;
        // Switched back before the result is examined, so the failure return below also leaves the
        // user's keyword language in place.
        program.SwitchKeywords(klEnglish, language, ok);
    }
    for (const std::string& note : g.notes) ShowMeldung(note);
    if (!generated) {
        DropStaging(staging);
        ShowMeldung("Datei nicht schreibbar " + g.failedFile);
        ShowMeldung(kNotCreated);
        RunUsage(program);
        return result;
    }

    // This log already went through the unit checks above, so its error count covers both steps.
    CopyDosRuntimeFiles(m, e, unitFolder, staging, log);
    const std::uint16_t reportedBefore = log.errors;
    // Written beside the project's files, and before the data files are copied from that same
    // base.
    const std::string preFile = s.base + ".PRE";
    if (!WriteDosProjektParamFile(preFile, CopySettingsForExport(m.param)))
        log.Report("Datei nicht schreibbar " + preFile);
    // The staged files take their name from the export path: with C:\EXP\DEMO.PAS the base is DEMO
    // in the staging folder.
    const std::string stagedBase = staging + GetFileNameBare(exportPfad);
    // The data files are copied silently; only the profiles report.
    TExportCopyLog dataLog{list, 0, true};
    CopyProjektDataFiles(m, s.base, stagedBase, dataLog);
    if (e.mehrereSprachen != 0) ExportTextVarLanguages(program, stagedBase, hooks);
    // The sum equals log.errors: 2 before and 3 after the parameter file give 3. Failures while
    // copying the data files go to dataLog and do not enter this number.
    result.reported = reportedBefore + (log.errors - reportedBefore);
    // The first step that touches older files in the target; each return before it leaves them as
    // they were.
    if (!MoveStagedFiles(staging, target)) {
        ShowMeldung("Dateien konnten nicht nach " + target + " verschoben werden");
        ShowMeldung(kNotCreated);
        RunUsage(program);
        return result;
    }
    result.written = true;
    result.programPath = target + programFile;

    // Missing files do not make the export fail: written is already true, and the number only
    // changes the wording of the question.
    const std::string question =
        result.reported == 0
            ? std::string("Quellcode Exportiert. Dateien zeigen?")
            : "Quellcode exportiert, " + std::to_string(result.reported) +
                  " Datei(en) fehlen (siehe Protokoll). Dateien zeigen?";
    if (AskFrage(question)) ShowTargetFolder(hooks, target);
    RunUsage(program);
    return result;
}

}  // namespace valdoran
