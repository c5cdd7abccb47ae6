#pragma once
// The sequence of the master's work on the slave link: which exchange
// follows which, the rounds and repeats of an upload or a verify, when the
// user is asked and when the work stops, what goes into the history and the
// log, and the order of the modem's commands, the dial and the hang-up.
// Each step runs as one exchange on the line's worker (RunSlaveExchange);
// the controller continues on the loop when the exchange's end has arrived
// there and never waits itself.
//
// The window is reached through ISlaveLinkUi: the window layer implements
// it with its boxes, progress window and timers, the tests with a fake that
// records what would be shown and answers the questions.
//
// Called on the loop's thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comm/log/com_error.h"
#include "comm/record/com_param_rec.h"
#include "comm/transfer/project_files.h"

namespace valdoran {

class ISlaveLinkUi {
  public:
    virtual ~ISlaveLinkUi() = default;
    // `next` on the loop after ms milliseconds.
    virtual void After(int ms, std::function<void()> next) = 0;
    // A yes/no question; the answer reaches `answer` on the loop.
    virtual void Ask(const std::string& question, std::function<void(bool yes)> answer) = 0;
    // The cancellable progress of a long exchange; `cancel` runs on the
    // loop when the user cancels. HideProgress follows at the exchange's end.
    virtual void ShowProgress(const std::string& title, std::function<void()> cancel) = 0;
    virtual void HideProgress() = 0;
    virtual void ShowError(const std::string& text) = 0;                              // an error box
    virtual void ShowInfo(const std::string& text) = 0;                               // an information box
    virtual void ShowNote(const std::string& caption, const std::string& text) = 0;  // a box with its caption
    virtual void ShowMessage(const std::string& text) = 0;                            // the message service
    // The state the views show changed: repaint.
    virtual void Changed() = 0;
};

// Whether a slave is linked, for the menus and the run (the project
// layer's flag from the current connection's link state).
void PublishSlaveLinkState();

// What the master shows when the control program does not start the slave
// program (code: its reply).
std::string SlaveProgramStartErrorText(TComError code);

class TSlaveLinkController {
  public:
    explicit TSlaveLinkController(ISlaveLinkUi& ui) : ui_(&ui) {}
    ISlaveLinkUi& Ui() { return *ui_; }

    // ---- the project's files on their way to the slave

    // The upload or verify that the views show.
    TProjectTransfer& Transfer() { return transfer_; }
    // The pause after each uploaded file (the slave stores it meanwhile), ms.
    int uploadPauseMs = 2000;
    // The user's cancel: the transfer stops after the running position,
    // the line's waits end.
    void Cancel();
    bool Cancelled() const { return userAbort_; }
    // A new transfer of the files of sourceBase to targetBase: every mark
    // 0 (to send), every state unchecked.
    void BeginTransfer(const std::string& sourceBase, const std::string& targetBase, int profiles,
                       const std::string& programExt = ".EXE");
    // Every unchecked or failed position compared with the slave's copy, one
    // exchange each; done on the loop (also when cancelled or refused).
    void Compare(std::function<void()> done);
    // Compare rounds: the summary, and after com errors "Verify wiederholen?".
    void Verify(std::function<void()> done);
    // Upload rounds in the current kind: every position marked to send,
    // then, while some are not sent, "Nicht korrekt übertragene Dateien
    // erneut übertragen?"; at the end "Upload beendet".
    void Upload(std::function<void()> done);
    // Profile n's file by the echo handshake; the message and the history
    // line tell the outcome. done(false) when the line was busy.
    void UploadProfil(int n, const std::string& file, std::function<void(bool started)> done);

    // ---- files on the slave

    // The slave's file downloaded to `local` with the progress: `leave` when
    // the exchange has ended (or was refused), then the history line and the
    // message, then done(ok).
    void Download(const std::string& slavePath, const std::string& local, std::function<void()> leave,
                  std::function<void(bool ok)> done);
    // The slave's directory of the path and mask: its lines to `done`; an
    // error, a count that differs or an empty list is said.
    void ReadDirectory(const std::string& pathAndMask, const std::string& folder,
                       std::function<void(const std::vector<std::string>& lines)> done);
    // Deleting on the slave: the files of a mask (`done` first, then an
    // error's message), one file (the report and the history line), the
    // slave's protocol (the message).
    void DeleteFiles(const std::string& pathAndMask, std::function<void()> done);
    void DeleteFile(const std::string& path);
    void DeleteProtokoll();
    // The record counts of the storage processes 1..count on the slave
    // beside the master's (masters[n]) in the box "Messdateiinfo".
    void MeasurementFileInfo(int count, const std::vector<std::int32_t>& masters);
    // The slave's measurement file of storage process n deleted.
    void DeleteMeasurementFile(int n);

