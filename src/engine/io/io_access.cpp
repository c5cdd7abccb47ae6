/*
 * Moves values between the interpreter's IO variables, its procedure arguments and the IO cards.
 * CallProcedure hands each system procedure to a layer that checks arguments, raises run errors
 * and writes protocol lines. Below it, InputIOVar and OutputIOVar decide whether a bound user
 * function, a skipped card or the driver serves a variable. Scaling sits between driver and
 * variable, after a read and before a write. The member quiet_ is shared by these layers and turns
 * run errors into a bare ok = false, so a method that sets it puts the old value back before it
 * returns.
 */
#include "engine/io/io_access.h"

#include <algorithm>
#include <cmath>

#include "engine/interpreter/interpreter.h"
#include "engine/io/io_card_drivers.h"
#include "foundation/text/cp1252.h"
#include "foundation/time/date_text.h"
#include "foundation/time/delay_loop.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/time/system_clock.h"
#include "foundation/time/ticks.h"
#include "project/names/element_kinds.h"
#include "project/names/element_names.h"
#include "project/model/model.h"
#include "project/records/storage_process.h"
#include "project/variables/variable_access.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

constexpr int kErrIO = 111;
constexpr int kMessreiheMinRows = 6;
constexpr int kMessreiheMaxRows = 10000;
constexpr int kMessreiheMaxVars = 4;

// A block value rounded into [lo, hi].
std::int64_t Rounded(const TReal6& v, std::int64_t lo, std::int64_t hi) {
    // Rounds first and limits afterwards, so 70000 with the range 0..65535 gives 65535 and -3
    // gives 0. The comparison with lo is negated so that NaN also ends at lo instead of reaching
    // the cast.
    const Extended x = std::nearbyint(v.ToExtended());
    if (!(x >= static_cast<Extended>(lo))) return lo;
    if (x > static_cast<Extended>(hi)) return hi;
    return static_cast<std::int64_t>(x);
}

std::string Num(long v) {
    return LongToStr(static_cast<std::int32_t>(v));
}

}  // namespace

bool IsIOInputKind(int kind) {
    return kind >= ioBinIn && kind <= ioAnaIn && kind % 2 == 0;
}

bool IsIOOutputKind(int kind) {
    return kind >= ioBinOut && kind <= ioAnaOut && kind % 2 == 1;
}

IOAccess::IOAccess(Interpreter& in, IOKarten& cards) : in_(in), m_(in.model), cards_(cards) {
    in_.io = this;
}

IOAccess::~IOAccess() {
    // A second IOAccess made for the same interpreter replaces the pointer; the first one going
    // away must not take the newer one out.
    if (in_.io == this) in_.io = nullptr;
}

void IOAccess::CallProcedure(int n, TSysParamBlock& block, bool& ok) {
    switch (n) {
        case 1:
            HolenProc(block.classes[0], block.numbers[0], block.values[0], ok);
            break;
        case 2:
            AusgebenProc(block.classes[0], block.numbers[0], ok);
            break;
        case 154:
        case 155: {
            // The variable's number is the argument's value.
            const int number = static_cast<int>(Rounded(block.values[0], 0, 65535));
            TReal6 value;
            if (n == 154) {
                // The value read is dropped here because InputIOVar has already stored it in the
                // variable itself.
                HolenProc(kClassIOVar, number, value, ok);
            } else {
                AusgebenProc(kClassIOVar, number, ok);
            }
            break;
        }
        case 56:
            IOINProc(block, ok);
            break;
        case 57:
            IOOUTProc(block, ok);
            break;
        case 86:
            MessreiheProc(block, ok);
            break;
        default:
            ok = false;
    }
}

void IOAccess::Fail(int number, const char* text, bool& ok) {
    if (quiet_) {
        ok = false;
        return;
    }
    in_.SetRunError(number, Cp1252(text), ok);
}

// --- driver access

