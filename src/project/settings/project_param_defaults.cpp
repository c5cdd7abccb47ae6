/*
 * Creates, reads, checks, completes and writes the project settings record, whose memory image is
 * the file content. Reading goes from file bytes through a zeroed record to the computed display
 * width, and then checks the length bytes of the texts against one shared table.
 * PrepareLoadedProjektParam is a separate step that fills in what depends on the running program,
 * such as the font and the help file flag. Saving goes through a temporary file.
 */
#include "project/settings/project_param_defaults.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

#include "foundation/text/program_language.h"
#include "project/model/project_hooks.h"

namespace valdoran {

void InitProjektParam(TProjektParamRec& rec) {
    // The memset also clears the further... and reserved fields, so whatever is not assigned below
    // is stored as 0.
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    rec.projektname = "Projekt";
    rec.alteTaktzeitMs = 100;
    rec.projektVersion = 1;
    rec.startBedienfeldDatensatz = 1;
    rec.maxSchritte = 30;
    rec.bedienfeldDatensaetze = 1;
    rec.maxWhileDurchlaeufe = 30;
    rec.visuDatensaetze = 1;
    rec.testTakte = 10;
    rec.geladen = 1;
    rec.monitorTaktzeitMs = 1000;
    rec.programmname = "AW-Prog";
    rec.version = "1.0";
    rec.programmBeschreibung = "Anwenderprogramm";
    rec.visuTaktzeitMs = 1000;
    rec.prozessZahl = 1;
    rec.further785 = 1;
    // The colour index table: 15, 0, then 0 .. 14.
    rec.farbindexTabelle[0] = 15;
    rec.farbindexTabelle[1] = 0;
    // Entry 2 gets 0 and entry 16 gets 14.
    for (int i = 2; i < 17; ++i) rec.farbindexTabelle[i] = static_cast<std::uint8_t>(i - 2);
    rec.further846 = 1;
    rec.startVisuDatensatz = 1;
    rec.further848 = TReal6::From(1.0L);
    rec.minimalExponent = -6;
    rec.titelExtrusionstiefe = 60;
    rec.titelTextfarbe2 = 9;
    rec.titelTextfarbe3 = 10;
    rec.titelSchriftgroesse1 = 10;
    rec.titelSchriftgroesse2 = 5;
    rec.titelSchriftgroesse3 = 5;
    rec.titelHintergrundfarbe = 13;
    rec.titelTextfarbe1 = 12;
    rec.zustandAbstandS = 3600;
    rec.gueltigeStellen = 10;
    rec.festNachkommastellen = 3;
    rec.bedienfeldAlsTeilbild = 1;
    rec.further1441 = 1;
    rec.menueGrafik = 1;
    rec.titel3DSchriftfaktor = TReal6::From(0.3L);
    rec.basistaktMs = TReal6::From(100.0L);
    rec.slaveTaktzeitMs = 1000;
    rec.datenVersion = 10;
    rec.anzeigeBreite = 600;
    rec.further1978 = 300;
    rec.further2008 = 1;
    rec.protokolldatei = 1;
    rec.menueMessdaten = 1;
    rec.menueProfildaten = 1;
    const ScreenSize screen = CurrentScreenSize();
    // Integer halves: a 1920 x 1080 screen gives right 960 and bottom 540.
    rec.fenster1 = TFensterRect{1, 1, screen.width / 2, screen.height / 2};
    rec.fenster2 = rec.fenster1;
    rec.ablaufplanZoom = TReal6::From(1.0L);
    rec.menueAbbrechen = 1;
    rec.menueProtokoll = 1;
    rec.menueWerte = 1;
    rec.schattierung3D = 40;
    rec.bildfaktor = TReal6::From(1.0L);
    rec.projektSprache = ProgramLanguage;
    rec.exportierbar = 1;
    rec.startwerteNachAusfuehrung = 0;
}

// Accepts input of any length: fields past the end of short input keep the values set before the
// copy, and bytes beyond the record size are ignored.
void ProjektParamFromBytes(std::span<const std::uint8_t> bytes, TProjektParamRec& rec) {
    std::memset(static_cast<void*>(&rec), 0, sizeof rec);
    // Set before the copy, so input reaching offset 2335 replaces it while shorter input keeps 1.
    rec.pascalBezeichnerSprache = 1;
    rec.systemBezeichnerSprache = 0;
    const std::size_t n = std::min(bytes.size(), sizeof rec);
    if (n > 0) std::memcpy(static_cast<void*>(&rec), bytes.data(), n);
    // These two steps follow the copy because they override what the input held.
    rec.volleGatterauswertung = 0;
    ApplyProjektScreenScale(rec);
}

namespace {

// A text of the record: where its length byte lies, and its capacity.
struct TTextField {
    std::size_t at;
    std::size_t capacity;
};

#define VALDORAN_PP_TEXT(field)                                                        \
    TTextField {                                                                       \
        offsetof(TProjektParamRec, field), decltype(TProjektParamRec::field)::capacity \
    }

using TAddInName = std::remove_extent_t<decltype(TProjektParamRec::addIns)>;
// Names lie 81 bytes apart (length byte plus 80 characters), so the second one starts at 1484 + 81
// = 1565.
constexpr std::size_t kAddInsAt = offsetof(TProjektParamRec, addIns);
#define VALDORAN_PP_ADDIN(k)                                       \
    TTextField {                                                   \
        kAddInsAt + (k) * sizeof(TAddInName), TAddInName::capacity \
    }

// Both the plausibility check and the cutting walk this table, so a text added to the record needs
// a row here or its length goes unchecked.
constexpr TTextField kTextFields[] = {
    VALDORAN_PP_TEXT(projektname),
    VALDORAN_PP_TEXT(beschreibung),
    VALDORAN_PP_TEXT(bitmapdatei),
    VALDORAN_PP_TEXT(programmname),
    VALDORAN_PP_TEXT(hersteller),
    VALDORAN_PP_TEXT(version),
    VALDORAN_PP_TEXT(programmBeschreibung),
    VALDORAN_PP_TEXT(notfallEmail),
    VALDORAN_PP_TEXT(kaeufer),
    VALDORAN_PP_ADDIN(0),
    VALDORAN_PP_ADDIN(1),
    VALDORAN_PP_ADDIN(2),
    VALDORAN_PP_ADDIN(3),
    VALDORAN_PP_ADDIN(4),
    VALDORAN_PP_TEXT(herstellerAdresse),
    VALDORAN_PP_TEXT(slaveProjektPfad),
    VALDORAN_PP_TEXT(wavDatei),
};
// The add-in rows above are written out singly; changing the count must stop the build until they
// match.
static_assert(kMaxProjektAddIns == 5);

#undef VALDORAN_PP_ADDIN
#undef VALDORAN_PP_TEXT

// The texts of a damaged file are cut to their capacity, so that a save
// writes what the program shows.
void CutTextLengths(TProjektParamRec& rec) {
    // Only the length byte changes: a projektname with length 200 becomes 40, and its characters
    // stay as they were.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&rec);
    for (const TTextField& f : kTextFields)
        bytes[f.at] = static_cast<std::uint8_t>(std::min<std::size_t>(bytes[f.at], f.capacity));
}

}  // namespace

// Empty input is never plausible. Texts whose length byte lies past the end of short input are
// skipped, since they are read as empty.
bool ProjektParamBytesPlausible(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return false;
    return std::all_of(std::begin(kTextFields), std::end(kTextFields), [&](const TTextField& f) {
        return f.at >= bytes.size() || bytes[f.at] <= f.capacity;
    });
}

// On Missing the record is left untouched; on Ok and Damaged it is filled. An empty file counts as
// Damaged, not Missing.
TProjektParamRead ReadProjektParam(const std::string& fileName, TProjektParamRec& rec) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return TProjektParamRead::Missing;
    std::vector<std::uint8_t> buf(sizeof rec);
    in.read(reinterpret_cast<char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    // A file shorter than the record sets the fail and end flags but not bad, so it passes here
    // and gcount gives its true length.
    if (in.bad()) return TProjektParamRead::Missing;
    buf.resize(static_cast<std::size_t>(in.gcount()));
    ProjektParamFromBytes(buf, rec);
    // The check needs the raw bytes, because only they show how long the file really was.
    if (ProjektParamBytesPlausible(buf)) return TProjektParamRead::Ok;
    CutTextLengths(rec);
    return TProjektParamRead::Damaged;
}

void ApplyProjektScreenScale(TProjektParamRec& rec) {
    // Replaced even when the factor is not in use, so the record does not keep a 0.
    if (rec.bildfaktor.IsZero()) rec.bildfaktor = TReal6::From(1.0L);
    const int width = CurrentScreenSize().width;
    Extended shown = width;
    if (rec.bildfaktorVerwenden != 0)
        shown = std::nearbyint(rec.bildfaktor.ToExtended() * static_cast<Extended>(width));
    // Limited before the cast, because converting an out-of-range real to an integer is undefined.
    // Width 1920 with factor 1.5 gives 2880, while factor 20 would give 38400 and is held at
    // 32767.
    shown = std::clamp<Extended>(shown, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max());
    rec.anzeigeBreite = static_cast<std::int16_t>(shown);
}

bool WriteProjektParam(const std::string& fileName, const TProjektParamRec& rec) {
    // Writing beside the target keeps the existing file intact when the write fails.
    const std::string tmp = fileName + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(&rec), sizeof rec);
        out.flush();
        if (!out) {
            // Closed first, since some platforms refuse to delete an open file.
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), fileName.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool FontDescEmpty(std::span<const std::uint8_t, kFontDescSize> font) {
    // The first byte alone decides; the other 46 are not looked at.
    return font[0] == 0;
}

void PrepareLoadedProjektParam(TProjektParamRec& rec,
                               std::span<const std::uint8_t, kFontDescSize> programDefaultFont,
                               bool helpFileExists) {
    // Must precede the microsecond calculation, which would otherwise yield 0 for an older
    // project.
    if (rec.basistaktMs.IsZero())
        rec.basistaktMs = TReal6::From(static_cast<Extended>(rec.alteTaktzeitMs));
    // 100 ms becomes 100000 µs; results outside the 32-bit range are held at its limits.
    const Extended us = std::nearbyint(rec.basistaktMs.ToExtended() * 1000);
    rec.basistaktUs = static_cast<std::int32_t>(std::clamp<Extended>(
        us, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    rec.geladen = 1;
    if (FontDescEmpty(rec.standardFont))
        std::memcpy(rec.standardFont, programDefaultFont.data(), kFontDescSize);
    // Whatever the file stored for these two flags is replaced at this point.
    rec.menueVisualisierung = 0;
    rec.hilfedateiVorhanden = helpFileExists ? 1 : 0;
}

}  // namespace valdoran
