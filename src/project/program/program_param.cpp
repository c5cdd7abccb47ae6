/*
 * Fills, reads, repairs and writes the program settings record, which travels to and from disk as
 * raw bytes. StartProgram sets the defaults first, then reads the file over them, and sets the
 * defaults again if the read fails. The speech engine names and the version fixes are applied
 * later by separate calls, so a record fresh from ReadProgramParam does not have them yet.
 */
#include "project/program/program_param.h"

#include <cstring>
#include <filesystem>

#include "foundation/text/cp1252.h"
#include "foundation/files/file_operations.h"
#include "foundation/files/path_map.h"
#include "foundation/files/paths.h"
#include "foundation/files/record_file.h"
#include "foundation/text/strings.h"
#include "foundation/text/text_hooks.h"
#include "project/files/project_files.h"

namespace valdoran {

void InitProgParam(TProgParamRec& rec) {
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.visuGridStep = TReal6::From(1.0L);
    rec.real7 = TReal6::From(0.5L);
    // Pitch and speed are 0 after the clearing, so both calls fill in the defaults.
    FixStandardVoice(rec.maleVoice, 1);
    FixStandardVoice(rec.femaleVoice, 2);
}

void FixStandardVoice(TSprecherRec& voice, int speakerKind) {
    // One nonzero value is enough to keep the voice: pitch 0 with speed 30 stays as it is.
    if (voice.pitch != 0 || voice.speed != 0) return;
    voice.voice = speakerKind == 2 ? kDefaultFemaleVoice : kDefaultMaleVoice;
    voice.pitch = kDefaultVoicePercent;
    voice.speed = kDefaultVoicePercent;
}

namespace {

void FixReadFields(TProgParamRec& rec) {
    FixStandardVoice(rec.maleVoice, 1);
    FixStandardVoice(rec.femaleVoice, 2);
    if (rec.byte74 == 0) rec.byte74 = 14;
    rec.timerChipTiming = 0;
    rec.byte76 = 0;
}

bool EntryExists(std::string_view name) {
    std::error_code ec;
    // With the error code, a failed check gives false instead of an exception, so ReadProgramParam
    // reports such a file as Missing.
    return std::filesystem::exists(MapPath(name), ec);
}

}  // namespace

TProgParamRead ReadProgramParam(std::string_view name, TProgParamRec& rec, bool& ok) {
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    ok = false;
    TProgParamRead result = TProgParamRead::Missing;
    if (EntryExists(name)) {
        // Reading into a separate record keeps rec all zero when the read fails partway.
        TProgParamRec read{};
        std::memset(static_cast<void*>(&read), 0, sizeof read);
        const TRecordTableRead r = ReadSingleRecordBytes(name, &read, sizeof read, kAnyPrefix);
        if (r.ok) {
            rec = read;
            ok = true;
            ReportRecordFileCut(r);
            std::uint8_t attr = 0;
            // A read-only file still leaves ok true and its values in rec. If the attributes
            // cannot be obtained, the result is Ok.
            const bool readOnly = GetFileAttr(name, attr) && (attr & kAttrReadOnly) != 0;
            result = readOnly ? TProgParamRead::ReadOnly : TProgParamRead::Ok;
        } else {
            result = TProgParamRead::Unreadable;
        }
    }
    FixReadFields(rec);
    return result;
}

bool WriteProgramParam(std::string_view name, const TProgParamRec& rec) {
    return WriteRecordTableBytes(name, sizeof rec, &rec, 1);
}

std::string ProgParamReadMessage(TProgParamRead result, std::string_view name) {
    switch (result) {
        case TProgParamRead::Ok:
            return {};
        case TProgParamRead::Missing:
            return InsertTextArg("Die Datei # konnte nicht geöffnet werden!"_cp, name);
        case TProgParamRead::ReadOnly:
            return InsertTextArg(
                "Die Datei # ist schreibgeschützt! Schreibschutz bei dieser Datei und allen anderen Valdoran-Dateien entfernen!"_cp,
                name);
        case TProgParamRead::Unreadable:
            return InsertTextArg("Die Datei # konnte nicht gelesen werden!"_cp, name);
    }
    return {};
}

namespace {

void FixFileName(TShortStr<255>& path, std::string_view required) {
    // The required name must be in capitals to match. A match keeps the stored folder and
    // spelling; otherwise the whole path, folder included, is replaced by the bare name.
    if (UpperCaseStr(GetFileName(path.view())) != required) path = required;
}

}  // namespace

void FixSpeechEngineNames(TProgParamRec& rec) {
    FixFileName(rec.speechServer, "LGXSERV.EXE");
    FixFileName(rec.speechLibrary, "SAPI.DLL");
}

void ApplyProgParamVersionFixes(TProgParamRec& rec) {
    // The three checks are independent: version 50 passes through all of them, 150 only through
    // the one below 240, and 240 through none.
    if (rec.version < 142) {
        rec.pascalStyleRoutineInput = 1;
        rec.listsAsTrees = 1;
        rec.measureTablesAsWindowsTables = 1;
        rec.dialogHelp = 1;
        rec.helpAtField = 0;
    }
    if (rec.version < 240) {
        rec.openGlBits[0] = 32;
        rec.openGlBits[1] = 16;
        rec.openGlBits[2] = 1;
        rec.openGlBits[3] = 1;
    }
    if (rec.version < 90) {
        rec.option161 = 1;
        rec.version = 90;
    }
}

}  // namespace valdoran