void IOAccess::IOProcCall(int card, std::uint16_t kind, std::uint16_t channel, TReal6& value,
                          bool& ok) {
    // CallIOProc returns false only when the card has no usable IO entry. A driver that answers
    // with a failure leaves ok false but raises no run error at this level.
    if (!cards_.CallIOProc(card, kind, channel, value, ok))
        Fail(kErrIO, "IO-Prozedur nicht vorhanden!!", ok);
}

bool IOAccess::ChannelInRange(const IOVAR& var) const {
    // The card has to be checked before its run record is read. With a count of 8 for the kind,
    // channels 1 to 8 pass and 0 and 9 are refused.
    if (!cards_.ValidKarte(var.karte)) return false;
    const int count = GetIOKarteWord(m_.IOKarteRun(var.karte), var.ioType);
    return var.kanal >= 1 && var.kanal <= count;
}

void IOAccess::DriverCall(IOVAR& var, TReal6& value, bool& ok, bool report) {
    const auto kind = static_cast<std::uint16_t>(var.ioType);
    const auto channel = static_cast<std::uint16_t>(var.kanal);
    if (report) {
        IOProcCall(var.karte, kind, channel, value, ok);
    } else {
        cards_.CallIOProc(var.karte, kind, channel, value, ok);
    }
    // runCounter1 rises with each attempt, runCounter2 with each failed one; a card without an IO
    // entry counts as failed too.
    ++var.runCounter1;
    if (!ok) ++var.runCounter2;
}

bool IOAccess::CallBoundFunction(const IOVAR& var, bool isOutput, TReal6& value) {
    const int f = var.simFunktion;
    const procfunctyp* rec = m_.ufuncs->Find(f);
    if (f < 1 || f > m_.ufuncs->count || rec == nullptr) return false;
    // The signature has to fit the direction: an output passes its value as the one parameter, an
    // input takes none and delivers the function result. A function with another parameter count
    // is not called and the access fails.
    if (rec->head.paramCount != (isOutput ? 1 : 0)) return false;
    TSysParamBlock block;
    InitParamBlock(in_.StackLevel() + 1, block);
    if (isOutput) {
        block.count = 1;
        block.kinds[0] = pkValue;
        block.values[0] = value;
    }
    TReal6 result;
    if (!in_.CallUserFunctionPrepared(f, block, result)) return false;
    if (!isOutput) value = result;
    return true;
}

// --- IO variables

IOVAR* IOAccess::AccessibleIOVar(int n, bool output, TReal6& value, bool& ok) {
    if (!IsIOVarNrValid(m_, n)) {
        ok = false;
        return nullptr;
    }
    IOVAR& var = m_.iovars[static_cast<std::size_t>(n)];
    // The present value is fetched before the kind is checked. An output sends it to the card; for
    // an input on a skipped card it stays in force, as no driver replaces it.
    GetIOVarValue(m_, n, value);
    if (!(output ? IsIOOutputKind(var.ioType) : IsIOInputKind(var.ioType))) {
        Fail(kErrIO, "IO-Prozedur falscher Variablentyp!!", ok);
        return nullptr;
    }
    if (!cards_.ValidKarte(var.karte)) {
        ok = false;
        return nullptr;
    }
    return &var;
}

bool IOAccess::SimulatedAccess(IOVAR& var, bool output, TReal6& value, bool& ok, bool& done) {
    // Simulation wins over the card state: with simulieren set the function is called even when
    // the card is skipped. On a skipped card without simulation nothing is called, value stays as
    // it came in and ok is untouched, so the access counts as served.
    if (!cards_.Skipped(var.karte) && var.simulieren == 0) return false;
    done = true;
    if (var.simulieren != 0 && !CallBoundFunction(var, output, value)) ok = false;
    return true;
}

