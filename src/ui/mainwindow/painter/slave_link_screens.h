#pragma once
// The screens of the slave link: the connection view (43) with the link's
// state and the program loaded on the slave, and the master/slave lines of
// the run overview in master or slave mode.
//
// Hook:
//   SlaveLinkScreenSource()  what the slave link reports for the connection
//                            view; empty: no connection

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/drawing/canvas.h"

namespace valdoran {

class TACW;
class TCommandRegistry;
class ValdoranProgram;

// What the connection view shows.
struct TSlaveLinkScreen {
    bool connected = false;          // the link is up
    bool dataSignalWatched = false;  // the modem lines are watched
    bool dataSignal = false;         // carrier present
    int statusErrors = 0;            // failed status queries
    int programKind = 0;             // 0 control program, 1 slave program, else unknown
    std::string programPath;         // as the slave reports it
    bool autostart = false;
    bool projectActive = false;
    std::string masterProjectFile;
    std::int32_t masterNumber = 0, slaveNumber = 0;
    std::uint16_t masterVersion = 0, slaveVersion = 0;
};
std::function<TSlaveLinkScreen()>& SlaveLinkScreenSource();
TSlaveLinkScreen CurrentSlaveLinkScreen();

// "Verbindung besteht" or "Keine Verbindung" (with the data signal while it
// is watched); with a connection the status query and the slave program.
void DrawConnectionStatus(int col, int row, const TSlaveLinkScreen& s);
void DrawSlaveProgramStatus(int col, int row, const TSlaveLinkScreen& s);

// The counters the master/slave lines show.
struct TMasterSlaveLines {
    std::uint8_t mode = 0;  // 1 master, 2 slave
    std::uint16_t statusErrors = 0, statusReads = 0;
    std::uint8_t lastStatusError = 0;
    std::uint16_t readErrors = 0, reads = 0;
    std::uint8_t lastReadError = 0;
    std::uint16_t writeErrors = 0, writes = 0;
    bool otherLoaded = false, otherActive = false;
};
// From column 2, one line per row; returns the next free row.
int DrawMasterSlaveLines(int row, const TMasterSlaveLines& lines);

// The whole view 43 (font, shading, status from column 2, row 1).
void PaintConnectionView(const TSlaveLinkScreen& s, const TRect& clip);

// 847: the date and time chosen ("Zeitpunkt wählen", today and now first)
// go to the slave's clock; the slave link reports the outcome.
void SetSlaveClock(TACW& window);

// The connection view's source from the slave link's state and the
// program's project; 847.
void InstallSlaveLinkScreens(TCommandRegistry& registry, ValdoranProgram& program);

}  // namespace valdoran
