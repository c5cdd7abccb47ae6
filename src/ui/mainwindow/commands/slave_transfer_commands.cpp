/*
 * Takes a menu command through its questions, enters a view and hands the job to SlaveLinkControl,
 * whose callback later leaves the view or changes its menu. Nothing is passed to the views: on
 * each repaint their painters read the shared transfer, the progress counters and the current
 * read-out. The upload and the verify share one project transfer, which ChooseTransfer sets up
 * before a comparison, a verify or an upload may start. The name of a single file in Ui() decides
 * whether views 99 and 100 show that one file or their normal content, so it is set before the
 * view is entered and cleared when the job ends.
 */
#include "ui/mainwindow/commands/slave_transfer_commands.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>

#include "comm/protocol/line_protocol.h"
#include "comm/record/com_param_rec.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "comm/transfer/project_upload.h"
#include "foundation/drawing/text_screen.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/date_text.h"
#include "foundation/time/ticks.h"
#include "measure/install_measurement_files.h"
#include "project/program/program_state.h"
#include "measure/recording/storage_files.h"
#include "ui/framework/generic/choice_dialogs.h"
#include "ui/framework/generic/file_choice.h"
#include "ui/framework/generic/input_dialogs.h"
#include "ui/framework/views/view_painters.h"
#include "ui/mainwindow/commands/slave_link_ui.h"
#include "ui/mainwindow/commands/slave_readout.h"
#include "ui/mainwindow/views/view_stack.h"
#include "ui/mainwindow/windows/child_window.h"
#include "ui/mainwindow/windows/extra_windows.h"
#include "ui/mainwindow/windows/main_window.h"