// Callers pass ok in as true, because the simulated path can only clear it. done turns true once a
// function, a skipped card or the driver has taken the access, so ok = false with done = true
// means it was tried and failed.
void IOAccess::InputIOVar(int n, bool& ok, bool& done) {
    done = false;
    TReal6 value;
    IOVAR* var = AccessibleIOVar(n, false, value, ok);
    if (var == nullptr) return;
    if (!SimulatedAccess(*var, false, value, ok, done)) {
        if (!ChannelInRange(*var)) {
            ok = false;
            return;
        }
        done = true;
        DriverCall(*var, value, ok, true);
        // Only values from the driver are scaled; a bound function's result is stored as it is. A
        // scaled result that TReal6 cannot hold counts as a failure, and the variable then keeps
        // its former value.
        if (ok && IsScaledInput(*var)) {
            const auto scaled = TReal6::TryFrom(ScaleIOValue(*var, value.ToExtended()));
            if (scaled) {
                value = *scaled;
            } else {
                ok = false;
            }
        }
    }
    if (ok && done) {
        SetIOVarValue(m_, n, value);
        if (in_.debugMode == 4) in_.TraceEntry(true, trValueArg, n, value.ToExtended());
    }
}

void IOAccess::OutputIOVar(int n, bool& ok, bool& done) {
    done = false;
    TReal6 value;
    IOVAR* var = AccessibleIOVar(n, true, value, ok);
    if (var == nullptr) return;
    if (!SimulatedAccess(*var, true, value, ok, done)) {
        if (!ChannelInRange(*var)) {
            ok = false;
            return;
        }
        // Unscaling comes before the driver call. A raw value that does not fit TReal6 ends the
        // access with done still false, so nothing reaches the card.
        if (IsScaledOutput(*var)) {
            const auto raw = TReal6::TryFrom(UnscaleIOValue(*var, value.ToExtended()));
            if (!raw) {
                ok = false;
                return;
            }
            value = *raw;
        }
        done = true;
        DriverCall(*var, value, ok, true);
    }
    if (ok && done && in_.debugMode == 4) in_.TraceEntry(true, trValueArg, n, value.ToExtended());
}

void IOAccess::ProcLine(bool holen, int fault, int operandClass, int n) {
    std::string line = GetTimeNowStr();
    // Faults 1 and 2 mean that class or number was unusable, so only the bare numbers are printed.
    // The variable is looked up for fault 3 alone, where its number has already been checked.
    if (fault < 3) {
        line += (holen ? " Holen-Proc-Paramfehler:" : " Ausgeben-Proc-Paramfehler:") +
                Num(operandClass) + " " + Num(n);
    } else {
        const IOVAR& var = m_.iovars[static_cast<std::size_t>(n)];
        line += (holen ? " Holen-Proc-Fehler:" : " Ausgeben-Proc-Fehler:") + var.name.str() +
                LongToStrWidth(var.runCounter1, 8) + LongToStrWidth(var.runCounter2, 8);
    }
    in_.WriteProtokoll(line);
}

void IOAccess::HolenProc(int operandClass, int n, TReal6& value, bool& ok) {
    const bool ignore = m_.param.ioProcFehlerIgnorieren != 0;
    int fault = 0;
    if (operandClass != kClassIOVar) {
        fault = 1;
    } else if (!IsIOVarNrValid(m_, n)) {
        fault = 2;
    } else {
        IOVAR& var = m_.iovars[static_cast<std::size_t>(n)];
        ++var.runCounter620;
        bool done = false, varOk = true;
        const bool wasQuiet = quiet_;
        // With errors ignored, the inner calls stay quiet. The former setting is restored
        // afterwards rather than set to false, because an outer caller may already have asked for
        // quiet.
        quiet_ = quiet_ || ignore;
        InputIOVar(n, varOk, done);
        quiet_ = wasQuiet;
        if (varOk) {
            value = var.wert;
        } else {
            fault = 3;
        }
    }
    // A fault always leaves a protocol line; it stops the statement only when errors are not
    // ignored. With errors ignored, ok stays as it came in and value keeps its former content.
    if (fault != 0) {
        if (!ignore) ok = false;
        ProcLine(true, fault, operandClass, n);
    }
    if (!ok) Fail(kErrIO, "Get-IO-Prozedur-Fehler!!", ok);
}

