/*
 * Answers what an export has to know before it starts: whether tables and ports fit, whether the
 * storage names suit DOS, and which settings apply. Each check comes in two layers, one function
 * that builds a text or result without showing it and one that displays it and returns a bool. The
 * input is the model, the export record and the session's connection bytes, which are unpacked
 * into a TComParamRec at each use. Further accessors reach fields of the project record by byte
 * offset.
 */
#include "export/program/export_checks.h"

#include <algorithm>
#include <cstring>

#include "comm/record/com_param_rec.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/record_text.h"
#include "project/records/storage_process.h"

namespace valdoran {

namespace {

// Byte offsets into TProjektParamRec. The accessors below cast the record to raw bytes, so a
// change of its layout shifts them without any compiler message.
constexpr std::size_t kSlavePfadOffset = 815;
constexpr std::size_t kExportCounterOffset = 2083;
constexpr const char* kCrLf = "\r\n";

std::string Num(long v) {
    return std::to_string(v);
}

// Replaces the first # only; a text without one comes back unchanged.
std::string ReplaceHash(std::string text, std::string_view value) {
    const std::size_t at = text.find('#');
    if (at != std::string::npos) text.replace(at, 1, value);
    return text;
}

}  // namespace

std::string SlaveMessdatenPfad(const TProjektParamRec& p) {
    return ShortStrAt(p, kSlavePfadOffset, 10);
}

// The field is a length byte followed by up to 10 characters; a longer path is cut. All 11 bytes
// are cleared first, so that nothing of an older, longer path stays behind the new one.
void SetSlaveMessdatenPfad(TProjektParamRec& p, std::string_view path) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&p) + kSlavePfadOffset;
    const std::size_t n = std::min<std::size_t>(path.size(), 10);
    std::memset(bytes, 0, 11);
    bytes[0] = static_cast<std::uint8_t>(n);
    std::memcpy(bytes + 1, path.data(), n);
}

// Returns a reference into the record, so an increment by the caller changes the record itself. It
// is one byte and wraps from 255 to 0.
std::uint8_t& ExportCounter(TProjektParamRec& p) {
    return reinterpret_cast<std::uint8_t*>(&p)[kExportCounterOffset];
}

// Both table overflows are collected into one text, and the ports are compared only when both
// tables fit. With 51 IO variables and 60 text variables both sentences appear, followed by the
// refusal.
std::string ExportLimitsText(const ProjectModel& m, const TProjektSession& s) {
    std::string text;
    if (static_cast<int>(m.iovars.Count()) > kExportMaxIOVars)
        text += ReplaceHash(" Maximal # IO-Variable zulässig."_cp, Num(kExportMaxIOVars));
    if (static_cast<int>(m.textvars.Count()) > kExportMaxTextVars)
        text += ReplaceHash(" Maximal # TextVariable zulässig."_cp, Num(kExportMaxTextVars));
    if (!text.empty()) return text + " Kein Export!";
    const TComParamRec slave = ComParamFromBytes(s.comSlave);
    const TComParamRec third = ComParamFromBytes(s.comThird);
    if (slave.Port == third.Port) return "Port bei ComParam1 und ComParam2 identisch! Kein Export!";
    return {};
}

bool CheckExportLimits(const ProjectModel& m, const TProjektSession& s) {
    const std::string text = ExportLimitsText(m, s);
    if (text.empty()) return true;
    ShowMeldung(text);
    return false;
}

bool IsAbsoluteStoragePath(std::string_view name) {
    return (name.size() >= 2 && name[1] == ':') || (!name.empty() && name[0] == '\\');
}

