// IO access routines of the dispatcher: a byte at an IO port and the
// channel counts of an IO card. They fail only through the ok flag: no
// message, no protocol line, and the var arguments keep their values.
//
// Ports are reached through the program's port driver component
// (ProgramPort()); statements may use the ports 0x100..0xFFF only.

#include <cstdint>

#include "engine/ports/program_port.h"
#include "engine/routines/register_routines.h"
#include "engine/routines/routine_args.h"
#include "foundation/numbers/number_helpers.h"
#include "project/records/io_cards.h"

namespace valdoran {

namespace {

// Table indices (fixed forever: compiled code stores them).
enum IOProcedure : int {
    prIoportOut = 48,
    prIoportIn = 49,
    prGetIoParam = 106,
};

constexpr int kFirstStatementPort = 0x100;
constexpr int kLastStatementPort = 0xFFF;

bool IsStatementPort(int port) {
    return port >= kFirstStatementPort && port <= kLastStatementPort;
}

// IoportIn(PortNr, Wert): the byte at the port into Wert. A port that
// cannot be read (no component, or its driver not started) fails as well.
void IoportIn(TSysParamBlock& block, bool& ok) {
    ok = false;
    const int port = RealToWordLimited(ArgValue(block, 1));
    if (!IsStatementPort(port)) return;
    TIOPORT* driver = ProgramPort();
    if (driver == nullptr) return;
    bool read = false;
    const std::uint8_t value = driver->ReadPortByte(static_cast<std::uint16_t>(port), read);
    if (!read) return;
    SetArgValue(block, 2, value);
    ok = true;
}

// IoportOut(PortNr, Wert): the byte Wert (0..255 after rounding) to the port.
void IoportOut(TSysParamBlock& block, bool& ok) {
    ok = false;
    const int port = RealToWordLimited(ArgValue(block, 1));
    const int value = RealToSmallIntCounted(ArgValue(block, 2));
    if (value < 0 || value > 255 || !IsStatementPort(port)) return;
    TIOPORT* driver = ProgramPort();
    if (driver == nullptr) return;
    bool written = false;
    driver->WritePortByte(static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(value),
                          written);
    ok = written;
}

// GetIoParam(Nr, Binout, Binin, Dig8out, Dig8in, Anaout, Anain, Dig16out):
// the channel counts of card Nr of the project, by IO kind.
void GetIoParam(RoutineContext& context, TSysParamBlock& block, bool& ok) {
    ok = false;
    const int n = RealToWordLimited(ArgValue(block, 1));
    if (n < 1 || n > static_cast<int>(context.model.ioKarten.Count())) return;
    static constexpr int kKinds[] = {1, 0, 3, 2, 9, 8, 5};
    const IOKarteRunSlot& card = context.model.IOKarteRun(n);
    int k = 2;
    for (const int kind : kKinds) SetArgValue(block, k++, GetIOKarteWord(card, kind));
    ok = true;
}

}  // namespace

void RegisterIORoutines(SysRoutineDispatcher& dispatcher, RoutineContext& context) {
    dispatcher.RegisterProcedure(prIoportIn, GuardedProcedure(IoportIn));
    dispatcher.RegisterProcedure(prIoportOut, GuardedProcedure(IoportOut));
    dispatcher.RegisterProcedure(prGetIoParam,
                                 GuardedProcedure([&context](TSysParamBlock& block, bool& ok) {
                                     GetIoParam(context, block, ok);
                                 }));
}

}  // namespace valdoran
