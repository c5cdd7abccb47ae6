/*
 * Carries out the master's work with a slave over one line: uploads and comparisons of a project,
 * file and directory access, connecting and hanging up, and the slave's start and stop commands.
 * Most operations hand Exchange a line part, which works on copies and leaves its results in
 * shared boxes, and an end that reads the boxes and touches the UI and the history. Uploads and
 * comparisons are chains: the end of one position starts the next, with transfer_ and userAbort_
 * as shared state. When an exchange is refused its end does not run, so a caller that owes a
 * continuation must call it itself.
 */
#include "comm/slave/slave_link_controller.h"

#include <memory>
#include <utility>

#include "comm/log/com_log.h"
#include "comm/modem/modem_dialogue.h"
#include "comm/port/com_worker.h"
#include "comm/port/serial_port.h"
#include "comm/protocol/line_protocol.h"
#include "comm/slave/slave_connection.h"
#include "comm/slave/slave_control.h"
#include "comm/slave/slave_exchange.h"
#include "comm/slave/slave_operations.h"
#include "comm/slave/slave_protocol.h"
#include "comm/transfer/project_upload.h"
#include "engine/language/project_editing.h"
#include "foundation/files/files.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "foundation/time/ticks.h"
#include "project/link/slave_link.h"

namespace valdoran {

namespace {

// The answer belongs to the record passed in. Callers mostly pass the master's settings; the line
// part of OpenConnection asks the current record instead, after the connect.
bool IsModem(const TComParamRec& rec) { return rec.modem.modembenutzen == lkModem; }

// Positions count from 1, so index 0 of the marks is not looked at. Only umToSend counts: a
// position set to umSkipped does not bring up the question for another round, while a failed one
// keeps umToSend and does.
bool SomeUnsent(const TProjectTransfer& t) {
    for (int p = 1; p <= t.Positions(); ++p)
        if (t.marks[std::size_t(p)] == umToSend) return true;
    return false;
}

}  // namespace

// Reduces the link state to a yes or no, so states 1 and 2 both publish true. The published flag
// is a snapshot and goes stale, which is why the ends of exchanges that may change the link call
// this again.
void PublishSlaveLinkState() { HeadlessLink().slaveLinkActive = SlaveLinkState() != 0; }

// Adds the progress to RunSlaveExchange and passes its answer on. On false neither `line` nor
// `done` runs, and the only trace is the status text.
bool TSlaveLinkController::Exchange(const std::string& title, bool progress, std::function<void()> line,
                                    std::function<void()> done) {
    // The progress comes up only for an exchange that will start.
    const bool show = progress && !SlaveExchangeRunning();
    // This cancel raises only the line's abort request, not userAbort_. An upload learns of it
    // later through the result code ceAbort and stops its chain then.
    if (show) ui_->ShowProgress(title, [] { LineAbortRequest() = true; });
    // The `false` leaves the progress to the ui_ calls here instead of asking the exchange for one
    // as well. The progress is hidden before `done`, because `done` may show a message or start an
    // exchange with a progress of its own.
    const bool started = RunSlaveExchange({title, false}, std::move(line), [this, show, done = std::move(done)] {
        if (show) ui_->HideProgress();
        if (done) done();
    });
    // The start can be refused although the check above found the line free; the progress must
    // come down here then, as the end that hides it will not run.
    if (!started && show) ui_->HideProgress();
    return started;
}

// Lets a flow with questions refuse before it asks the user anything. True reserves nothing: the
// line can be taken while a question is open, so the later Exchange still has to be checked for a
// refusal.
bool TSlaveLinkController::LineFree(const std::string& title) {
    if (!SlaveExchangeRunning()) return true;
    SetMainStatusText(0, 0, title + ": die Leitung ist belegt");
    return false;
}

// ---- the transfer

void TSlaveLinkController::Cancel() {
    // Two flags for two places: userAbort_ stops the chain between positions, the abort request
    // ends the waits of the exchange that is running now.
    userAbort_ = true;
    LineAbortRequest() = true;
}

// Must come before a Compare or Upload of a new project: it replaces the whole transfer record, so
// no marks, sizes or counters of the last one remain. It also clears userAbort_, which Compare
// leaves alone; after a cancel, further comparisons end at once until this or Upload clears it.
void TSlaveLinkController::BeginTransfer(const std::string& sourceBase, const std::string& targetBase, int profiles,
                                         const std::string& programExt) {
    transfer_ = TProjectTransfer{};
    transfer_.programExt = programExt;
    transfer_.sourceBase = sourceBase;
    transfer_.targetBase = targetBase;
    transfer_.profiles = profiles;
    transfer_.ResetForUpload();
    userAbort_ = false;
}

void TSlaveLinkController::Compare(std::function<void()> done) { CompareFrom(1, std::move(done)); }

// Checks one position per exchange and calls itself from the end with the next one. The line is
// therefore released between positions, and a cancel takes effect there at the latest.
void TSlaveLinkController::CompareFrom(int position, std::function<void()> done) {
    TProjectTransfer& t = transfer_;
    // Steps over positions that already have a verdict, meaning a state other than fsUnchecked and
    // below fsComError. With position 1 decided, 2 at fsComError and 3 unchecked, the loop stops
    // at 2. A repeated run thus goes back only to what is still open.
    while (position <= t.Positions() && t.states[std::size_t(position)] != fsUnchecked &&
           t.states[std::size_t(position)] < fsComError)
        ++position;
    // Reached at the end of the list and after a cancel alike, so `done` does not tell which it
    // was. `current` at 0 means that no position is being worked on.
    if (position > t.Positions() || userAbort_) {
        t.current = 0;
        ui_->Changed();
        done();
        return;
    }
    t.current = position;
    ui_->Changed();
    // The line part and the end are separate functions on different threads, so the results live
    // in shared boxes that both hold. The end reads them only once the line part is over, which is
    // why they need no lock.
    auto code = std::make_shared<TComError>(ceOk);
    auto result = std::make_shared<int>(0);
    const TProjectTransfer copy = t;  // the line part reads its own copy
    const bool started = Exchange(
        "Vergleichen", false, [copy, position, code, result] { *result = CheckProjectPosition(copy, position, *code); },
        [this, position, code, result, done] {
            ApplyCheckResult(transfer_, position, *code, *result);
            ui_->Changed();
            CompareFrom(position + 1, done);
        });
    // A refused exchange breaks off the whole comparison, not just this position; the later ones
    // stay as they are.
    if (!started) {
        t.current = 0;
        done();
    }
}

// Runs a comparison, shows its summary and repeats the whole on request. `done` is passed along
// through the repeats and runs once, after the last of them.
void TSlaveLinkController::Verify(std::function<void()> done) {
    Compare([this, done] {
        TProjectTransfer& t = transfer_;
        ui_->ShowMessage(VerifySummaryText(t.differences, t.comErrors));
        // Only communication errors lead to the question, since a difference is a result that
        // asking the slave again would not settle. After a cancel there is no question either.
        if (t.comErrors == 0 || userAbort_) return done();
        ui_->Ask("Verify wiederholen?", [this, done](bool again) {
            if (!again) return done();
            transfer_.comErrors = transfer_.differences = 0;
            Verify(done);
        });
    });
}

// Clears the results and the cancel of an earlier run but leaves the marks alone, because they
// choose what is sent. Positions not at umToSend stay out of this upload.
void TSlaveLinkController::Upload(std::function<void()> done) {
    TProjectTransfer& t = transfer_;
    t.sendStates.fill(0);
    t.elapsedMs.fill(0);
    t.allDone = false;
    userAbort_ = false;
    UploadRound(std::move(done));
}

// One round over the marked positions; another one while some did not
// arrive and the user wants it.
void TSlaveLinkController::UploadRound(std::function<void()> done) {
    // Positions that arrived are at umSent by the end of the round, so the next round picks up
    // just those still at umToSend. With 1 and 3 sent and 2 failed, it sends only 2.
    UploadFrom(1, [this, done] {
        const auto finish = [this, done] {
            ui_->ShowMessage("Upload beendet");
            done();
        };
        // A cancelled upload also ends through `finish`, so its closing message appears then too,
        // but the question about another round does not.
        if (userAbort_ || !SomeUnsent(transfer_)) return finish();
        ui_->Ask(Cp1252("Nicht korrekt übertragene Dateien erneut übertragen?"), [this, done, finish](bool again) {
            if (!again) return finish();
            // The round just finished has set allDone; it must be lowered again before more files
            // go out.
            transfer_.allDone = false;
            UploadRound(done);
        });
    });
}

// The position (the first one from `position` on whose mark is 0) sent in
// the current kind; the next follows after the pause.
void TSlaveLinkController::UploadFrom(int position, std::function<void()> done) {
    TProjectTransfer& t = transfer_;
    while (position <= t.Positions() && t.marks[std::size_t(position)] != umToSend) ++position;
    // allDone says that the round is over, not that the files arrived: it is set after a cancel as
    // well.
    if (position > t.Positions() || userAbort_) {
        t.current = 0;
        t.allDone = true;
        ui_->Changed();
        done();
        return;
    }
    const std::string source = t.SourceFile(position);
    const std::int64_t size = GetFileSizeBytes(source);
    // Without a positive size there is nothing to send. umSkipped takes the position out of
    // SomeUnsent, so it cannot cause endless questions about another round. The next position
    // follows directly, without pause, since the line was not used.
    if (size <= 0) {
        t.marks[std::size_t(position)] = umSkipped;
        UploadFrom(position + 1, std::move(done));
        return;
    }
    const std::string target = t.TargetFile(position);
    // Position, size and start tick are set before Changed, so that a view drawn from it finds the
    // figures of the file now starting.
    t.current = position;
    t.sizes[std::size_t(position)] = size;
    t.startTicks[std::size_t(position)] = GetTicks();
    ui_->Changed();
    auto result = std::make_shared<TUploadResult>();
    auto message = std::make_shared<std::string>();
    // Read once on the loop and captured, so that the sending and the measured figures below refer
    // to the same kind even if the setting changes meanwhile.
    const int kind = UploadKind();
    // A request left over from an earlier cancel would stop this file's waits. A Cancel during the
    // pause is not lost by this, because it also sets userAbort_, checked above.
    LineAbortRequest() = false;
    const bool started = Exchange(
        "Upload", true,
        [kind, source, target, result, message] { UploadFileOnLine(kind, target, source, *result, *message); },
        [this, position, source, target, result, message, size, kind, done] {
            TProjectTransfer& t = transfer_;
            // Seconds become whole milliseconds, 3 giving 3000; the cast cuts off a fraction.
            t.elapsedMs[std::size_t(position)] = std::uint32_t(result->seconds * 1000);
            // the history records what really happened
            AppendSlaveFileHistory("Upload:", source, SlaveTargetName(), result->code);
            // A file that arrived gets the mark umSent, which keeps it out of later rounds. Its
            // size and time enter the measured figures only when a time above zero was taken, as
            // no rate follows from zero.
            if (result->code == ceOk) {
                t.marks[std::size_t(position)] = umSent;
                t.sendStates[std::size_t(position)] = 1;
                if (result->seconds > 0) MeasuredUploadFigures(kind).Add(size, result->seconds);
                UploadEnded(position, done);
                return;
            }
            // The send state is 0 for not tried, 1 for arrived and 2 for failed. The mark is left
            // at umToSend, and that is what makes UploadRound offer to send the file again.
            t.sendStates[std::size_t(position)] = 2;
            // A cancel in the progress arrives here as ceAbort. Turning it into userAbort_ is what
            // stops the files that would follow.
            if (result->code == ceAbort) userAbort_ = true;
            // Both ways out of a failure end here. The UploadEnded inside keeps the chain going,
            // so `report` has to run exactly once per failed file; without it the upload would
            // hang with no `done`.
            const auto report = [this, position, source, target, result, message, done] {
                std::string text = UploadErrorText(target, source, result->code);
                if (!message->empty()) text += "\n" + *message;
                ui_->ShowNote("Uploadfehler", text);
                UploadEnded(position, done);
            };
            const std::string question = UploadContinueQuestion(*result);
            // No question after a cancel, or when the result offers none; the error is then shown
            // and the chain carries on or stops by userAbort_.
            if (userAbort_ || question.empty()) return report();
            ui_->Ask(question, [this, report](bool goOn) {
                // A "no" still shows the error. The stop comes afterwards, when UploadFrom sees
                // userAbort_ and closes the round.
                if (!goOn) userAbort_ = true;
                report();
            });
        });
    // A refusal ends the round here. UploadRound then finds this position still marked and asks
    // whether to send again.
    if (!started) {
        t.current = 0;
        done();
    }
}

void TSlaveLinkController::UploadEnded(int position, std::function<void()> done) {
    ui_->Changed();
    // The next file starts from a timer on the loop and not from inside the end of the last one.
    // After a cancel the delay is 0, so the round closes without the pause.
    ui_->After(userAbort_ ? 0 : uploadPauseMs,
               [this, position, done = std::move(done)] { UploadFrom(position + 1, done); });
}

// `done` tells whether the exchange ran, not whether the profile arrived: it gets true even when
// the slave did not accept the file, and false only on a refused start.
void TSlaveLinkController::UploadProfil(int n, const std::string& file, std::function<void(bool started)> done) {
    auto code = std::make_shared<TComError>(ceOk);
    auto accepted = std::make_shared<bool>(false);
    const bool started = Exchange(
        "ProfilUpload", true, [n, file, code, accepted] { UploadProfilOnLine(n, file, *code, *accepted); },
        [this, file, code, accepted, done] {
            if (done) done(true);
            // Two results are kept apart. Without acceptance the upload counts as failed and its
            // code is shown; with acceptance it counts as finished, and a code other than ceOk is
            // merely added to the text.
            if (!*accepted) {
                ui_->ShowMessage(ApplyTranslateHook("Fehler Profil ") + file + ":" + std::to_string(*code));
                AppendSlaveHistory("ProfilUpload " + file, *code);
                return;
            }
            std::string text = ApplyTranslateHook("ProfilUpload beendet");
            if (*code != ceOk) text += ApplyTranslateHook(" Fehlercode:") + std::to_string(*code);
            ui_->ShowMessage(text);
            AppendSlaveHistory(text, *code);
        });
    if (started) ui_->Changed();
    else if (done) done(false);
}

// ---- files on the slave

void TSlaveLinkController::Download(const std::string& slavePath, const std::string& local,
                                    std::function<void()> leave, std::function<void(bool ok)> done) {
    auto code = std::make_shared<TComError>(ceOk);
    // `leave` runs in either case, at the end or at once when the start is refused, so the caller
    // can rely on it to undo its waiting state. `done` follows only an exchange that ran, and
    // carries its success.
    const bool started = Exchange(
        "Download", true, [local, slavePath, code] { DownloadSlaveFile(local, slavePath, *code); },
        [this, slavePath, code, leave, done] {
            if (leave) leave();
            AppendSlaveHistory("Datei " + slavePath + " auslesen", *code);
            if (*code != ceOk)
                ui_->ShowMessage("Slave-Datei lesen: " + slavePath + " " + ComErrorText(*code));
            else
                ui_->ShowMessage("Slave-Datei gelesen " + slavePath);
            if (done) done(*code == ceOk);
        });
    if (started) ui_->Changed();
    else if (leave) leave();
}

void TSlaveLinkController::ReadDirectory(const std::string& pathAndMask, const std::string& folder,
                                         std::function<void(const std::vector<std::string>& lines)> done) {
    // One shared block for all results of the read. `count` and `lines` are separate figures, so
    // that the end can compare them.
    struct TDir {
        int count = 0, lines = 0;
        std::vector<std::string> text;
        TComError code = ceOk;
    };
    auto d = std::make_shared<TDir>();
    // The answer of Exchange is not used: on a refusal the status text is all the user sees, and
    // `done` does not run.
    Exchange("Slave-Directory", false,
             [d, pathAndMask, folder] { ReadSlaveDirectory(pathAndMask, d->count, d->lines, d->text, d->code, folder); },
             [this, d, done] {
                 if (d->code != ceOk) return ui_->ShowMessage("Slave-Directory" + ComErrorText(d->code));
                 // Unequal figures are reported but do not stop the listing: with 12 and 10 the
                 // message shows both, and the lines that came in still go to `done`. A read error
                 // or a directory without lines ends with a message and no `done`.
                 if (d->count != d->lines)
                     ui_->ShowMessage("Slave-Directory Fehler:" + std::to_string(d->count) + " " +
                                      std::to_string(d->lines));
                 if (d->lines == 0) return ui_->ShowMessage(Cp1252("Slave-DirectoryKeine Einträge"));
                 if (done) done(d->text);
             });
}

void TSlaveLinkController::DeleteFiles(const std::string& pathAndMask, std::function<void()> done) {
    auto code = std::make_shared<TComError>(ceOk);
    Exchange(Cp1252("Dateien löschen"), false, [pathAndMask, code] { DeleteSlaveFiles(pathAndMask, *code); },
             [this, code, done] {
                 // `done` runs before the error message and whatever the code, so it must not be
                 // taken as proof that files were deleted.
                 if (done) done();
                 if (*code != ceOk) ui_->ShowMessage(Cp1252("Dateien Löschen:") + ComErrorText(*code));
             });
}

// Success and failure both go through the slave history call, without a message of this class. The
// code is read in the end, after the line part has filled it.
void TSlaveLinkController::DeleteFile(const std::string& path) {
    auto code = std::make_shared<TComError>(ceOk);
    Exchange(Cp1252("Löschen"), false, [path, code] { DeleteSlaveFile(path, *code); },
             [path, code] { ReportAndAppendSlaveHistory("Slave-Delete:" + path, *code); });
}

void TSlaveLinkController::DeleteProtokoll() {
    auto code = std::make_shared<TComError>(ceOk);
    Exchange("Slaveprotokoll", false, [code] { DeleteSlaveProtokoll(*code); }, [this, code] {
        if (*code == ceOk)
            ui_->ShowMessage(Cp1252("Slaveprotokoll gelöscht!"));
        else
            ui_->ShowMessage("Slaveprotokoll: " + ComErrorText(*code));
    });
}

void TSlaveLinkController::MeasurementFileInfo(int count, const std::vector<std::int32_t>& masters) {
    // The slots used are 1 to `count`; the extra one is index 0. The start value -1 stands for a
    // count that could not be read.
    auto slaves = std::make_shared<std::vector<std::int32_t>>(std::size_t(count + 1), -1);
    Exchange("Messdateiinfo", false,
             [count, slaves] {
                 // All counts are read within one exchange, so no other can come in between. A
                 // failed one leaves -1 in its slot and the loop goes on with the next.
                 for (int n = 1; n <= count; ++n) {
                     std::int32_t c = 0;
                     TComError code = ceOk;
                     ReadSlaveDatensatzCount(n, c, code);
                     (*slaves)[std::size_t(n)] = code == ceOk ? c : -1;
                 }
             },
             [this, count, masters, slaves] {
                 std::string text = Cp1252("Datensätze: ");
                 for (int n = 1; n <= count; ++n) {
                     const std::int32_t s = (*slaves)[std::size_t(n)];
                     // `masters` is also indexed from 1, and a place beyond its end counts as 0.
                     // For `count` 2, masters {0, 40} and a slave that answers 38 for the first
                     // and fails on the second, the lines show 40 against 38, then 0 against
                     // "nicht bestimmbar".
                     const std::int32_t m = std::size_t(n) < masters.size() ? masters[std::size_t(n)] : 0;
                     text += "\nSp-Proz " + std::to_string(n) + " :Master:" + std::to_string(m) +
                             " Slave:" + (s < 0 ? std::string("nicht bestimmbar") : std::to_string(s));
                 }
                 ui_->ShowNote("Messdateiinfo", text);
             });
}

// The number travels as 16 bits, so `n` has to lie between 0 and 65535; a larger one would wrap to
// another file's number.
void TSlaveLinkController::DeleteMeasurementFile(int n) {
    auto code = std::make_shared<TComError>(ceOk);
    Exchange(Cp1252("Slave-Messdatei löschen"), false,
             [n, code] {
                 SendComReplyBusy(SlaveCommandCode(TSlaveCommand::DeleteMeasurementFile), std::uint16_t(n), 0, *code);
             },
             [code] { ReportAndAppendSlaveHistory(Cp1252("Slave-Speicherdatei löschen"), *code); });
}

// ---- the connection

void TSlaveLinkController::Connect(const TComParamRec& master, const TComParamRec& slave, std::function<void()> done) {
    // ConnectSlave runs on the worker, where the UI must not be touched. What there is to tell the
    // user is therefore collected in the result and shown by the end.
    auto result = std::make_shared<TSlaveConnectResult>();
    const bool started = Exchange(
        "Verbinden", IsModem(master),
        [master, slave, result] {
            UseMasterSettings(master);
            ConnectSlave(true, slave, *result);
        },
        [this, result, done] {
            // The connect does not necessarily include a status read. Only when it did is there a
            // status to take over on the loop, and its failure is reported separately from that of
            // the connection.
            if (result->statusRead) {
                FinishSlaveStatusRead(result->status, result->statusCode);
                if (result->statusCode != ceOk) ReportSlaveCommand(false, "Projektstatus lesen ", result->statusCode);
            }
            if (result->portClosed) ui_->ShowError(result->message);
            else if (!result->message.empty()) ui_->ShowInfo(result->message);
            // The acceptance flag means something only if a password was sent; without that check
            // a slave that needs none would be reported as refusing it.
            if (result->passwordSent && !result->passwordAccepted) ui_->ShowError("Kennwort nicht akzeptiert!");
            PublishSlaveLinkState();
            ui_->Changed();
            if (done) done();
        });
    if (!started && done) done();
}

void TSlaveLinkController::OpenConnection(const TComParamRec& master, const TComParamRec& slave, bool initModem,
                                          std::function<void(bool usable)> done) {
    const bool modem = IsModem(master);
    TSlaveConnectionFlags& flags = SlaveConnectionFlags();
    // These flags change on the loop before the exchange starts. `monitor` is raised in advance,
    // so each way out that yields no usable link has to lower it again.
    if (modem) flags.lineWatch = true;
    flags.slaveSend = false;
    SlaveState().monitor = true;
    SlaveState().phoneLink = false;
    auto result = std::make_shared<TSlaveConnectResult>();
    const bool started = Exchange(
        "Verbinden", modem,
        [master, slave, initModem, result] {
            UseMasterSettings(master);
            // An existing link is kept: only a state below 2 or a closed port leads to a new
            // connect. verbindaktiv is cleared first, so the old registration does not outlive the
            // attempt.
            if (SlaveLinkState() < 2 || CurrentComParam().Portid < 0) {
                CurrentComParam().modem.verbindaktiv = 0;
                ConnectSlave(initModem, slave, *result);
            }
            if (SlaveLinkState() != 0 && !result->statusRead) {
                // Set before the read and regardless of its outcome, so the end also takes over
                // and reports a failed read. When ConnectSlave has read the status already, it is
                // not read a second time.
                result->statusRead = true;
                ReadSlaveStatusOnLine(result->status, result->statusCode);
                // Without a modem there is no dialling that could prove the link; here a status
                // read without error is what registers it as connected.
                if (result->statusCode == ceOk && !IsModem(CurrentComParam())) CurrentComParam().modem.verbindaktiv = 2;
            }
        },
        [this, modem, result, done] {
            // On a direct line only a port that could not be opened is worth a message; with a
            // modem the other texts of the connect are shown too.
            if (!result->message.empty() && (result->portClosed || modem)) {
                if (result->portClosed) ui_->ShowError(result->message);
                else ui_->ShowInfo(result->message);
            }
            if (result->passwordSent && !result->passwordAccepted) ui_->ShowError("Kennwort nicht akzeptiert!");
            if (result->statusRead) {
                FinishSlaveStatusRead(result->status, result->statusCode);
                if (result->statusCode != ceOk) ReportSlaveCommand(false, "Projektstatus lesen ", result->statusCode);
            }
            PublishSlaveLinkState();
            bool usable = SlaveLinkState() != 0;
            if (usable) {
                // This text stands for the case that the status read failed, since the version
                // check is then left out and `ok` stays false. After a good read
                // CheckSlaveComVersion decides.
                std::string message = "Fehler beim Lesen der Statusmeldung";
                bool ok = false;
                if (result->statusCode == ceOk) CheckSlaveComVersion(message, ok);
                if (!ok) {
                    ui_->ShowError(message);
                    // With a failed status read a modem link shows the error and still gives true,
                    // while a direct line gives false and lowers `monitor`.
                    usable = modem;  // a modem link opens the view anyway
                }
            }
            if (!usable) {
                SlaveState().monitor = false;
                ui_->Changed();
                if (done) done(false);
                return;
            }
            AppendSlaveFileHistory("Verbindung herstellt:", "", SlaveTargetName(), ceOk);
            // The count of failed reads belongs to the previous link and must not weigh on the new
            // one.
            SlaveState().failedStatusReads = 0;
            if (done) done(true);
        });
    if (!started) {
        SlaveState().monitor = false;
        if (done) done(false);
    }
}

void TSlaveLinkController::Redial(const TComParamRec& master, const TComParamRec& slave, std::function<void()> done) {
    const std::string title = "Modem-Verbindung neu aufbauen";
    // Each early exit goes through here, so `done` is not forgotten. The empty text is for the
    // busy line, which LineFree has already reported in the status line.
    const auto refuse = [this, done](const std::string& text) {
        if (!text.empty()) ui_->ShowError(text);
        if (done) done();
    };
    // Comes before the checks on the current record, because line parts of a running exchange
    // change that record on the worker.
    if (!LineFree(title)) return refuse("");
    const TComParamRec& current = CurrentComParam();
    if (!IsModem(master)) return refuse("Keine Modem-Verbindung-Konfiguration!");
    if (current.Portid < 0) return refuse("Com-Port nicht initalisiert!");
    if (!current.modem.modemInitialised) return refuse("Modem nicht initalisiert!");
    // Captures by value, since the answer to the question can come after Redial has returned.
    const auto dial = [this, title, master, slave, done] {
        auto message = std::make_shared<std::string>();
        const bool started = Exchange(
            title, true,
            [master, slave, message] {
                UseMasterSettings(master);
                // The old connection is ended before the port is set up and a new call is dialled.
                // If the setup fails, nothing is dialled and the end reports the message.
                EndModemConnection();
                TComError code = ceOk;
                OpenSlavePortAndModem(false, true, code, 1, false, *message);
                if (code != ceOk) return;
                int connected = 0;
                DialSlave(slave, connected);
                int changed = 0;
                // `connected` is not evaluated. The outcome is taken from the link state, which is
                // brought up to date here before the end reads it.
                UpdateConnectionState(changed);
            },
            [this, message, done] {
                PublishSlaveLinkState();
                if (!message->empty()) ui_->ShowError(*message);
                ui_->ShowInfo(SlaveLinkState() != 0 ? "Modem-Verbindung hergestellt." : "Keine Modem-Verbindung.");
                ui_->Changed();
                if (done) done();
            });
        if (!started && done) done();
    };
    // Only a link registered as down is dialled at once; otherwise a "no" leaves the existing
    // connection untouched.
    if (current.modem.verbindaktiv == 0) return dial();
    ui_->Ask("Verbindung ist als bestehend registriert. Dennoch neu aufbauen?", [dial, done](bool again) {
        if (again) dial();
        else if (done) done();
    });
}

void TSlaveLinkController::HangUp(const TComParamRec& master, std::function<void()> done) {
    const std::string title = "Modem-Verbindung beenden";
    if (!IsModem(master)) {
        ui_->ShowError("Keine Modem-Verbindung-Konfiguration!");
        if (done) done();
        return;
    }
    if (!LineFree(title)) {
        if (done) done();
        return;
    }
    const auto hangUp = [this, title, master, done] {
        // The pair holds the two codes of ModemHangup. The log judges the hang-up by the second
        // one, the closing text shows both.
        auto codes = std::make_shared<std::pair<TComError, TComError>>(ceOk, ceOk);
        auto message = std::make_shared<std::string>();
        const bool started = Exchange(
            title, false,
            [master, codes, message] {
                UseMasterSettings(master);
                TComParamRec& rec = CurrentComParam();
                // a closed port is opened again: the modem may still hold the line
                if (rec.Portid < 0 && !OpenSlaveComPort(true, false, rec, *message)) return;
                // The hang-up needs the open port, so closing comes after it. The record is then
                // cleared to match, whatever the two codes say.
                ModemHangup(rec.modem, codes->first, codes->second);
                CloseComPort(rec);
                rec.portOpen = 0;
                rec.modem.verbindaktiv = 0;
                SlaveConnectionFlags().connectionSymbol = false;
            },
            [this, title, codes, message, done] {
                PublishSlaveLinkState();
                // A message means the port could not be opened and no hang-up was tried, so
                // neither the log line nor the closing text may appear.
                if (!message->empty()) {
                    ui_->ShowError(*message);
                    if (done) done();
                    return;
                }
                WriteComLogStamped(title + ": " +
                                   (codes->second == ceOk ? std::string("aufgelegt")
                                                          : "Fehler beim Auflegen: " + ComErrorText(codes->second)));
                ui_->Changed();
                ui_->ShowInfo("Verbindung beendet:" + std::to_string(codes->first) + " " +
                              std::to_string(codes->second));
                if (done) done();
            });
        if (!started && done) done();
    };
    // A modem link registered as ended asks first.
    if (SlaveLinkState() != 0) return hangUp();
    ui_->Ask("Verbindung ist als beendet registriert. Dennoch beenden?", [hangUp, done](bool goOn) {
        if (goOn) hangUp();
        else if (done) done();
    });
}

// Asks up to two questions. A "yes" to ending the modem link ends the flow with that exchange and
// the port stays out of it; a "no", or no modem link at all, leads on to the question about the
// port.
void TSlaveLinkController::EndConnection(const TComParamRec& master, std::function<void()> done) {
    if (!LineFree("Modemverbindung beenden")) {
        if (done) done();
        return;
    }
    // Shared end of both exchanges. The ways out without an exchange call `done` directly, as the
    // link has not changed.
    const auto ended = [this, done] {
        PublishSlaveLinkState();
        ui_->Changed();
        if (done) done();
    };
    // Then the port, when it is open and the user wants it given free.
    const auto freePort = [this, ended, done] {
        if (CurrentComParam().Portid < 0) {
            if (done) done();
            return;
        }
        ui_->Ask("Com-Port freigeben?", [this, ended, done](bool yes) {
            if (!yes) {
                if (done) done();
                return;
            }
            const bool started = Exchange("Com-Port freigeben", false,
                                          [] {
                                              TComParamRec& rec = CurrentComParam();
                                              CloseComPort(rec);
                                              rec.portOpen = 0;
                                              rec.modem.verbindaktiv = 0;
                                          },
                                          ended);
            if (!started && done) done();
        });
    };
    if (!IsModem(master) || SlaveLinkState() == 0) {
        SlaveConnectionFlags().connectionSymbol = false;
        return freePort();
    }
    ui_->Ask("Modemverbindung beenden?", [this, ended, freePort, done](bool yes) {
        if (!yes) return freePort();
        // OpenConnection raises this for modem links; it goes down before the exchange that ends
        // the link on purpose.
        SlaveConnectionFlags().lineWatch = false;
        if (!Exchange("Modemverbindung beenden", false, [] { EndModemConnection(); }, ended) && done) done();
    });
}

void TSlaveLinkController::InitModem(const TComParamRec& master, std::function<void(std::uint8_t initialised)> keep,
                                     std::function<void()> done) {
    auto code = std::make_shared<TComError>(ceOk);
    auto message = std::make_shared<std::string>();
    const bool started = Exchange(
        "Modem initialisieren", true,
        [master, code, message] {
            UseMasterSettings(master);
            PrepareSlavePort(true, false, *code, true, 1, *message);
        },
        [this, keep, code, message, done] {
            // Taken from the current record, where the initialisation leaves its mark. `keep` gets
            // it after a failure too, so the caller's stored value can fall back to 0.
            const std::uint8_t initialised = CurrentComParam().modem.modemInitialised;
            if (keep) keep(initialised);
            // Both are needed: a code of ceOk alone does not count while the modem is not marked
            // as initialised.
            const bool ok = *code == ceOk && initialised;
            const std::string failed = ModemDialogue().failedCommand;
            // A failed command names the cause better than a code and takes precedence: with "X3"
            // as the failed command the log reads "Fehler bei Befehl ATX3". The code's text is
            // used only when there is none.
            WriteComLogStamped("Modem initialisieren: " +
                               (ok ? std::string("Modem initialisiert")
                                   : !failed.empty() ? "Fehler bei Befehl AT" + failed
                                                     : ComErrorText(*code)));
            if (!message->empty()) ui_->ShowError(*message);
            ui_->ShowInfo(ok ? "Modem wurde erfolgreich initialisiert!" : "Modem konnte nicht initialisiert werden!");
            if (done) done();
        });
    if (!started && done) done();
}

void TSlaveLinkController::EndAutomaticRead(const TComParamRec& master, bool opened,
                                            std::function<void(bool opened)> done) {
    // Only a modem link that the automatic read opened itself is ended; one that existed before is
    // left standing. `opened` is handed on unchanged, and the calls with true below agree with it,
    // as it must be true to get there.
    if (!opened || !IsModem(master) || SlaveLinkState() == 0) {
        if (done) done(opened);
        return;
    }
    WriteComLog("Autospeicherdatenlesen:Modemverbindung beendet");
    const bool started = Exchange("Modemverbindung beenden", false, [] { EndModemConnection(); }, [done] {
        PublishSlaveLinkState();
        if (done) done(true);
    });
    if (!started && done) done(true);
}

namespace {

// The master's record becomes the line's current connection with its
// port opened (a port already open stays); false when it cannot be.
bool OpenMasterPort(TComParamRec& master) {
    TComParamRec& current = CurrentComParam();
    // The open port is kept only if it has a device and is the very port the master wants; a
    // change of port goes through closing and opening.
    if (current.Portid >= 0 && ComDeviceOf(current.Portid) && current.Port == master.Port) {
        // The assignment overwrites the whole record. The port id and the modem's initialised mark
        // describe the live port and not the settings, so they are carried over; without the id
        // the open port could no longer be reached.
        const std::int16_t id = current.Portid;
        const std::uint8_t initialised = current.modem.modemInitialised;
        current = master;
        current.Portid = id;
        current.portOpen = 1;
        current.modem.modemInitialised = initialised;
        return true;
    }
    // Closing has to come before the assignment, which would overwrite the id of the port to be
    // closed.
    CloseComPort(current);
    current = master;
    TComDcb dcb;
    return OpenComPort(current, dcb);
}

}  // namespace

void TSlaveLinkController::ModemExchange(const TComParamRec& master, const std::string& title,
                                         std::function<std::string(TComParamRec&)> exchange,
                                         std::function<void(const TComParamRec& live)> keep,
                                         std::function<void()> after) {
    // This path starts the worker directly instead of going through Exchange, so it makes its own
    // busy check and has no progress. On a refusal neither `keep` nor `after` runs.
    if (ComWorker().Busy()) {
        SetMainStatusText(0, 0, title + ": die Leitung ist belegt");
        return;
    }
    SetMainStatusText(0, 0, title + " ...");
    auto outcome = std::make_shared<std::string>();
    // `mutable` because OpenMasterPort takes the record by non-const reference; what it gets is
    // this function's own copy of the settings.
    ComWorker().Start(
        [master = master, exchange, outcome]() mutable {
            if (!OpenMasterPort(master)) {
                *outcome = ComPortProblem(master.Port);
                return;
            }
            *outcome = exchange(CurrentComParam());
        },
        [title, outcome, keep, after] {
            // `keep` receives the live record even if the port could not be opened, and runs
            // before the outcome is shown. `outcome` then holds the port's problem instead of the
            // exchange's answer.
            if (keep) keep(CurrentComParam());
            WriteComLogStamped(title + ": " + *outcome);
            SetMainStatusText(0, 0, title + ": " + *outcome);
            if (after) after();
        });
}

// ---- the slave's project and programs

void TSlaveLinkController::Command(const TComParamRec& master, const std::string& history,
                                   std::function<void(TComError&)> line, std::function<void(TComError)> after,
                                   bool progress, bool reported) {
    // Common frame of the project commands: settings, line part, history, link state, then
    // `after`. `after` also gets failed codes and must check them itself; it does not run on a
    // refusal.
    auto code = std::make_shared<TComError>(ceOk);
    Exchange(history, progress,
             [master, line, code] {
                 UseMasterSettings(master);
                 line(*code);
             },
             [history, code, after, reported] {
                 // `reported` chooses the entry without a report, for a caller that shows the
                 // result itself.
                 if (reported)
                     AppendSlaveHistory(history, *code);
                 else
                     ReportAndAppendSlaveHistory(history, *code);
                 PublishSlaveLinkState();
                 if (after) after(*code);
             });
}

void TSlaveLinkController::SendPlain(const TComParamRec& master, std::uint8_t command, const std::string& history,
                                     std::function<void(TComError)> after, std::uint16_t p1) {
    // The command goes out with `p1` as its first parameter and 0 as its second.
    Command(master, history, [command, p1](TComError& code) { SendComReplyBusy(command, p1, 0, code); },
            std::move(after));
}

void TSlaveLinkController::StatusAgain() {
    // The code is ignored on purpose of the redraw: the view is refreshed after a failed read as
    // well.
    ReadSlaveStatusLogged([this](TComError) { ui_->Changed(); });
}

namespace {
// Narrows the command code to the byte that SendPlain takes.
constexpr std::uint8_t Cmd(TSlaveCommand c) { return std::uint8_t(SlaveCommandCode(c)); }
}  // namespace

void TSlaveLinkController::StartProject(const TComParamRec& master) {
    // Over a phone link the command goes out as an SMS at once, with no status read and no
    // question.
    if (SlaveState().phoneLink) {
        SendSmsCommand("", 51, "");
        return;
    }
    // The checks below read SlaveLoaded and SlaveActive, so the status is fetched first; on old
    // values a running project could be started again. Each step begins in the callback of the one
    // before, and a failed read ends the chain.
    ReadSlaveStatusLogged([this, master](TComError code) {
        if (code != ceOk) return;
        if (SlaveLoaded() != 1) return ui_->ShowError("Ladeprogramm ist geladen. Slaveprogramm starten!");
        if (SlaveActive() == 1) return ui_->ShowError("Das Projekt ist bereits aktiv!");
        ui_->Ask(Cp1252("Slaveprojektausführung starten?"), [this, master](bool yes) {
            if (!yes) return;
            SendPlain(master, Cmd(TSlaveCommand::StartProject), "Projektstart", [this](TComError c) {
                // Only an accepted command is followed by a new status read; a refused one has
                // changed nothing to show.
                if (c == ceOk) StatusAgain();
            });
        });
    });
}

// One flow for both ways of stopping: `abort` selects the SMS number, the question, the command
// and the history text together, so a change to one way has to touch all four.
void TSlaveLinkController::EndProject(const TComParamRec& master, bool abort) {
    if (SlaveState().phoneLink) {
        SendSmsCommand("", abort ? 53 : 52, "");
        return;
    }
    ReadSlaveStatusLogged([this, master, abort](TComError code) {
        if (code != ceOk) return;
        if (SlaveLoaded() != 1) return ui_->ShowError("Ladeprogramm ist geladen!");
        if (SlaveActive() != 1) return ui_->ShowError("Das Ostrel-Projekt ist nicht aktiv!");
        const std::string question =
            abort ? Cp1252(" Slaveprojektausführung abbrechen") : Cp1252("Slaveprojektausführung beenden");
        ui_->Ask(question, [this, master, abort](bool yes) {
            if (!yes) return;
            SendPlain(master, Cmd(abort ? TSlaveCommand::AbortProject : TSlaveCommand::EndProject),
                      abort ? "ProjektAbbruch" : "ProjektEnde", [this](TComError c) {
                          if (c == ceOk) StatusAgain();
                      });
        });
    });
}

void TSlaveLinkController::EndSlaveProgram(const TComParamRec& master) {
    if (SlaveState().phoneLink) {
        SendSmsCommand("", 49, "");
        return;
    }
    ReadSlaveStatusLogged([this, master](TComError code) {
        if (code != ceOk) return;
        if (SlaveLoaded() != 1) return ui_->ShowError("Ladeprogramm ist geladen!");
        // A running project blocks the end of the program; it has to be ended first.
        if (SlaveActive() == 1) return ui_->ShowError("Das Projekt ist aktiv! Projekt beenden!");
        ui_->Ask("Beenden sie das Slaveprogramm nur dann, wenn Sie direkten Zugang zum Slaverechner "
                 "haben oder OstrelCtl aktiv ist. Slaveprogramm wirklich beenden?",
                 [this, master](bool yes) {
                     if (!yes) return;
                     SendPlain(master, Cmd(TSlaveCommand::EndSlaveProgram), "Slave-Programmende", [this](TComError c) {
                         if (c != ceOk) return;
                         // Set by hand before the status is read again, so that the checks for 1
                         // fail from now on even if that read does not succeed.
                         SlaveLoaded() = 3;
                         StatusAgain();
                     });
                 });
    });
}

std::string SlaveProgramStartErrorText(TComError code) {
    std::string text = "Slaveprogramm nicht gestartet: " + ComErrorText(code);
    // A missing file gets a hint on what to check, as its cause lies in the upload or the
    // configured name and not in the line.
    if (code == ceFileMissing)
        text += "\rDas Programm ist auf dem Slave nicht vorhanden: Upload des Projekts und "
                "\"Slaveprogramm-Name..\" prüfen"_cp;
    return text;
}

void TSlaveLinkController::StartSlaveProgram(const TComParamRec& master) {
    if (SlaveState().phoneLink) {
        SendSlaveSmsCommand("", 54, "");
        return;
    }
    // The condition here comes from CheckSlaveCtlOnly and not from a project status, and the
    // question appears only if it answers true.
    CheckSlaveCtlOnly([this, master](bool ok) {
        if (!ok) return;
        ui_->Ask("Slaveprogramm starten?", [this, master](bool yes) {
            if (!yes) return;
            SendPlain(master, Cmd(TSlaveCommand::StartSlaveProgram), "Slave-Programmstart", [this](TComError c) {
                // the background tick reads the status until the program answers
                if (c == ceOk) SlaveState().statusRereads = 10;
                else ui_->ShowError(SlaveProgramStartErrorText(c));
                // Runs after success and failure alike, so the view follows in both cases.
                ui_->Changed();
            });
        });
    });
}

void TSlaveLinkController::EndControlProgram(const TComParamRec& master) {
    // Built before the branch because both paths ask it. Unlike the other commands here, this one
    // is confirmed even over a phone link.
    const std::string question =
        Cp1252("Wenn Sie OstrelCtl beenden, haben Sie über Valdoran keine Zugang mehr zum Slaverechner!\r"
               "Sie sollten OstrelCtl nur beenden, wenn sie direkten Zugang zum Slaverechner haben.\r"
               "OstrelCtl beenden?");
    if (SlaveState().phoneLink) {
        ui_->Ask(question, [](bool yes) {
            if (yes) SendSlaveSmsCommand("", 47, "");
        });
        return;
    }
    CheckSlaveCtlOnly([this, master, question](bool ok) {
        if (!ok) return;
        ui_->Ask(question, [this, master](bool yes) {
            // No status read is chained to this command, whatever its result.
            if (yes) SendPlain(master, Cmd(TSlaveCommand::EndControlProgram), "OstrelCtl-Ende");
        });
    });
}

}  // namespace valdoran
