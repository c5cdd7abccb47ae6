/*
 * Opens the settings dialogs and carries out what an accepted change entails. Project settings sit
 * in the model's parameter record and are flagged through changeFlags; program settings sit in the
 * program data and are flagged with MarkParamChanged. Dialogs are handed these records directly,
 * so an old value needed for comparison is read before the dialog opens. Printer extras, the
 * process variable display and the camera kind live in function statics, which last as long as the
 * program and do not follow a change of project.
 */
#include "ui/mainwindow/commands/settings_commands.h"

#include "services/speech/speech_api.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "dialogs/settings/program_notebook.h"
#include "foundation/drawing/printing.h"
#include "foundation/text/cp1252.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/standard_dialog.h"
#include "dialogs/settings/project_notebook.h"
#include "dialogs/settings/project_settings_pages.h"
#include "dialogs/settings/small_settings_dialogs.h"
#include "dialogs/settings/watched_projects_dialog.h"
#include "engine/language/project_editing.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "foundation/text/text_hooks.h"
#include "ui/framework/boxes/message_boxes.h"
#include "ui/framework/generic/text_dialog.h"
#include "ui/mainwindow/menus/menu_state.h"
#include "ui/mainwindow/windows/child_kinds.h"
#include "project/files/file_names.h"
#include "project/files/project_files.h"
#include "project/model/message_shortcuts.h"
#include "engine/program/program_startup.h"
#include "project/model/change_flags.h"
#include "project/settings/project_param_defaults.h"
#include "project/settings/user_mode_flags.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"