void IOAccess::AusgebenProc(int operandClass, int n, bool& ok) {
    const bool ignore = m_.param.ioProcFehlerIgnorieren != 0;
    int fault = 0;
    if (operandClass != kClassIOVar) {
        fault = 1;
    } else if (!IsIOVarNrValid(m_, n)) {
        fault = 2;
    } else {
        ++m_.iovars[static_cast<std::size_t>(n)].runCounter620;
        bool done = false, varOk = true;
        const bool wasQuiet = quiet_;
        quiet_ = quiet_ || ignore;
        OutputIOVar(n, varOk, done);
        quiet_ = wasQuiet;
        if (!varOk) fault = 3;
    }
    if (fault != 0) {
        if (!ignore) ok = false;
        ProcLine(false, fault, operandClass, n);
    }
    if (!ok) Fail(kErrIO, "Put-IO-Prozedur Fehler!!", ok);
}

// --- card channels

void IOAccess::CardChannelProc(bool input, TSysParamBlock& block, bool& ok) {
    const bool ignore = m_.param.ioProcFehlerIgnorieren != 0;
    // Argument slots: 0 card, 1 kind, 2 channel, 3 the value, read for IOOUT and filled for IOIN.
    // A number out of range is pulled to the nearest bound, so card -1 becomes 0 and fails the
    // card check.
    const int card = static_cast<int>(Rounded(block.values[0], 0, 65535));
    const int kind = static_cast<int>(Rounded(block.values[1], 0, 65535));
    const int channel = static_cast<int>(Rounded(block.values[2], 0, 65535));
    // Unlike a variable on a skipped card, which counts as served, direct access to a skipped card
    // is a failure.
    bool accessOk = cards_.ValidKarte(card) && !cards_.Skipped(card);
    if (accessOk) {
        const int count = GetIOKarteWord(m_.IOKarteRun(card), kind);
        accessOk = (input ? IsIOInputKind(kind) : IsIOOutputKind(kind)) && channel >= 1 &&
                   channel <= count;
    }
    if (accessOk) {
        TReal6 value = input ? TReal6{} : block.values[3];
        const bool wasQuiet = quiet_;
        quiet_ = quiet_ || ignore;
        IOProcCall(card, static_cast<std::uint16_t>(kind), static_cast<std::uint16_t>(channel),
                   value, accessOk);
        quiet_ = wasQuiet;
        if (accessOk && input) block.values[3] = value;
    }
    if (accessOk) return;
    const std::string where = Num(card) + LongToStrWidth(kind, 3) + LongToStrWidth(channel, 3);
    if (input) {
        // IOIN writes its protocol line only when errors are ignored, while IOOUT below writes one
        // for each failure.
        if (ignore) {
            in_.WriteProtokoll(GetTimeNowStr() + " IOIN-Fehler:" + where);
            return;
        }
        ok = false;
        Fail(kErrIO, "Get-IO-Prozedur-Fehler!!", ok);
        return;
    }
    in_.WriteProtokoll(GetTimeNowStr() + " IOOUT-Proc:" + where);
    if (ignore) return;
    ok = false;
    Fail(kErrIO, "Put-IO-Prozedur Fehler!!", ok);
}

void IOAccess::IOINProc(TSysParamBlock& block, bool& ok) {
    CardChannelProc(true, block, ok);
}

void IOAccess::IOOUTProc(TSysParamBlock& block, bool& ok) {
    CardChannelProc(false, block, ok);
}

// --- start values

void IOAccess::OutputIOStartValues() {
    const bool wasQuiet = quiet_;
    quiet_ = true;
    for (std::size_t n = 1; n <= m_.iovars.Count(); ++n) {
        IOVAR& var = m_.iovars[n];
        if (!IsIOOutputKind(var.ioType)) continue;
        // OutputIOVar sends the variable's stored value, so the start value must be in place
        // first. It stays there even when the output fails, and one failing variable does not hold
        // up the rest.
        var.wert = var.anfangswert;
        bool ok = true, done = false;
        OutputIOVar(static_cast<int>(n), ok, done);
    }
    quiet_ = wasQuiet;
    in_.WriteRunTraceLine("IO-Startwerte wurden ausgegeben");
}

// --- Messreihe

