#pragma once
// IO access of the interpreter: moves values between IO variables and the
// IO cards. Every hardware access goes through the IO entry of the card's
// driver library (engine/io/io_card_drivers.h).
//
// An IO variable is bound to card, IO kind and channel. Even kinds up to 8
// are inputs (0 binary, 2/4/6 8-, 16-, 32-bit digital, 8 analog), odd kinds
// outputs. A card is skipped (no hardware access) when its stored record is
// locked or the project's IO actions are off; a variable whose simulation
// flag is set is bound to a user function instead of the card. A channel
// outside 1..the card's count for the kind never reaches the driver.
//
// Failures: the driver answers ok = 0, which is counted in the variable
// (access count, error count). "IO-Proc-Fehler ignorieren" decides whether
// a failure stops the statement (error 111) or only writes a protocol line.
//
// The interpreter carries out the system procedures Holen (1), Ausgeben
// (2), IOIN (56), IOOUT (57), Messreihe (86), HolenIO (154) and AusgebenIO
// (155) through CallProcedure once an IOAccess is made for it.
//
// Hooks (members of `hooks`; empty ones act as noted):
//   writeMessreihe  creates the measurement file of a series and writes its
//                   rows; empty: no measurement files, the series fails

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tables/sys_param_block.h"
#include "foundation/time/dates.h"
#include "foundation/numbers/real6.h"
#include "project/records/small_records.h"

namespace valdoran {

class Interpreter;
class IOKarten;
class ProjectModel;
struct IOVAR;

inline constexpr int kCardReadChannels = 150;
inline constexpr int kInputKinds = 5;  // 0, 2, 4, 6, 8

// A series of samples of Messreihe for the measurement file.
struct TMessreihe {
    TSpeicherprozRec rec;  // name, column count, interval (ms), sample count, columns
    TLinZeit startZeit = 0;
    TLinZeit endZeit = 0;
    std::vector<TReal6> times;                // ms from the start, per row
    std::vector<std::vector<TReal6>> values;  // per column, per row
};

// What ReadCardInputs gives: per input kind (index kind / 2) and channel.
struct TCardInputs {
    std::array<std::array<TReal6, kCardReadChannels>, kInputKinds> values{};
    std::array<std::array<bool, kCardReadChannels>, kInputKinds> failed{};
};
using TAnalogVarList = std::array<std::uint16_t, kCardReadChannels>;

struct TIOAccessHooks {
    std::function<bool(const TMessreihe& series)> writeMessreihe;
};

// The IO kinds (TIOKind) an IO variable may be read or written with.
bool IsIOInputKind(int kind);   // even, at most ioAnaIn
bool IsIOOutputKind(int kind);  // odd, at most ioAnaOut

class IOAccess {
  public:
    // Installs itself in the interpreter; the destructor takes it out.
    IOAccess(Interpreter& in, IOKarten& cards);
    ~IOAccess();
    IOAccess(const IOAccess&) = delete;
    IOAccess& operator=(const IOAccess&) = delete;

    TIOAccessHooks hooks;

    // Carries out procedure n (IsIOProcedure, engine/tables/sys_routine_dispatch.h)
    // with its argument block.
    void CallProcedure(int n, TSysParamBlock& block, bool& ok);

    // The IO entry of card n; error 111 when the card has none.
    void IOProcCall(int card, std::uint16_t kind, std::uint16_t channel, TReal6& value, bool& ok);
    // Reads input IO variable n from its card into its value; writes output
    // IO variable n to its card. done: the variable was served (by its card,
    // its function, or a skipped card).
    void InputIOVar(int n, bool& ok, bool& done);
    void OutputIOVar(int n, bool& ok, bool& done);
    // The procedure layer with its checks and protocol lines: argument class
    // (2 = IO variable) and IO variable number.
    void HolenProc(int operandClass, int n, TReal6& value, bool& ok);
    void AusgebenProc(int operandClass, int n, bool& ok);
    void IOINProc(TSysParamBlock& block, bool& ok);
    void IOOUTProc(TSysParamBlock& block, bool& ok);
    // The start value of every output IO variable to its card; failures are
    // not reported.
    void OutputIOStartValues();
    void MessreiheProc(TSysParamBlock& block, bool& ok);

    // One driver access for an IO variable record, counted in it; no run
    // error. ok false without a driver access for a card or channel out of
    // range (done false then).
    void ReadChannelForVar(IOVAR& var, TReal6& value, bool& ok, bool& done);
    void WriteChannelForVar(IOVAR& var, TReal6& value, bool& ok, bool& done);
    // Reads (input kind) or writes (output kind) one channel through a
    // temporary record "TEST"; with IO variable ioVarNr given and scaled,
    // the value read is also given scaled (raw keeps the driver's value),
    // and a value to write is unscaled first.
    void TestIOChannel(int card, int kind, int channel, bool& done, bool& ok, TReal6& value,
                       TReal6& raw, int ioVarNr);
    // Every input channel 1..count (at most 150 per kind) of the card; the
    // analog inputs scaled with the IO variable listed for the channel.
    void ReadCardInputs(int card, TCardInputs& inputs, TAnalogVarList& analogVars);
    // For each analog input channel of the card the number of the IO
    // variable bound to it (0 when none).
    void ListAnalogInputVars(int card, TAnalogVarList& list);

  private:
    // IO variable n, readable (input kinds) or writable (output kinds) on a
    // valid card, with its present value; nullptr with ok false (and the
    // message of a wrong kind) otherwise.
    IOVAR* AccessibleIOVar(int n, bool output, TReal6& value, bool& ok);
    // A simulated variable or a skipped card takes no driver call (a
    // simulated one calls its bound function); false: the driver's turn.
    bool SimulatedAccess(IOVAR& var, bool output, TReal6& value, bool& ok, bool& done);
    void Fail(int number, const char* text, bool& ok);
    bool ChannelInRange(const IOVAR& var) const;
    void DriverCall(IOVAR& var, TReal6& value, bool& ok, bool report);
    bool CallBoundFunction(const IOVAR& var, bool isOutput, TReal6& value);
    void ProcLine(bool holen, int fault, int operandClass, int n);
    void CardChannelProc(bool input, TSysParamBlock& block, bool& ok);

    Interpreter& in_;
    ProjectModel& m_;
    IOKarten& cards_;
    bool quiet_ = false;  // failures set no run error
};

}  // namespace valdoran
