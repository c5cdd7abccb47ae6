/*
 * Edits the parameters of a storage process and decides whether its measurement file can still be
 * continued. The constructor builds the items and SetupWindow fills them, converting the stored
 * units to those shown; canclose converts back, checks everything on a copy and assigns the bound
 * record as its last step. TSpeicherprozOptions is the one way in this code to the options that
 * have no plain field access here, partly through accessor objects and partly through byte
 * positions. ShowSpeicherprozDlg compares the record before and after the dialog and marks a file
 * whose time format no longer fits.
 */
#include "dialogs/storage/storage_process_dialog.h"

#include <cmath>

#include "dialogs/dialog_show.h"
#include "foundation/files/files.h"
#include "foundation/files/records.h"
#include "foundation/text/cp1252.h"
#include "measure/recording/storage_file_fields.h"
#include "measure/recording/storage_files.h"
#include "project/files/derived_file_names.h"
#include "project/model/message_shortcuts.h"
#include "project/recording/storage_process_run.h"
#include "ui/framework/dialogs/dialog_item_builders.h"
#include "ui/framework/dialogs/dialog_item_values.h"

namespace valdoran {

namespace {

constexpr int kWidth = 83;
constexpr int kHeight = 28;
// Byte positions within TSpeicherprozRec, of a 16-bit word and of a one-byte flag. They are not
// tied to a member, so a change to the record's layout must keep them in step.
constexpr std::size_t kOffsetAt = 226;
constexpr std::size_t kAlignAt = 262;
constexpr int kInputX = 40;

std::uint8_t* Bytes(TSpeicherprozRec& rec) { return reinterpret_cast<std::uint8_t*>(&rec); }
const std::uint8_t* Bytes(const TSpeicherprozRec& rec) {
    return reinterpret_cast<const std::uint8_t*>(&rec);
}

// Lets the const getters build the accessor objects on a non-const record. Only reading calls may
// go through it: ShowSpeicherprozDlg passes a record that is itself const, and writing to that
// would be undefined behaviour.
TSpeicherprozRec& Mutable(const TSpeicherprozRec& rec) { return const_cast<TSpeicherprozRec&>(rec); }

}  // namespace

std::uint16_t TSpeicherprozOptions::Offset(const TSpeicherprozRec& rec) {
    return LoadAt<std::uint16_t>(Bytes(rec), kOffsetAt);
}
void TSpeicherprozOptions::SetOffset(TSpeicherprozRec& rec, std::uint16_t v) {
    StoreAt(Bytes(rec), kOffsetAt, v);
}
bool TSpeicherprozOptions::Overwrite(const TSpeicherprozRec& rec) {
    return SpeicherprozessFileFields(Mutable(rec)).Overwrite();
}
void TSpeicherprozOptions::SetOverwrite(TSpeicherprozRec& rec, bool v) {
    SpeicherprozessFileFields(rec).SetOverwrite(v);
}
bool TSpeicherprozOptions::Relative(const TSpeicherprozRec& rec) {
    return SpeicherprozessRun(Mutable(rec)).ByCycles();
}
void TSpeicherprozOptions::SetRelative(TSpeicherprozRec& rec, bool v) {
    // The record keeps a kind of time rather than a flag: 1 for relative, 0 for absolute.
    SpeicherprozessRun(rec).SetTimeKind(v ? 1 : 0);
}
// A non-zero byte of whatever value reads as set, while SetAlign writes just 1 or 0.
bool TSpeicherprozOptions::Align(const TSpeicherprozRec& rec) { return Bytes(rec)[kAlignAt] != 0; }
void TSpeicherprozOptions::SetAlign(TSpeicherprozRec& rec, bool v) { Bytes(rec)[kAlignAt] = v ? 1 : 0; }
bool TSpeicherprozOptions::Numbered(const TSpeicherprozRec& rec) {
    return SpeicherprozessFileFields(Mutable(rec)).NumberedNames();
}
void TSpeicherprozOptions::SetNumbered(TSpeicherprozRec& rec, bool v) {
    SpeicherprozessFileFields(rec).SetNumberedNames(v);
}
bool TSpeicherprozOptions::CannotAppend(const TSpeicherprozRec& rec) {
    return SpeicherprozessFileFields(Mutable(rec)).NewFileRequest();
}
void TSpeicherprozOptions::SetCannotAppend(TSpeicherprozRec& rec) {
    SpeicherprozessFileFields(rec).SetNewFileRequest(true);
}

// An empty name and one of blanks only both give npos in the first search and are refused.
// "Messung 1" passes; "a.b", "x\y" and "C:x" fail. Blanks around a valid name are not removed.
bool IsValidStoragePrefix(std::string_view name) {
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    return name.find_first_of("./\\:") == std::string_view::npos;
}

tspeicherprozdlg::tspeicherprozdlg(TWindowRef owner, TSpeicherprozRec& rec)
    : Tvxdialog(owner), rec_(rec) {
    SetDialogId(408);
    GetDlgMetricsScaled();
    TDlgItemArray& p = *par;
    int i = 1;
    const struct {
        const char* caption;
        const char* hint;
    } labels[] = {
        {"Dateinameprefix:", "Der Vor-Prefix-Teil des Namens der Speicherdatei"},
        {"Speicherabstand(s):",
         "Der Abstand in Sekunden, in dem vom Speicherprozess Daten gespeichert werden."},
        {"Entzerrungsoffset:",
         "Dient zur gleichmäßigen Verteilung der Aktivitäten auf die Projekttakte."},
        {"Datei-Puffer leeren nach (Datensätze):",
         "Abstand der erzwungenen physikalischen Speicherung der Daten, zur Vermeidung von "
         "Datenverlusten bei Systemversagen. Ist der Wert=0, so erfolgt keine erzwungene "
         "Speicherung der Daten."},
        {"max. Aufzeichnungszeitraum (Min.):",
         "Ist der Aufzeichnungszeitraum erreicht, so wird die 1. Hälfte der Datei verworfen. Ist "
         "Aufzeichnungszeitraum=0, so erfolgt keine Begrenzung der Dateigröße."},
    };
    // The five labels land in p[1..5]. The inputs below copy their hints from exactly these slots,
    // so a label added or moved here shifts the hints too.
    for (int k = 0; k < 5; ++k) {
        AddDlgLabel(1, 1 + 2 * k, k, 38, Cp1252(labels[k].caption), p[i]);
        p[i++].hint = Cp1252(labels[k].hint);
    }
    labelcount = std::uint16_t(i - 1);
    AddDlgEmptyEdit(kInputX, 1, 0, 40, p[i]);
    p[i++].hint = p[1].hint;
    AddDlgNumberEdit(kInputX, 3, 1, 10, "", p[i]);
    p[i++].hint = p[2].hint;
    AddDlgNumberEdit(kInputX, 5, 2, 10, "", p[i]);
    p[i++].hint = p[3].hint;
    AddDlgSpinEdit(kInputX, 7, 3, 10, 0, 65535, "", p[i]);
    p[i++].hint = p[4].hint;
    AddDlgNumberEdit(kInputX, 9, 4, 10, "", p[i]);
    p[i++].hint = p[5].hint;
    const struct {
        const char* caption;
        const char* hint;
    } boxes[] = {
        {"existierende Datei beim Öffnen überschreiben",
         "Wird diese Option gewählt, so wird die Datei überschrieben, andernfalls werden die Daten "
         "an die Datei angehängt"},
        {"Zeitpunkte relativ in ms",
         "Wird diese Option gewählt, so erfolgt die Speicherung des Zeitpunkts relativ zum "
         "Speicherungsstart in ms. Andernfalls werden die absoluten Zeitpunkte gespeichert."},
        {"Speicherzeitpunkte ausrichten", "Speicherzeitpunkte auf ganze Zeitperioden ausrichten"},
        {"Dateinamen aktualisieren(1,2,3..)",
         "Bei Öffnen der Datei jeweils einen neuen Namen verwenden.Dateinamen: <name>1, <name>2, "
         "<name>3 ... ."},
    };
    // The input numbers continue at 5, after the five edits 0..4, and so answer to
    // spUeberschreiben to spNummeriert (305..308). The order of boxes must follow that of the
    // enum.
    for (int k = 0; k < 4; ++k) {
        AddDlgCheckBox(1, 12 + 2 * k, 5 + k, 60, Cp1252(boxes[k].caption), p[i]);
        p[i++].hint = Cp1252(boxes[k].hint);
    }
    // i is 15 here: five labels and nine inputs are in place, so the count is 15 - 1 - 5 = 9.
    inputcount = std::uint16_t(i - 1 - labelcount);
    int count = 2;
    AddDlgStdButtons(kWidth, kHeight - 6, i, count, p);
    itemcount = std::uint16_t(i + count);
    SetDlgHeader(kWidth, kHeight, "Speicherparameter wählen"_cp, p[0]);
    SetupWindow();
}

void tspeicherprozdlg::SetupWindow() {
    Tvxdialog::SetupWindow();
    SetDlgItemStrMax(*this, spName, rec_.name.str(), 70);
    // Stored in milliseconds and shown in seconds: 1500 appears as 1.5. canclose multiplies by
    // 1000 again, so both places must use the same factor.
    SetDlgItemReal(*this, spIntervall, rec_.intervall.ToExtended() / 1000, kTimeFormat);
    SetDlgItemLong(*this, spOffset, TSpeicherprozOptions::Offset(rec_), 5);
    // flushZahl is a signed 16-bit field used for 0..65535. The cast brings large counts back:
    // 40000 is stored as -25536 and shown as 40000 again.
    SetDlgSpinValue(*this, spFlush, static_cast<std::uint16_t>(rec_.flushZahl), 5, 0, 65535);
    SetDlgItemReal(*this, spMaxDauer, rec_.maxDauer.ToExtended() / 60, 0);
    SetDlgItemChecked(*this, spUeberschreiben, TSpeicherprozOptions::Overwrite(rec_));
    SetDlgItemChecked(*this, spRelativ, TSpeicherprozOptions::Relative(rec_));
    SetDlgItemChecked(*this, spAusrichten, TSpeicherprozOptions::Align(rec_));
    SetDlgItemChecked(*this, spNummeriert, TSpeicherprozOptions::Numbered(rec_));
}

bool tspeicherprozdlg::canclose() {
    if (!Tvxdialog::canclose()) return false;
    // Everything is changed on this copy, so each return false below leaves rec_ as it was and the
    // dialog open.
    TSpeicherprozRec copy = rec_;
    const std::string name = ReadDlgItemStr(*this, spName, 70);
    if (!IsValidStoragePrefix(name)) {
        FocusInputError(spName, false);
        return false;
    }
    copy.name = name;
    bool ok = true;
    int errorId = 0;
    // The variables for the range checks start from the stored values, converted to the units of
    // the dialog. The four reads share ok and errorId, which are looked at once after the last of
    // them.
    TReal6 seconds = TReal6::From(copy.intervall.ToExtended() / 1000);
    ReadDlgRealInRange(*this, spIntervall, seconds, TReal6::From(0.001L), TReal6::From(1000000),
                       ok, errorId);
    std::uint16_t offset = TSpeicherprozOptions::Offset(copy);
    ReadDlgWordInRange(*this, spOffset, offset, 0, 40, ok, errorId);
    std::uint16_t flush = static_cast<std::uint16_t>(copy.flushZahl);
    ReadDlgWordInRange(*this, spFlush, flush, 0, 65535, ok, errorId);
    TReal6 minutes = TReal6::From(copy.maxDauer.ToExtended() / 60);
    ReadDlgRealInRange(*this, spMaxDauer, minutes, TReal6::From(0), TReal6::From(1000000), ok,
                       errorId);
    if (!ok) {
        FocusInputError(errorId, true);
        return false;
    }
    // Milliseconds and seconds kept exact for inputs of at most 3 decimals.
    copy.intervall = TReal6::From(std::round(seconds.ToExtended() * 1000 * 1e6L) / 1e6L);
    // A binary real holds 0.1 minutes only approximately; times 60 and rounded to six decimals it
    // becomes 6 seconds.
    copy.maxDauer = TReal6::From(std::round(minutes.ToExtended() * 60 * 1e6L) / 1e6L);
    TSpeicherprozOptions::SetOffset(copy, offset);
    copy.flushZahl = static_cast<std::int16_t>(flush);
    const bool overwrite = ReadDlgItemChecked(*this, spUeberschreiben);
    const bool relative = ReadDlgItemChecked(*this, spRelativ);
    TSpeicherprozOptions::SetOverwrite(copy, overwrite);
    TSpeicherprozOptions::SetRelative(copy, relative);
    TSpeicherprozOptions::SetAlign(copy, ReadDlgItemChecked(*this, spAusrichten));
    TSpeicherprozOptions::SetNumbered(copy, ReadDlgItemChecked(*this, spNummeriert));
    // Relative times count from the start of storing, so appended data would begin again at small
    // values within the same file. Relative time is therefore accepted only together with
    // overwriting.
    if (relative && !overwrite) {
        ShowFehlerMeldung("Bei relativer Zeit ist das Anhängen von Daten nicht möglich"_cp);
        return false;
    }
    // Runs on the copy once all fields are set, so that the record count belongs to the new
    // values, and before the copy is taken over.
    CalcSpeicherprozessMaxDatensaetze(copy);
    rec_ = copy;
    return true;
}

// The file is looked up under the new name, so a prefix changed to one without a file gives false.
// With a file present, only absolute time both before and after gives false: relative to absolute
// changes the format, and relative time afterwards rules out appending in itself.
bool StorageFileNeedsNewFormat(const TSpeicherprozRec& before, const TSpeicherprozRec& after) {
    if (!FileExists(MakeSpeicherDateiName(after))) return false;
    const bool relative = TSpeicherprozOptions::Relative(after);
    return relative || relative != TSpeicherprozOptions::Relative(before);
}

bool ShowSpeicherprozDlg(bool isNew, TWindowRef owner, TSpeicherprozRec& rec) {
    // Taken before the dialog runs, since OK overwrites rec and the old kind of time would be
    // lost.
    const TSpeicherprozRec before = rec;
    if (!ShowDialogAndRepaint<tspeicherprozdlg>(owner, rec)) return false;
    // Example: an existing file with relative time is switched to absolute and overwrite is turned
    // off. The mark is set here and the message below follows. isNew holds back only the message,
    // not the mark, and nothing in this function clears a mark set earlier.
    if (StorageFileNeedsNewFormat(before, rec)) TSpeicherprozOptions::SetCannotAppend(rec);
    if (TSpeicherprozOptions::CannotAppend(rec) && !TSpeicherprozOptions::Overwrite(rec) && !isNew)
        ShowFehlerMeldung("Anhängen von Daten an Datendatei nicht möglich"_cp);
    return true;
}

}  // namespace valdoran