void IOAccess::MessreiheProc(TSysParamBlock& block, bool& ok) {
    // Slots: 0 number of columns (1 to 4), 1 spacing in microseconds, 2 number of rows (6 to
    // 10000), 3 the text variable with the series name, from 4 on the input variables.
    const int fzahl = static_cast<int>(Rounded(block.values[0], 0, 255));
    const auto spacing = static_cast<std::int32_t>(Rounded(block.values[1], INT32_MIN, INT32_MAX));
    const auto wzahl = static_cast<std::int32_t>(Rounded(block.values[2], INT32_MIN, INT32_MAX));
    bool valid = block.classes[3] == kClassTextVar && IsTextVarNrValid(m_, block.numbers[3]) &&
                 fzahl >= 1 && fzahl <= kMessreiheMaxVars && wzahl >= kMessreiheMinRows &&
                 wzahl <= kMessreiheMaxRows;
    for (int i = 0; valid && i < fzahl; ++i) {
        const int cls = block.classes[4 + i];
        const int n = block.numbers[4 + i];
        valid = cls == kClassIOVar && IsIOVarNrValid(m_, n) &&
                IsIOInputKind(m_.iovars[static_cast<std::size_t>(n)].ioType);
    }
    if (!valid) {
        ok = false;
        return;
    }

    TMessreihe series;
    InitSpeicherprozessRec(series.rec);
    series.rec.name = m_.textvars[block.numbers[3]].text.view();
    series.rec.spaltenzahl = static_cast<std::int16_t>(fzahl);
    // The record holds milliseconds: a spacing of 2500 is stored as 2.5.
    series.rec.intervall = TReal6::From(static_cast<Extended>(spacing) / 1000);
    series.rec.maxDatensaetze = static_cast<std::int16_t>(wzahl);
    for (int i = 0; i < fzahl; ++i) {
        series.rec.spalten[i].operandClass = kClassIOVar;
        series.rec.spalten[i].number = block.numbers[4 + i];
    }
    series.startZeit = series.endZeit = GetNowLinZeit();
    series.times.assign(static_cast<std::size_t>(wzahl), TReal6{});
    series.values.assign(static_cast<std::size_t>(fzahl),
                         std::vector<TReal6>(static_cast<std::size_t>(wzahl)));

    const std::uint32_t start = GetTicks();
    for (int r = 0; r < wzahl; ++r) {
        for (int i = 0; i < fzahl; ++i) {
            bool sampleOk = true;  // a failed sample is recorded, the series goes on
            HolenProc(kClassIOVar, block.numbers[4 + i],
                      series.values[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)],
                      sampleOk);
        }
        // The wait comes on top of the time the reads take; a spacing of 0 or less reads without a
        // pause.
        if (spacing > 0) DelayMicroseconds(spacing);
    }
    // Row times are spread evenly over the measured duration instead of being taken per row: 100
    // rows in 500 ms give a distance of 5 and times 0, 5, up to 495.
    const Extended distance = static_cast<Extended>(TickDiff(GetTicks(), start)) / wzahl;
    for (int r = 0; r < wzahl; ++r)
        series.times[static_cast<std::size_t>(r)] = TReal6::From(r * distance);
    series.endZeit = GetNowLinZeit();

    if (!hooks.writeMessreihe || !hooks.writeMessreihe(series)) ok = false;
}

// --- channel tests and read-outs

void IOAccess::ReadChannelForVar(IOVAR& var, TReal6& value, bool& ok, bool& done) {
    done = false;
    if (!ChannelInRange(var)) {
        ok = false;
        return;
    }
    done = true;
    DriverCall(var, value, ok, false);
}

void IOAccess::WriteChannelForVar(IOVAR& var, TReal6& value, bool& ok, bool& done) {
    // The direction lies in var.ioType, which DriverCall hands to the driver as the kind, so
    // reading and writing share one path.
    ReadChannelForVar(var, value, ok, done);
}