    // ---- the connection

    // 701: the connection by the master's link kind (the slave's record
    // gives the number to dial), with the status read of a cable link.
    void Connect(const TComParamRec& master, const TComParamRec& slave, std::function<void()> done = {});
    // The connection for the connection view: built when there is none, the
    // status read and the com version checked. usable: the view may open
    // (a modem link opens it even when the slave did not answer).
    void OpenConnection(const TComParamRec& master, const TComParamRec& slave, bool initModem,
                        std::function<void(bool usable)> done);
    // 275: the modem connection ended (which closes the port), the port
    // opened and the modem initialised again, the slave dialled.
    void Redial(const TComParamRec& master, const TComParamRec& slave, std::function<void()> done = {});
    // 276: the modem hung up and the port closed; the port is opened first
    // when it was closed, so that the hang-up reaches the modem.
    void HangUp(const TComParamRec& master, std::function<void()> done = {});
    // 793: the modem connection ended after the question, or else the port
    // given free after its own question.
    void EndConnection(const TComParamRec& master, std::function<void()> done = {});
    // 870: the port opened and the modem initialised; `keep` gets the
    // modem's state for the master's record before anything is shown.
    void InitModem(const TComParamRec& master, std::function<void(std::uint8_t initialised)> keep,
                   std::function<void()> done = {});
    // The end of a scheduled read-out: a modem connection that was opened
    // for it is ended. done(opened) afterwards.
    void EndAutomaticRead(const TComParamRec& master, bool opened, std::function<void(bool opened)> done);

    // A dialogue with the modem of the master's record: its port opened (a
    // port already open on it stays), `exchange` on the worker giving the
    // outcome's text, then on the loop `keep` with the live record (the
    // modem's state for the master's record), the log line and the status
    // text "<title>: <outcome>", then `after`. Refused while the line works.
    void ModemExchange(const TComParamRec& master, const std::string& title,
                       std::function<std::string(TComParamRec&)> exchange,
                       std::function<void(const TComParamRec& live)> keep, std::function<void()> after = {});

    // ---- the slave's project and programs

    // One command's exchange: `line` on the worker with the master's
    // settings, the report ("reported": the line part reports itself, only
    // the history line is added) and the history line on the loop, then
    // `after` with the outcome.
    void Command(const TComParamRec& master, const std::string& history, std::function<void(TComError&)> line,
                 std::function<void(TComError)> after = {}, bool progress = false, bool reported = false);
    // A plain command frame (parameter 3 = 1) as a Command.
    void SendPlain(const TComParamRec& master, std::uint8_t command, const std::string& history,
                   std::function<void(TComError)> after = {}, std::uint16_t p1 = 0);
    // 244: the status read, the checks, the question, the start, the status
    // again; over the phone the SMS command.
    void StartProject(const TComParamRec& master);
    // 243, 245: as StartProject for the end or the abort.
    void EndProject(const TComParamRec& master, bool abort);
    // 384: the slave program ended (the control program takes over).
    void EndSlaveProgram(const TComParamRec& master);
    // 383: the slave program started; the status is read again on the
    // background ticks until it answers.
    void StartSlaveProgram(const TComParamRec& master);
    // 700: the control program ended after its warning.
    void EndControlProgram(const TComParamRec& master);

  private:
    void StatusAgain();
    // One exchange: `line` on the worker, `done` on the loop; the progress
    // (when asked for) shown meanwhile. False when the line was busy.
    bool Exchange(const std::string& title, bool progress, std::function<void()> line,
                  std::function<void()> done);
    bool LineFree(const std::string& title);
    void CompareFrom(int position, std::function<void()> done);
    void UploadRound(std::function<void()> done);
    void UploadFrom(int position, std::function<void()> done);
    void UploadEnded(int position, std::function<void()> done);

    ISlaveLinkUi* ui_;
    TProjectTransfer transfer_;
    bool userAbort_ = false;
};

}  // namespace valdoran