namespace valdoran {

namespace {

// 708 and 765 start the same project upload. The numbers are the keys under which
// RegisterSlaveTransferCommands enters the handlers, so a changed value here cuts the menu entry
// off from its code.
constexpr TCommandCode kCmdUpload = 708, kCmdUpload2 = 765, kCmdVerify = 710, kCmdProfileUpload = 706,
                       kCmdDirectory = 848, kCmdDeleteFiles = 857, kCmdDeleteFile = 707, kCmdReadFile = 897,
                       kCmdReadProtokoll = 893, kCmdDeleteProtokoll = 894, kCmdProtokollView = 883,
                       kCmdCancel = 713;
// View 99 serves two jobs, the read-out of a measurement file and the download of a single file;
// view 102 serves both the comparison before an upload and the verify.
constexpr std::uint16_t kViewReadOut = 99, kViewUpload = 100, kViewCompare = 102, kViewSlaveFiles = 88,
                        kViewProtokollList = 524;
// 195 is the menu while a transfer runs. An upload or verify that has ended keeps its view open
// with the results and changes only the menu, to 171.
constexpr TMenuNumber kMenuTransfer = 195, kMenuAfter = 171, kMenuSlaveFiles = 200, kMenuProtokoll = 171;


// Answers and flags that outlive a single command. The two paths prefill the next question.
// directoryRead tells DateienLoeschen whether the mask in lastMaskPath has been listed since the
// last deletion. sendingName also switches view 99 to the single file display, not just view 100.
struct TTransferUi {
    std::string lastSlavePath;
    std::string lastMaskPath;
    bool directoryRead = false;
    std::string sendingName;  // view 100 without a file list (profile, single file)
};
TTransferUi& Ui() {
    static TTransferUi ui;
    return ui;
}

// Gives the top-level window around the client area, so that the text viewer belongs to the whole
// window and not to an inner widget. Without a client widget the result is null.
QWidget* OwnerOf(TACW& window) {
    QWidget* client = window.ClientWidget();
    return client ? client->window() : nullptr;
}

void Repaint(TACW& window) { RepaintWindow(window, true); }

// The transfer views follow the line while a transfer runs: the window is
// repainted every 300 ms until the line is free again.
void KeepRepainting(TACW* w) {
    (void)w;  // the transfers run in the main window
    // made anew with each application; the pointer clears when it goes
    static QPointer<QTimer> timer;
    // The application owns the timer and deletes it at its end. The QPointer is then null, and a
    // later application gets a new timer instead of a dangling pointer.
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(300);
        QObject::connect(timer, &QTimer::timeout, [] {
            // The main window is looked up at each tick, because it may be gone by then. The
            // repaint comes before the check of the line, so the tick that finds the line free
            // still paints the final state.
            if (TAW* main = MainWindow()) RepaintWindow(*main, true);
            if (!SlaveExchangeRunning() && timer) timer->stop();
        });
    }
    // Starting a QTimer that is already running begins its interval anew. Without this check,
    // calls less than 300 ms apart would keep putting off the next repaint.
    if (!timer->isActive()) timer->start();
}

// The program to upload: an ".EXE" or the exported program compiled on
// Linux, which has no extension.
bool AskProgramFile(TACW& w, const std::string& title, std::string& file) {
    // Repeats until a usable program is chosen or the dialog is cancelled. The name is cleared in
    // each round, so a refused file is not offered again.
    for (;;) {
        file.clear();
        if (!AskOpenFileName(w.Ref(), "Programm", title, "*.*", file) || file.empty()) return false;
        if (IsUploadProgramFile(file)) return true;
        ShowError(w.Ref(), "\"" + file + "\": Das Programm ist eine EXE-Datei oder das übersetzte "
                           "Programm ohne Endung"_cp);
    }
}

// Joins the slave folder and the program's bare name with exactly one backslash: "C:\PRJ" and
// "C:\PRJ\" lead to the same target. An empty path adds no backslash, so the target is then the
// bare name alone.
std::string SlaveTarget(const std::string& path, const std::string& program) {
    std::string dir = path;
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    return dir + GetFileNameBare(program);
}

// The second half of ProjektUpload, reached with or without a comparison. It counts what the
// current transfer still has to send and gives up before any question when that comes to zero
// bytes.
void AfterCompareUpload(TACW* w, ValdoranProgram* p) {
    TProjectTransfer& t = CurrentProjectTransfer();
    int files = 0;
    std::int64_t bytes = 0;
    CountUploadFiles(t, files, bytes);
    if (bytes == 0) {
        ShowMessageText("Keine Dateien zu übertragen!"_cp);
        return;
    }
    TChoiceTextArray texts{}, hints{};
    for (int k = 0; k < 3; ++k) texts[std::size_t(k)] = Cp1252(UploadKindName(k));
    std::int16_t kind = UploadKind();
    if (!AskChoiceRadio(w->Ref(), 10, 40, "Uploadart wählen"_cp, "Uploadart", 0, 2, texts, hints, kind)) return;
    // The kind is stored as soon as the choice is confirmed, so it is preselected next time even
    // if the upload itself is then declined. The clamp keeps it within the three kinds that the
    // dialog offers.
    UploadKind() = std::uint8_t(std::clamp<int>(kind, 0, 2));
    // A baud rate of 0 is raised to 1, so the duration estimate never has to work with a zero
    // rate. The pause goes into it in seconds: 500 ms becomes 0.5.
    const std::uint32_t baud = std::max<std::uint32_t>(CurrentComParam().BaudRate, 1);
    const std::string question = UploadDurationText(bytes, files, baud, UploadKind(),
                                                    SlaveLinkControl().uploadPauseMs / 1000.0) +
                                 ApplyTranslateHook(Cp1252(" Upload Durchführen?"));
    if (!AskYesNoOwner(w->Ref(), question)) return;
    (void)p;
    EnterView(*w, w, kViewUpload, kMenuTransfer, "UPLOAD");
    // The callback does not leave the view: the list with the result of each file stays readable
    // until the user closes it.
    SlaveLinkControl(*w).Upload([w] {
        SetWindowMenu(*w, kMenuAfter);
        Repaint(*w);
    });
}

// The program file, the slave path and the question of an upload or a
// verify; the transfer is set up for the chosen files.
bool ChooseTransfer(TACW& w, ValdoranProgram& p, const std::string& fileTitle, const std::string& pathCaption,
                    const std::string& questionHead, const std::string& questionMiddle) {
    std::string source;
    if (!AskProgramFile(w, fileTitle, source)) return false;
    std::string path;
    bool pathOk = false;
    // AskSlavePath has already told the user about a refused path, so a false pathOk needs no
    // further message here.
    AskSlavePath(w, pathCaption, path, pathOk);
    if (!pathOk) return false;
    const std::string target = SlaveTarget(path, source);
    if (!AskYesNoOwner(w.Ref(), questionHead + source + questionMiddle + target + "?")) return false;
    // The transfer keeps the base name and the extension apart, because the other project files
    // are built from the same base. A program without an extension keeps its name whole.
    // BeginTransfer comes after the last question, so a cancelled choice never reaches it.
    const std::string programExt = ProgramFileExtension(source);
    SlaveLinkControl(w).BeginTransfer(programExt.empty() ? source : StripFileExt(source), target,
                                      p.Model().param.profilZahl, programExt);
    return true;
}

void ProjektUpload(ValdoranProgram& program, TACW& window) {
    TACW* w = &window;
    ValdoranProgram* p = &program;
    // The check of the slave reports through a callback. The lambda therefore holds pointers to
    // the window and the program instead of the references, and both must still exist when it
    // runs.
    CheckSlaveCtlOnly([w, p](bool ok) {
        if (!ok || !ChooseTransfer(*w, *p, "Projekt-Upload", "Projekt-Upload", "Upload von ", " nach ")) return;
        if (AskYesNoOwner(w->Ref(), Cp1252("Nur geänderte Dateien senden?"))) {
            EnterView(*w, w, kViewCompare, kMenuTransfer, "Vergleichen");
            SlaveLinkControl(*w).Compare([w, p] {
                // The comparison view is left first, since AfterCompareUpload may end at a message
                // or a declined question and otherwise enters the upload view itself. A cancelled
                // comparison leads to no upload, because its states would be incomplete.
                LeaveView(*w);
                if (!SlaveLinkControl().Cancelled()) AfterCompareUpload(w, p);
            });
            return;
        }
        AfterCompareUpload(w, p);
    });
}

void VerifyProjektFiles(ValdoranProgram& program, TACW& window) {
    TACW* w = &window;
    ValdoranProgram* p = &program;
    CheckSlaveCtlOnly([w, p](bool ok) {
        if (!ok || !ChooseTransfer(*w, *p, "Projektdatei für Verify wählen"_cp, "Verify", "Vergleichen ", " mit "))
            return;
        EnterView(*w, w, kViewCompare, kMenuTransfer, "Vergleichen");
        // Uses the comparison view and its painter but never goes on to an upload. The view stays
        // open afterwards, as the states of the files are the result the user wants to read.
        SlaveLinkControl(*w).Verify([w] {
            SetWindowMenu(*w, kMenuAfter);
            Repaint(*w);
        });
    });
}

// ---- file operations

void SlaveDirectory(ValdoranProgram& program, TACW& window) {
    TACW* w = &window;
    // The folder is copied now and travels in the lambda, so the listing uses the folder of the
    // moment when the command was given.
    std::string folder = program.Session().programFolder;
    ValdoranProgram* p = &program;
    CheckSlaveCtlOnly([w, p, folder](bool ok) {
        if (!ok) return;
        std::string path;
        bool pathOk = false;
        AskSlavePathMask(*w, "Slave-Directory", path, pathOk);
        if (!pathOk) return;
        // Together with the mask this is the record that DateienLoeschen checks. Both are set here
        // and not in AskSlavePathMask, because that question also serves the deletion, which needs
        // the old mask for its comparison.
        Ui().directoryRead = true;
        Ui().lastMaskPath = path;
        SlaveLinkControl(*w).ReadDirectory(path, folder, [w, p](const std::vector<std::string>& lines) {
            // the lines of the list view (the message list the view shows)
            CheckResultList& list = p->Model().checkResults;
            // The list view shows the model's check results, so whatever an earlier check left
            // there is dropped before the slave's lines go in.
            list.Clear();
            for (const std::string& l : lines) list.AddPlainResultLine(l);
            EnterListView(*w, kViewSlaveFiles, "Slave-Dateien " + GetDateTimeNowStr(), int(lines.size()), 1,
                          kMenuSlaveFiles);
        });
    });
}

void DateienLoeschen(TACW& window) {
    TACW* w = &window;
    CheckSlaveCtlOnly([w](bool ok) {
        if (!ok) return;
        std::string path;
        bool pathOk = false;
        AskSlavePathMask(*w, Cp1252("Dateien löschen"), path, pathOk);
        if (!pathOk) return;
        // A listing counts only for the mask it was read with. After reading "C:\A\*.TXT",
        // deleting "C:\B\*.TXT" brings the hint. The hint is advice: the question about deleting
        // follows in either case.
        if (path != Ui().lastMaskPath) Ui().directoryRead = false;
        if (!Ui().directoryRead)
            ShowMessageText(Cp1252("Sie sollten zuerst die zu löschende Dateien durch Auslesen des Verzeichnisses ansehen!"));
        if (!AskYesNoOwner(w->Ref(), Cp1252("Dateien wirklich jetzt löschen:") + path)) return;
        // Once files are deleted the listing no longer matches the slave, so the next deletion
        // brings the hint again.
        SlaveLinkControl(*w).DeleteFiles(path, [] { Ui().directoryRead = false; });
    });
}

void SlaveDeleteFile(TACW& window) {
    TACW* w = &window;
    CheckSlaveCtlOnly([w](bool ok) {
        if (!ok) return;
        std::string path;
        bool pathOk = false;
        AskSlaveFilePath(*w, Cp1252("Löschen"), path, pathOk);
        if (!pathOk) return;
        // The path comes back from AskSlaveFilePath without its extension and is handed on in that
        // form.
        SlaveLinkControl(*w).DeleteFile(path);
    });
}

void ShowTextFile(TACW& window, const std::string& caption, const std::string& file) {
    ShowTextViewer(OwnerOf(window), caption, zkTextViewer, false, ExtraWindows().textViewer, file, false);
}

void ReadFileCommand(TACW& window) {
    std::string path;
    if (!AskTextInput(window.Ref(), "Slave-Dateipfad eingeben", "Dateipfad", 1, 80, path)) return;
    TACW* w = &window;
    ReadSlaveFile(window, path, [w](bool ok, const std::string& local) {
        // The extension of the local name decides, not that of the slave's file: "LOG.DAT" saved
        // as "LOG.TXT" opens in the viewer. Upper case makes "txt" count as well.
        if (ok && UpperCaseStr(GetFileExt(local)) == "TXT") ShowTextFile(*w, local, local);
    });
}

void ReadProtokoll(TACW& window) {
    // The slave is asked for one of two protocol files, depending on whether SlaveLoaded() reports
    // 1. The name goes out without a folder.
    const std::string file = SlaveLoaded() == 1 ? "PRJPROTO.TXT" : "CTLPROTO.TXT";
    TACW* w = &window;
    ReadSlaveFile(window, file, [w](bool ok, const std::string& local) {
        if (ok) ShowTextFile(*w, "Slave-Protokoll", local);
    });
}

void DeleteProtokoll() {
    if (!AskYesNo("Slaveprotokoll löschen?"_cp)) return;
    SlaveLinkControl().DeleteProtokoll();
}

// ---- profile upload

// Profile n's file in the upload view by the echo handshake; the box and
// the history line tell the outcome.
void UploadProfil(ValdoranProgram& program, TACW& window, int n) {
    // The profile files follow the fixed project files in the numbering, so profile 1 has the
    // position kProjectFixedFiles + 1.
    const std::string file = GetProjectFileName(kProjectFixedFiles + n, program.Session().base);
    TACW* w = &window;
    Ui().sendingName = file;
    EnterView(window, &window, kViewUpload, kMenuTransfer, "UPLOAD");
    SlaveLinkControl(window).UploadProfil(n, file, [w](bool) {
        // If the name stayed set, the next project upload would show this single file in view 100
        // instead of its file list.
        Ui().sendingName.clear();
        LeaveView(*w);
    });
}

void ProfildatenUpload(ValdoranProgram& program, TACW& window) {
    ProjectModel& m = program.Model();
    const int profiles = m.param.profilZahl;
    if (profiles <= 0) {
        ShowMessageText("Keine Profile vorhanden");
        return;
    }
    // Uploading a profile is refused while the slave is active. The cheap local test for profiles
    // comes before it, and the number is asked only when nothing stands against the upload.
    if (SlaveActive() == 1) {
        ShowMessageText(Cp1252("Während der Projektausführung nicht möglich. Projekt beenden!"));
        return;
    }
    if (!CheckSlaveProjekt()) return;
    std::int32_t n = 1;
    if (!AskLongint(window.Ref(), "Profilnr. eingeben", "Profil:", 1, profiles, n)) return;
    UploadProfil(program, window, int(n));
}

// 713 also asks a running action to stop, as before the transfers.
void CancelTransfer() {
    ActionAbortRequested = true;
    SlaveLinkControl().Cancel();
}

// ---- views

void DrawProjectHeads(const TProjectTransfer& t) {
    // Takes rows 1 and 2, so the screens that call it continue from row 3.
    WriteTextAt(2, 1, "Masterprojekt:" + t.sourceBase);
    WriteTextAt(2, 2, "Slaveprojekt: " + t.targetBase);
}

}  // namespace