// C:\DATEN\MESS.DAT first loses the drive and then the leading backslash; DATEN and MESS are what
// remains to be measured.
bool IsDosFileName(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    if (!name.empty() && name[0] == '\\') name.remove_prefix(1);
    if (name.empty()) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('\\', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        // Only the last dot starts the extension, so A.B.C is measured as A.B. A part such as .DAT
        // becomes empty and fails.
        const std::size_t dot = part.rfind('.');
        if (dot != std::string_view::npos) part = part.substr(0, dot);
        if (part.empty() || part.size() > 8 || part.find(' ') != std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}

// Storage processes count from 1, and the number from the settings is capped at
// kMaxSpeicherprozesse. A name can be counted as absolute and also be listed as failing, since the
// two tests are independent.
TStorageNameCheck StorageNameCheck(const ProjectModel& m) {
    TStorageNameCheck r;
    std::string failing;
    const int count = std::min<int>(m.param.speicherprozZahl, kMaxSpeicherprozesse);
    for (int n = 1; n <= count; ++n) {
        const std::string name = m.speicherprozesse[static_cast<std::size_t>(n)].name.str();
        if (IsAbsoluteStoragePath(name)) ++r.absoluteCount;
        if (!IsDosFileName(name)) failing += "\r" + Num(n) + ":\"" + name + "\"";
    }
    if (!failing.empty()) {
        r.ok = false;
        r.text = ApplyTranslateHook("Speicherprozessname ist kein DOS-Dateiname:") + failing;
    }
    return r;
}

// absoluteCount is set even when a name failed, so the caller can go on to ask about absolute
// paths.
bool CheckSpeicherDateiNamen(const ProjectModel& m, int& absoluteCount) {
    const TStorageNameCheck r = StorageNameCheck(m);
    absoluteCount = r.absoluteCount;
    if (!r.ok) InfoMessageBox(r.text);
    return r.ok;
}

std::string ExportSettingsText(const ProjectModel& m, const TProjektSession& s,
                               const TExportParamRec& e) {
    std::string t;
    const auto line = [&t](std::string_view text) {
        t += text;
        t += kCrLf;
    };
    line("Exporteinstellungen:");
    line("");
    if (m.param.ioAktionenAus != 0) line("IO-Aktionen werden nicht ausgeführt"_cp);
    int locked = 0;
    for (std::size_t k = 1; k <= m.ioKarten.Count(); ++k)
        if (m.ioKarten[k].gesperrt != 0) ++locked;
    if (locked > 0) line(Num(locked) + " IO-Karte(n) gesperrt");
    const int n = static_cast<int>(m.iovars.Count());
    int simulated = 0, withFunction = 0;
    for (int k = 1; k <= n; ++k) {
        const IOVAR& v = m.iovars[static_cast<std::size_t>(k)];
        if (v.simulieren != 0) {
            ++simulated;
            if (v.simFunktion > 0) ++withFunction;
        }
    }
    // With 10 variables, 3 of them simulated and 1 of those with a function, the lines say 7/10
    // and 1/10.
    if (simulated > 0) line(Num(n - simulated) + "/" + Num(n) + " IO-Aktion(en) werden ausgeführt!"_cp);
    if (withFunction > 0) line(Num(withFunction) + "/" + Num(n) + " IO-Aktion(en) werden simuliert!");
    // The keyboard, monitor, visualisation and panel lines depend on the monitor output; without
    // it they are left out even when their own flags are set.
    if (e.monitorAusgabe != 0) {
        line("Daten werden auf Monitor des DOS-Rechners ausgegeben, !!nicht zulässig bei "
             "Einplatinenrechner!!"_cp);
        if (e.tastaturEingabe != 0)
            line("Eingaben von Tastatur des DOS-Rechners möglich, !!nicht zulässig bei "
                 "Einplatinenrechner!!"_cp);
        if (e.monitorExport != 0) line("Monitor wird exportiert");
        if (e.visuExport != 0) line("Visualisierung wird exportiert");
        if (e.bedienfeldExport != 0) line("Bedienfeld wird exportiert");
    }
    if (e.serielleKommunikation != 0) line("Serielle Kommunikation wird ermöglicht"_cp);
    if (e.interruptVerwenden != 0) line("Timer-Interrupt wird verwendet");
    if (e.autoStart != 0) line("Automatischer Projektstart");
    line("Exportpfad:" + e.exportPfad.str());
    line("Slavemessdatenpfad:" + SlaveMessdatenPfad(m.param));
    const TComParamRec slave = ComParamFromBytes(s.comSlave);
    // The stored timeout is multiplied by 10 to give milliseconds, so 50 is listed as 500 ms.
    line("Com-Parameter: Com-Port:" + Num(slave.Port) + " Baudrate:" + Num(slave.BaudRate) +
         " Timeout:" + Num(long(slave.timeoutHs) * 10) + " ms");
    if (slave.modem.modembenutzen != 0) {
        line("Modemverbindung Telnr:" + ComText(slave.modem.ownNumber) + " " +
             ComText(slave.modem.exchangePrefix));
        line("max. Verbind-aufbauzeit(s):" + Num(slave.modem.verbindaufbauzeitsec));
        line("max. Antwortwartezeit(s):" + Num(slave.modem.xantwortwartezeit));
        line("Modemumschaltzeit(ms):" + Num(slave.modem.modemumschaltzeitMs));
        // The password itself is never listed.
        if (slave.modem.password[0] != 0) line("Kennwort:********");
        line(std::string(slave.modem.pulswahl != 0 ? "Pulswahl" : "Tonwahl") +
             (slave.modem.gegenstelleisdn != 0 ? " ISDN " : ""));
    }
    const TComParamRec third = ComParamFromBytes(s.comThird);
    // Port 0 in the alternative record stands for no alternative connection.
    if (third.Port == 0) {
        line("Keine alternativen Com-Parameter!");
    } else {
        std::string alt = "Alternative Com-Parameter: Com-Port:" + Num(third.Port) +
                          " Baudrate:" + Num(third.BaudRate) +
                          " Timeout:" + Num(long(third.timeoutHs) * 10) + " ms";
        if (third.modem.modembenutzen != 0)
            alt += "unzulässige Modemverbindung Telnr:"_cp + ComText(third.modem.ownNumber);
        line(alt);
    }
    line("");
    line("Export durchführen?"_cp);
    return t;
}

// The system box is used only with confirmations on and the program's own question dialogs off;
// otherwise AskYesNoCaption gives the answer.
bool ShowExportSettings(TWindowRef owner, const ProjectModel& m, const TProjektSession& s,
                        const TExportParamRec& e) {
    const std::string text = ExportSettingsText(m, s, e);
    // The whole listing: a question box would cut it at 255 characters.
    if (ConfirmationsOn && !UseDlgForQuestions)
        return SystemMessageBox(owner, "Export durchführen?"_cp, text, MB_ICONQUESTION | MB_YESNO) == IDYES;
    return AskYesNoCaption(owner, "Export durchführen?"_cp, text);
}

}  // namespace valdoran
