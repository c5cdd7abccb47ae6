#pragma once
// The main window's transfers with the slave: the project upload (708,
// 765) in three kinds with the optional comparison first, the verify
// (710), the profile upload (706), the slave's directory (848), deleting
// files on the slave (857, 707), reading a file and the slave's protocol
// (897, 893, 894), the protocol view (883), the cancel of a transfer (713)
// and the full read-out of a slave measurement file (702). Each transfer
// runs position by position on the line's worker; the window shows the
// comparison (view 102), the upload (view 100) or the read-out (view 99)
// meanwhile and stays responsive.

#include <cstdint>
#include <functional>
#include <string>

#include "comm/transfer/project_files.h"
#include "engine/program/program_startup.h"
#include "ui/mainwindow/commands/command_registry.h"

namespace valdoran {

class TACW;

// The pause after each uploaded file (the slave stores it meanwhile), ms.
int& UploadPauseMs();

// The upload or verify that the views show.
TProjectTransfer& CurrentProjectTransfer();

// The three path questions; ok false when cancelled or refused.
void AskSlavePath(TACW& window, const std::string& caption, std::string& path, bool& ok);
void AskSlaveFilePath(TACW& window, const std::string& caption, std::string& path, bool& ok);
void AskSlavePathMask(TACW& window, const std::string& caption, std::string& path, bool& ok);
// The save dialog, the download in view 99, the history line and the box;
// `done` gets ok and the local name on the loop.
void ReadSlaveFile(TACW& window, const std::string& slavePath,
                   std::function<void(bool ok, const std::string& local)> done);

// The transfer screens: the comparison (view 102), the upload with its
// file list (view 100), a single file being sent (view 100 without a
// list), the read-out of a measurement file (view 99).
void DrawProjectCompare();
void DrawUploadProgress(int count, bool allDone, double progress, const std::string& base);
void DrawFileSendProgress(const std::string& name, std::uint32_t done, std::uint32_t total);
void DrawSlaveReadOut(const std::string& name);
// The counters of the slave display mode: data read from the slave and
// reads that failed (the monitor poll counts them).
struct TSlaveDataCounters {
    std::uint16_t dataNumber = 0;
    std::uint16_t dataErrors = 0;
};
TSlaveDataCounters& SlaveDataCounters();
// The run overview's lines of the slave display mode from the row:
// "Datennr:  " + data number, "Datenfehler:" + error count.
void DrawSlaveDataCounters(int row);
// The window repainted every 300 ms while the line works.
void KeepTransferViewPainted(TACW& window);

void RegisterSlaveTransferCommands(TCommandRegistry& r, ValdoranProgram& program);
// The painters of views 99, 100 and 102.
void RegisterSlaveTransferViews(ValdoranProgram& program);

}  // namespace valdoran