void KeepTransferViewPainted(TACW& window) { KeepRepainting(&window); }

// A reference into the link control: a value written through it is the pause that
// AfterCompareUpload uses for its estimate.
int& UploadPauseMs() { return SlaveLinkControl().uploadPauseMs; }

TProjectTransfer& CurrentProjectTransfer() { return SlaveLinkControl().Transfer(); }

void DrawProjectCompare() {
    const TProjectTransfer& t = CurrentProjectTransfer();
    DrawProjectHeads(t);
    // The row moves on only with a line that is written, so skipped positions leave no gaps. While
    // position 4 is being checked, positions 1 to 3 stand in rows 3 to 5 and position 4 in row 6;
    // later ones appear only if they already have a state. With current at 0 every position is
    // listed, unchecked ones included.
    int row = 3;
    for (int p = 1; p <= t.Positions(); ++p) {
        const std::string name = t.TargetFile(p);
        const std::uint8_t s = t.states[std::size_t(p)];
        if (p == t.current)
            WriteTextAt(2, row++, name + Cp1252(": WIRD GEPRÜFT"));
        else if (s != fsUnchecked || t.current == 0 || p < t.current)
            WriteTextAt(2, row++, name + ": " + GetCompareResultText(s));
    }
}

void DrawUploadProgress(int count, bool allDone, double progress, const std::string& base) {
    TProjectTransfer& t = CurrentProjectTransfer();
    DrawProjectHeads(t);
    WriteTextAt(2, 3, "CTS_Wartezahl: " + std::to_string(CurrentComParam().ctsWaitCount));
    int row = 4;
    for (int j = 1; j <= count; ++j) {
        // Positions whose mark lies above umSent take no part in the list. Like those not yet
        // sent, they use up no row.
        if (t.marks[std::size_t(j)] > umSent) continue;
        // Once all is done, the current position too is shown with its outcome instead of a
        // running percentage.
        if (j != t.current || allDone) {
            if (t.sendStates[std::size_t(j)] == 0) continue;
            WriteTextAt(2, row++, GetProjectFileLine(j, base, t.programExt) + " " +
                                      GetSendStateText(t.sendStates[std::size_t(j)] == 1 ? 1 : 0));
        } else {
            // The elapsed time is brought up to date by painting, so it stands still once the
            // position is no longer the current one. Percent and seconds are cut, not rounded:
            // 99.9 gives 99 and 2400 ms give 2 s.
            t.elapsedMs[std::size_t(j)] = GetTicks() - t.startTicks[std::size_t(j)];
            WriteTextAt(2, row++, "Sendet: " + GetProjectFileLine(j, base, t.programExt) + " " +
                                      std::to_string(int(progress)) + "% " +
                                      std::to_string(t.elapsedMs[std::size_t(j)] / 1000) + " s");
        }
    }
}