namespace valdoran {

namespace {

constexpr TCommandCode kCmdProjektEinstellungen = 137;
constexpr TCommandCode kCmdSystemeinstellungen = 389;
constexpr TCommandCode kCmdAnwenderDaten = 747;
constexpr TCommandCode kCmdAnwenderOptionen = 748;
constexpr TCommandCode kCmdCompiler = 762;
constexpr TCommandCode kCmdUeberwachteProjekte = 829;
constexpr TCommandCode kCmdAutoauslesen = 856;
constexpr TCommandCode kCmdAnwenderParameter = 908;
constexpr TCommandCode kCmdDruckerEinstellungen = 722;
constexpr TCommandCode kCmdKamerasteuerung = 921;
constexpr TCommandCode kCmdPVarDsNrTest = 878;
constexpr int kDruckerDialogId = 210;
constexpr int kLargest16Bit = 65535;
constexpr std::uint8_t kMasterSlaveRun = 2;

// The page of the project settings notebook shown last, for the program's
// life.
int& ProjektNotebookPage() {
    static int page = 0;
    return page;
}

// The user-program title defaults for the fields still 0.
void FillTitleDefaults(TProjektParamRec& p) {
    // 0 means "not set" in these fields: the factor becomes 0.3, each font size 10 and the
    // background colour 15. Values other than 0 are left alone.
    if (p.titel3DSchriftfaktor.IsZero()) p.titel3DSchriftfaktor = TReal6::From(0.3L);
    for (std::uint8_t* size : {&p.titelSchriftgroesse1, &p.titelSchriftgroesse2,
                               &p.titelSchriftgroesse3})
        if (*size == 0) *size = 10;
    if (p.titelHintergrundfarbe == 0) p.titelHintergrundfarbe = 15;
}

}  // namespace

TWatchedProjectsRec& WatchedProjects() {
    static TWatchedProjectsRec rec{};
    return rec;
}

void ApplyProjektSettings(ProjectModel& m) {
    // Both calls take their values from the parameters, so run this after the last correction to
    // them.
    ApplyProjektScreenScale(m.param);
    ApplyAnwendermodusSettings(m.param);
}

int ReplacePascalIdentifiers(ValdoranProgram& program, TACW& window, int oldLanguage, int newLanguage) {
    bool ok = false;
    // The switch needs both languages, and the parameters already hold the new one when this is
    // called from the settings; the caller therefore has to keep the old number and pass it in.
    const int n = program.SwitchKeywords(oldLanguage, newLanguage, ok);
    ProjectModel& m = program.Model();
    m.changeFlags[cfProjekt] = kChangedByEditor;
    ShowNote(window.Ref(), std::to_string(n) + ApplyTranslateHook(" Pascal-Bezeichner ersetzt"));
    MarkAllListsChanged(m.listChanged);
    return n;
}

int ReplaceSystemIdentifiers(ValdoranProgram& program, TACW& window, int oldLanguage, int newLanguage) {
    // Does no check for clashes itself: the caller must have run CheckParamNameClash first, as
    // EditProjectSettings does. The project and its lists are marked as changed even when the
    // count is 0.
    const int n = program.SwitchSystemNames(oldLanguage, newLanguage);
    ProjectModel& m = program.Model();
    m.changeFlags[cfProjekt] = kChangedByEditor;
    ShowNote(window.Ref(), std::to_string(n) + " System-Bezeichner ersetzt");
    MarkAllListsChanged(m.listChanged);
    return n;
}

void EditProjectSettings(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    // Done before the dialog opens, so that it shows the defaults in place of zeros.
    FillTitleDefaults(m.param);
    // The dialog writes into the same record, so these three values could not be recovered
    // afterwards; the comparisons below decide by them what has to be done.
    const std::uint8_t pascalBefore = m.param.pascalBezeichnerSprache;
    const std::uint8_t systemBefore = m.param.systemBezeichnerSprache;
    const std::uint8_t translationBefore = m.param.onlineUebersetzung;
    if (ShowProjectSettings(window.Ref(), ProjektNotebookPage(), m.param)) {
        m.changeFlags[cfProjekt] = kChangedByEditor;
        // Runs after each accepted dialog in this mode, not just when the mode was switched on, so
        // that changed settings reach the file names. A slave derives them from the project's base
        // name, any other kind of program also from the parameters.
        if (m.param.masterSlaveAusfuehrung == kMasterSlaveRun) {
            TProjektFileNameTable& names = program.FileNames();
            const std::string& base = program.Session().base;
            if (MenuProgramKind() == kProgramSlave)
                SetProjektAuxFileNames(names, base);
            else
                SetMasterAuxFileNames(names, base, m.param);
            ShowMeldung("MasterStatusdatei:\r" + names[pfMasterStatus].str() + "\rSlaveStatusdatei:\r" +
                        names[pfSlaveStatus].str());
        }
        if (m.param.pascalBezeichnerSprache != pascalBefore)
            ReplacePascalIdentifiers(program, window, pascalBefore, m.param.pascalBezeichnerSprache);
        if (m.param.systemBezeichnerSprache != systemBefore) {
            int clashes = 0;
            std::string list;
            CheckParamNameClash(m, clashes, list);
            if (clashes > 0) {
                // The dialog has already stored the new language. With the old number put back,
                // the parameters again agree with the identifiers, which have not been replaced at
                // this point. A switch of the Pascal identifiers made above stays in force.
                m.param.systemBezeichnerSprache = systemBefore;
                TTextDlgParams params;
                params.width = 80;
                params.caption = "Projektsprache ";
                const std::string text = list + "\r" + "Änderung nicht möglich. Zuerst Bezeichner umbenennen!"_cp;
                params.maxLength = int(text.size());
                ShowTextWithFont(window.Ref(), params, text);
            } else {
                ReplaceSystemIdentifiers(program, window, systemBefore, m.param.systemBezeichnerSprache);
            }
        }
        if (m.param.onlineUebersetzung != translationBefore) {
            // A change of this option is taken back each time: here the user is just pointed to
            // the command that does the translation.
            m.param.onlineUebersetzung = translationBefore;
            ShowNote(window.Ref(), "Option Projekt übersetzen verwenden!"_cp);
        }
        // Comes last, once the language and the translation option have their final values.
        ApplyProjektSettings(m);
    }
    // Done after a cancelled dialog too.
    RebuildMenu(window);
    RepaintWindow(window);
}

void ApplyProgramSettings(ValdoranProgram& program, TACW& window, bool speechBefore) {
    TProgramData& d = program.Data();
    // The parameters already hold the new state, hence the old one comes in as an argument. The
    // message appears on a change alone, while the speech set-up and the change mark follow in any
    // case.
    const bool speech = d.param.speechOutputOn != 0;
    if (speech != speechBefore)
        ShowWindowMessage(window, speech ? "Sprachausgabe aktiv" : "Sprachausgabe nicht aktiv");
    // Message boxes read aloud or not, as the settings now say.
    initsprachausgabe(0, false, d.param);
    d.MarkParamChanged();
}

void EditProgramSettings(ValdoranProgram& program, TACW& window) {
    // Must be read before the dialog, which works on the program data itself.
    const bool speechBefore = program.Data().param.speechOutputOn != 0;
    bool taken = false;
    ShowProgramSettings(window.Ref(), program.Data(), taken);
    if (taken) ApplyProgramSettings(program, window, speechBefore);
    RepaintWindow(window);
}

void EditUserProgramSettings(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    // Opens the dialog for the user texts, while EditUserProgramTexts opens the one for the
    // options; go by the dialog, not by the method name, when looking for either.
    if (ShowUserTextsDlg(window.Ref(), m.param)) m.changeFlags[cfProjekt] = kChangedByEditor;
    RepaintWindow(window);
}

void EditUserProgramTexts(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    if (ShowUserModeOptionsDlg(window.Ref(), m.param)) {
        m.changeFlags[cfProjekt] = kChangedByEditor;
        // Applied before the menu is rebuilt, so that the rebuild already finds the new options in
        // force.
        ApplyAnwendermodusSettings(m.param);
        RebuildMenu(window);
    }
    RepaintWindow(window);
}

void EditAutoAuslesen(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    bool ok = false;
    ShowAutoAuslesenDlg(window.Ref(), m.param, ok);
    if (ok) {
        m.changeFlags[cfProjekt] = kChangedByEditor;
        const std::string& base = program.Session().base;
        // A project without a base name has no file to write to, so the change stays in the model
        // with its flag. If writing fails, the user is told, but the new settings are kept.
        if (!base.empty() && !WriteAsrFile(ProjektFileName(base, ".asr"), m.param))
            ShowFehlerMeldung("Datei nicht schreibbar " + ProjektFileName(base, ".asr"));
    }
    // Then the read-out's state, where its popup switches it on and off.
    QWidget* owner = window.ClientWidget() ? window.ClientWidget()->window() : nullptr;
    // Shown after a cancel as well. Its owner is the top-level window around the client area, or
    // none when the window has no client widget.
    ShowAutoReadoutWindow(owner);
}

TPrinterExtras& PrinterExtras() {
    static TPrinterExtras extras;
    return extras;
}

void ApplyPrinterLineSpacing() {
    // The setting has 16 bits, the printing variable 8: a spacing of 300 becomes 255, where the
    // bare cast would give 44.
    PrintLineSpacing = std::uint8_t(std::min<int>(PrinterExtras().lineSpacing, 255));
}

bool EditPrinterExtras(ValdoranProgram& program, TACW& window) {
    TPrinterExtras& extras = PrinterExtras();
    TDlgItemArray items;
    InitDlgItemTable(items);
    items[0].caption = "Druckerzusatzeinstellungen";
    const char* labels[] = {"Einrückung (Zeichen)", "Zeilenabstand (Pixel,0=Default)"};
    const std::uint16_t values[] = {extras.indentation, extras.lineSpacing};
    // Item 0 is the title, items 1 and 2 are the labels, 3 and 4 the inputs, in the order
    // indentation, line spacing. The same numbers are used when reading back below.
    for (int k = 0; k < 2; ++k) {
        TDlgItemRec& label = items[std::size_t(1 + k)];
        label.caption = Cp1252(labels[k]);
        label.cols = 30;
        TDlgItemRec& input = items[std::size_t(3 + k)];
        input.kind = dkNumberEdit;
        input.cols = 30;
        // In a number field stepvalue carries the number itself, both into the dialog and back
        // out.
        input.stepvalue = TReal6::From(values[k]);
        input.minvalue = TReal6::From(0);
        input.maxvalue = TReal6::From(kLargest16Bit);
    }
    if (!ShowStandardDlg(window.Ref(), kDruckerDialogId, true, 2, items)) return false;
    const auto word = [&items](int i) {
        // Rounds to the nearest whole number and then limits it, so that the cast cannot wrap:
        // 12.6 gives 13, 70000 gives 65535.
        return std::uint16_t(std::clamp<long>(std::lround(items[std::size_t(i)].stepvalue.ToExtended()),
                                              0, kLargest16Bit));
    };
    extras.indentation = word(3);
    extras.lineSpacing = word(4);
    // Must follow the two assignments, as it reads the stored extras.
    ApplyPrinterLineSpacing();
    program.Data().MarkParamChanged();
    return true;
}

int& PVarLinkDisplay() {
    static int choice = 0;
    return choice;
}

int ChoosePVarDisplay(TACW& window, int choice) {
    TChoiceTextArray texts{};
    TChoiceTextArray hints{};
    texts[0] = "Bei Verknüpfungen mit Prozessvariablen den Wert anzeigen"_cp;
    texts[1] = "Bei Verknüpfungen mit Prozessvariablen die Datensatznummer anzeigen"_cp;
    // A choice outside the two texts is moved to the nearer one, so 5 preselects the second.
    std::int16_t index = std::int16_t(std::clamp(choice, 0, 1));
    if (!AskChoiceRadio(window.Ref(), 0, 70, "PVAR-DSNR-Test wählen"_cp, "", 0, 1, texts, hints, index) ||
        index < 0)
        return choice;
    // On cancel the choice passed in comes back unchanged, so the caller can assign the result
    // without asking whether the dialog was accepted.
    return index;
}

int& RememberedCameraControlKind() {
    static int kind = 0;
    return kind;
}

bool AskCameraControlKind(ValdoranProgram& p, TACW& window) {
    // Without a joystick the kinds that need one are not offered.
    const int last = SettingsEnvironment().joystickAvailable ? 7 : 2;
    int& remembered = RememberedCameraControlKind();
    // The reference lowers the stored kind itself: a remembered 5 becomes 2 without a joystick and
    // stays 2 even if the dialog is then cancelled.
    if (remembered > last) remembered = last;
    TChoiceTextArray texts{};
    TChoiceTextArray hints{};
    for (int k = 0; k <= last; ++k) texts[std::size_t(k)] = std::string_view(CameraControlKindText(k));
    std::int16_t index = std::int16_t(std::clamp(remembered, 0, last));
    if (!AskChoiceCombo(window.Ref(), 20, 50, "Kamerasteuerung", "Art", 0, last, texts, hints, index) ||
        index < 0 || index > last)
        return false;
    // Goes through the reference into the stored kind, which the next call preselects. The kind is
    // then put into the current project's parameters, which makes the project changed.
    remembered = index;
    ApplyCameraControlKind(remembered, p.Model().param);
    p.Model().changeFlags[cfProjekt] = kChangedByEditor;
    return true;
}

void RegisterSettingsCommands(TCommandRegistry& r, ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    r.Register(TDispatcher::Child, kCmdKamerasteuerung,
               [p](TACW& window, TCommandCode) { AskCameraControlKind(*p, window); });
    r.Register(TDispatcher::Main, kCmdDruckerEinstellungen,
               [p](TACW& window, TCommandCode) { EditPrinterExtras(*p, window); });
    r.Register(TDispatcher::Child, kCmdPVarDsNrTest, [](TACW& window, TCommandCode) {
        // Can be assigned in any case, since a cancelled dialog returns the choice it was given.
        PVarLinkDisplay() = ChoosePVarDisplay(window, PVarLinkDisplay());
        RepaintWindow(window);
    });
    // One handler for two command codes, so both open the same dialog.
    const TCommandHandler userData = [p](TACW& window, TCommandCode) {
        EditUserProgramSettings(*p, window);
    };
    r.Register(TDispatcher::Main, kCmdAnwenderDaten, userData);
    r.Register(TDispatcher::Main, kCmdAnwenderParameter, userData);
    r.Register(TDispatcher::Main, kCmdAnwenderOptionen,
               [p](TACW& window, TCommandCode) { EditUserProgramTexts(*p, window); });
    r.Register(TDispatcher::Main, kCmdCompiler, [p](TACW& window, TCommandCode) {
        // The program parameters are marked as changed only when the dialog reports that it was
        // accepted.
        if (ShowCompilerDlg(window.Ref(), p->Data().param)) p->Data().MarkParamChanged();
    });
    r.Register(TDispatcher::Main, kCmdUeberwachteProjekte, [p](TACW& window, TCommandCode) {
        // The dialog gets the shared record itself; nothing is marked as changed in the program
        // data here.
        ShowWatchedProjectsDlg(window.Ref(), WatchedProjects(), p->Data().programFolder);
    });
    r.Register(TDispatcher::Child, kCmdAutoauslesen,
               [p](TACW& window, TCommandCode) { EditAutoAuslesen(*p, window); });
    r.Register(TDispatcher::Main, kCmdProjektEinstellungen,
               [p](TACW& window, TCommandCode) { EditProjectSettings(*p, window); });
    r.Register(TDispatcher::Main, kCmdSystemeinstellungen,
               [p](TACW& window, TCommandCode) { EditProgramSettings(*p, window); });
}

}  // namespace valdoran