void IOAccess::TestIOChannel(int card, int kind, int channel, bool& done, bool& ok, TReal6& value,
                             TReal6& raw, int ioVarNr) {
    // The record lives only for this call, so the counters of the real variable are not touched;
    // ioVarNr supplies just the scaling, and its own card and channel play no part.
    IOVAR test{};
    test.name = "TEST";
    test.karte = static_cast<std::int16_t>(card);
    test.kanal = static_cast<std::int16_t>(channel);
    test.ioType = static_cast<std::int16_t>(kind);
    const IOVAR* scaling = nullptr;
    if (IsIOVarNrValid(m_, ioVarNr) && IsIOVarScaled(m_, ioVarNr))
        scaling = &m_.iovars[static_cast<std::size_t>(ioVarNr)];
    ok = true;
    if (IsIOInputKind(kind)) {
        ReadChannelForVar(test, raw, ok, done);
        value = raw;
        if (ok && scaling) {
            const auto scaled = TReal6::TryFrom(ScaleIOValue(*scaling, raw.ToExtended()));
            if (scaled) {
                value = *scaled;
            } else {
                ok = false;
            }
        }
        return;
    }
    raw = value;
    if (scaling) {
        const auto unscaled = TReal6::TryFrom(UnscaleIOValue(*scaling, value.ToExtended()));
        if (!unscaled) {
            ok = false;
            done = false;
            return;
        }
        raw = *unscaled;
    }
    WriteChannelForVar(test, raw, ok, done);
}

void IOAccess::ListAnalogInputVars(int card, TAnalogVarList& list) {
    list.fill(0);
    if (!cards_.ValidKarte(card)) return;
    int count = GetIOKarteWord(m_.IOKarteRun(card), 8);
    if (count > kCardReadChannels) {
        std::string text = "Nur die ersten # von # Kanälen werden verwendet"_cp;
        // Each search finds the first mark left, so the limit must go in before the real count:
        // with 200 channels the text reads 150 of 200.
        text.replace(text.find('#'), 1, Num(kCardReadChannels));
        text.replace(text.find('#'), 1, Num(count));
        ShowMessageText(text);
        count = kCardReadChannels;
    }
    for (int c = 1; c <= count; ++c) {
        // When several variables share a channel, the one with the lowest number is listed.
        for (std::size_t n = 1; n <= m_.iovars.Count(); ++n) {
            const IOVAR& v = m_.iovars[n];
            if (v.karte == card && v.kanal == c && v.ioType == ioAnaIn) {
                list[static_cast<std::size_t>(c - 1)] = static_cast<std::uint16_t>(n);
                break;
            }
        }
    }
}

void IOAccess::ReadCardInputs(int card, TCardInputs& inputs, TAnalogVarList& analogVars) {
    inputs = TCardInputs{};
    ListAnalogInputVars(card, analogVars);
    if (!cards_.ValidKarte(card)) return;
    for (int kind = 0; kind <= 8; kind += 2) {
        // Kinds 0, 2, 4, 6, 8 become rows 0 to 4; channel c lies at index c - 1. Channels beyond
        // the count keep the initial value and failed = false.
        const auto k = static_cast<std::size_t>(kind / 2);
        const int count =
            std::min<int>(GetIOKarteWord(m_.IOKarteRun(card), kind), kCardReadChannels);
        for (int c = 1; c <= count; ++c) {
            const auto i = static_cast<std::size_t>(c - 1);
            IOVAR test{};
            test.name = "TEST";
            test.karte = static_cast<std::int16_t>(card);
            test.kanal = static_cast<std::int16_t>(c);
            test.ioType = static_cast<std::int16_t>(kind);
            bool ok = true, done = false;
            TReal6 value;
            ReadChannelForVar(test, value, ok, done);
            inputs.failed[k][i] = !ok;
            if (ok && kind == 8 && analogVars[i] != 0) {
                const auto scaled =
                    TReal6::TryFrom(ScaleIOValue(m_.iovars[analogVars[i]], value.ToExtended()));
                // If the scaled value does not fit TReal6, the raw value is kept and the channel
                // is not marked as failed.
                if (scaled) value = *scaled;
            }
            inputs.values[k][i] = value;
        }
    }
}

}  // namespace valdoran