TSlaveDataCounters& SlaveDataCounters() {
    static TSlaveDataCounters c;
    return c;
}

void DrawSlaveDataCounters(int row) {
    WriteTextAt(2, row, "Datennr:  " + std::to_string(SlaveDataCounters().dataNumber));
    WriteTextAt(2, row + 1, "Datenfehler:" + std::to_string(SlaveDataCounters().dataErrors));
}

void DrawFileSendProgress(const std::string& name, std::uint32_t done, std::uint32_t total) {
    WriteTextAt(2, 2, "Sendet Datei:" + name);
    WriteTextAt(2, 3, "Gesendet:");
    WriteTextAt(20, 3, std::to_string(done) + "/" + std::to_string(total));
}

void DrawSlaveReadOut(const std::string& name) {
    // The line's worker writes these counters while the painter runs, hence the atomic loads. The
    // three values are read one after the other and may belong to slightly different moments.
    const TReadOutProgress& r = ReadOutProgress();
    WriteTextAt(2, 3, "Liest Messdatei:" + name);
    WriteTextAt(2, 4, "Gelesen:");
    WriteTextAt(20, 4, std::to_string(r.recordsRead.load()));
    WriteTextAt(2, 5, "Datensatz:");
    WriteTextAt(20, 5, std::to_string(r.nextIndex.load()) + "/" + std::to_string(r.slaveCount.load()));
}

void AskSlavePath(TACW& window, const std::string& caption, std::string& path, bool& ok) {
    ok = false;
    path = Ui().lastSlavePath;
    if (!AskTextInput(window.Ref(), caption, caption + ": Den Pfad auf dem Slave-Rechner eingeben(ohne Dateiname!!!)",
                      0, 255, path))
        return;
    TrimStr(path);
    // A refused path ends the question after one message, and only an accepted one is remembered
    // for the next time. After a refusal path still holds the entered text, so callers must go by
    // ok.
    if (const std::string fault = CheckSlavePathText(path); !fault.empty()) {
        ShowMessageText(fault);
        return;
    }
    Ui().lastSlavePath = path;
    ok = true;
}

void AskSlaveFilePath(TACW& window, const std::string& caption, std::string& path, bool& ok) {
    ok = false;
    if (!AskTextInput(window.Ref(), caption, caption + ": Den Pfad auf dem Slave-Rechner eingeben(ohne Suffix)", 0, 255,
                      path))
        return;
    TrimStr(path);
    // The extension is cut before the check, so the check and the caller see the same text:
    // "C:\A\B.DAT" becomes "C:\A\B".
    path = StripFileExt(path);
    if (const std::string fault = CheckSlaveFilePathText(path); !fault.empty()) {
        ShowMessageText(fault);
        return;
    }
    ok = true;
}

void AskSlavePathMask(TACW& window, const std::string& caption, std::string& path, bool& ok) {
    ok = false;
    path = Ui().lastMaskPath;
    // Unlike the other two path questions this one repeats, with the refused text still in the
    // field for correction. Only a cancel leaves with ok false.
    for (;;) {
        if (!AskTextInput(window.Ref(), caption, caption + ": Absoluten Pfad + Maske eingeben", 0, 255, path)) return;
        TrimStr(path);
        const std::string fault = CheckSlavePathMaskText(path);
        if (fault.empty()) break;
        ShowMessageText(fault);
    }
    ok = true;
}

void ReadSlaveFile(TACW& window, const std::string& slavePath,
                   std::function<void(bool ok, const std::string& local)> done) {
    // The slave's file name is the suggestion for the local one. If the save dialog is cancelled
    // nothing is started and done is never called, so callers must not rely on it for tidying up.
    std::string local = GetFileName(slavePath);
    if (!AskSaveFileName(window.Ref(), "Datei", "Datei speichern unter", "", local) || local.empty()) return;
    // Clears a stop request that an earlier transfer may have left, before the new download
    // begins.
    LineAbortRequest() = false;
    TACW* w = &window;
    Ui().sendingName = slavePath;
    EnterView(window, &window, kViewReadOut, kMenuTransfer, "Download");
    SlaveLinkControl(window).Download(
        slavePath, local,
        [w] {
            Ui().sendingName.clear();
            LeaveView(*w);
        },
        [local, done](bool ok) { done(ok, local); });
}

void RegisterSlaveTransferCommands(TCommandRegistry& r, ValdoranProgram& program) {
    // The handlers keep this pointer, so the program must live as long as the registry can call
    // them.
    ValdoranProgram* p = &program;
    const auto main = TDispatcher::Main;
    r.Register(main, kCmdUpload, [p](TACW& w, TCommandCode) { ProjektUpload(*p, w); });
    r.Register(main, kCmdUpload2, [p](TACW& w, TCommandCode) { ProjektUpload(*p, w); });
    r.Register(main, kCmdVerify, [p](TACW& w, TCommandCode) { VerifyProjektFiles(*p, w); });
    r.Register(main, kCmdProfileUpload, [p](TACW& w, TCommandCode) { ProfildatenUpload(*p, w); });
    r.Register(main, kCmdDirectory, [p](TACW& w, TCommandCode) { SlaveDirectory(*p, w); });
    r.Register(main, kCmdDeleteFiles, [](TACW& w, TCommandCode) { DateienLoeschen(w); });
    r.Register(main, kCmdDeleteFile, [](TACW& w, TCommandCode) { SlaveDeleteFile(w); });
    r.Register(main, kCmdReadFile, [](TACW& w, TCommandCode) { ReadFileCommand(w); });
    r.Register(main, kCmdReadProtokoll, [](TACW& w, TCommandCode) { ReadProtokoll(w); });
    r.Register(main, kCmdDeleteProtokoll, [](TACW&, TCommandCode) { DeleteProtokoll(); });
    r.Register(main, kCmdProtokollView, [](TACW& w, TCommandCode) {
        EnterView(w, &w, kViewProtokollList, kMenuProtokoll, "Protokoll");
    });
    // The cancel is entered for both dispatchers, so it is found whether the command comes from a
    // child window or the main window.
    r.Register(TDispatcher::Child, kCmdCancel, [](TACW&, TCommandCode) { CancelTransfer(); });
    r.Register(main, kCmdCancel, [](TACW&, TCommandCode) { CancelTransfer(); });
}

void RegisterSlaveTransferViews(ValdoranProgram& program) {
    ValdoranProgram* p = &program;
    RegisterViewPainter(kViewCompare, [](const TViewTarget&, const TRect&) { DrawProjectCompare(); });
    RegisterViewPainter(kViewUpload, [](const TViewTarget&, const TRect&) {
        if (!Ui().sendingName.empty()) {
            const TTransferProgress& pr = TransferProgress();
            DrawFileSendProgress(Ui().sendingName, pr.done, pr.total);
            return;
        }
        const TProjectTransfer& t = CurrentProjectTransfer();
        const TTransferProgress& pr = TransferProgress();
        // The share of the current file, as 512 of 2048 bytes gives 25. No current position or an
        // empty file gives 0 instead of a division by zero, and the cap below keeps the display at
        // 100 if more bytes are counted than the file has.
        const double progress = t.current > 0 && t.sizes[std::size_t(t.current)] > 0
                                    ? 100.0 * double(pr.done) / double(t.sizes[std::size_t(t.current)])
                                    : 0.0;
        DrawUploadProgress(t.Positions(), t.allDone, std::min(progress, 100.0), t.sourceBase);
    });
    RegisterViewPainter(kViewReadOut, [p](const TViewTarget&, const TRect&) {
        if (!Ui().sendingName.empty()) {
            const TTransferProgress& pr = TransferProgress();
            DrawFileSendProgress(Ui().sendingName, pr.done, pr.total);
            return;
        }
        const TSlaveReadOut& r = CurrentSlaveReadOut();
        const ProjectModel& m = p->Model();
        std::string name;
        // Storage processes count from 1. The 0 of a fresh read-out, or a number beyond the
        // model's list, leaves the name empty instead of reading past the list.
        if (r.storageProcess >= 1 && std::size_t(r.storageProcess) <= m.speicherprozesse.Count())
            name = m.speicherprozesse[std::size_t(r.storageProcess)].name.str();
        DrawSlaveReadOut(name);
    });
}

}  // namespace valdoran
