/*
 * Works on whole profiles around the row table: loads and saves them, converts them to and from
 * other files, changes their column count and recomputes their selectors. Loading and saving for
 * editing go through table 0 of the ProjectModel, while the memories from 1 on are filled at run
 * start through ProfilSpeicher. The export reads a stored profile file and the imports write one
 * directly, so none of them changes a table in memory. Functions that alter a table passed to them
 * set ProfilDatenGeaendert.
 */
#include "measure/profiles/profile_tools.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/files/io_error.h"
#include "foundation/files/text_file.h"
#include "foundation/messages/messages.h"
#include "foundation/numbers/number_text.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "measure/files/data_file.h"
#include "measure/files/measurement_file.h"
#include "measure/profiles/profile_files.h"
#include "measure/profiles/profile_table.h"
#include "project/model/message_shortcuts.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

constexpr char kTab = '\t';
// Must equal the number of heading lines ExportProfilCsv writes before the rows: project, profile,
// variables and units.
constexpr int kImportSkippedLines = 4;
// How the text export's first line begins: such a file has its four
// heading lines, whatever they hold.
constexpr std::string_view kExportFirstLine = "Valdoran-Projekt:";
// What may separate the values of a line, in the order they are looked for.
constexpr std::string_view kSeparators = "\t;,";
// Counted in cells, not bytes: ImportProfilFile multiplies it by kMessdateiCell to find the first
// value.
constexpr std::int64_t kImportSkippedValues = 10;

int Count(const TProfilparamRec& d) {
    return std::clamp<int>(d.spaltenzahl, 0, kProfilMaxSpalten);
}

std::string N(long long v) {
    return std::to_string(v);
}

std::string CannotOpen(const std::string& name) {
    return InsertTextArg("Datei # konnte nicht geöffnet werden"_cp, name);
}

std::string Number(Extended x, bool decimalComma) {
    return RealToStrCompact(x, 10, 3, decimalComma);
}

// A field without its blanks and without the quotes a spreadsheet may put
// around it.
std::string_view Unquoted(std::string_view field) {
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    // The size test keeps a field that is a single quote character from being taken for an opening
    // and a closing quote at once.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

// A line of values: its first field, whatever separates it, is a number.
// Lines before the first such line are headings.
bool IsValueLine(const std::string& line) {
    // Cutting at any separator is enough for this test: "1,5;2,5" is judged by "1", which is a
    // number even though the comma is a decimal one. Without a separator the whole line is tested.
    TReal6 value;
    return StrToReal(Unquoted(std::string_view(line).substr(0, line.find_first_of(kSeparators))),
                     value) == 0;
}

// The separator of a file's values, taken from its first line of values: a
// TAB, else a semicolon, else a comma (then with a decimal point).
char SeparatorOf(const std::string& line) {
    // The order decides for lines with several candidates: "1,5;2,5" contains a comma too, but the
    // semicolon is found first and the commas stay decimal. A line without any of them is a single
    // column, for which TAB does no harm.
    for (const char c : kSeparators)
        if (line.find(c) != std::string::npos) return c;
    return kTab;
}

}  // namespace

// further1980 is indexed by the memory number itself, without an offset. A memory number out of
// range reads as 0, no start profile, and SetStartProfil ignores it.
std::uint8_t GetStartProfil(const TProjektParamRec& param, int m) {
    if (m < 1 || m > kProfilSpeicher) return 0;
    return param.further1980[m];
}

void SetStartProfil(TProjektParamRec& param, int m, std::uint8_t profile) {
    if (m >= 1 && m <= kProfilSpeicher) param.further1980[m] = profile;
}

int ApplyProfilValueAt(ProjectModel& m, const TProfilparamRec& d, const TProfilDaten& t, Extended x) {
    return ApplyProfilValueKind(m, d.interpolation, d, t, x);
}

// Takes only the values, so the caller has to bring the column count in the definition into line
// with newCount after a true result. Until then every row but the first would be read from the
// wrong place.
bool ChangeProfilColumns(int last, int oldCount, int newCount, TProfilDaten& t) {
    if (oldCount < 1 || oldCount > kProfilMaxSpalten || newCount < 1 ||
        newCount > kProfilMaxSpalten || last < 0)
        return false;
    // For example, 200 rows (last = 199) can go to 10 columns, exactly 2000 values, but not to 11.
    // The product is formed in 64 bits so that a large row number cannot overflow it.
    if (std::int64_t{last + 1} * newCount > kProfilMaxWerte) return false;
    // A second array is needed because a value's place depends on the column count: row 1 starts
    // at index 3 with three columns and at 4 with four, so widening in place would overwrite
    // values not yet read.
    TProfilDaten rebuilt{};
    const int kept = std::min(oldCount, newCount);
    for (int r = 0; r <= last; ++r)
        for (int c = 1; c <= kept; ++c) SetProfilValue(r, c, newCount, rebuilt, GetProfilValue(r, c, oldCount, t));
    t = rebuilt;
    ProfilDatenGeaendert = true;
    return true;
}

// A profile number out of range changes nothing. Otherwise the definition and table 0 are written
// back whatever the load returned, so the caller learns of a failure only from ok.
void LoadProfilWerte(ProfilSpeicher& s, int p, bool& ok) {
    ok = false;
    if (p < 1 || p > int(kMaxProfile)) return;
    TProfilparamRec d = LoadProfilparam(s.Model(), p);
    TProfilDaten t{};
    ok = LoadProfilDaten(s.FileName(p), p, d, t);
    StoreProfilparam(s.Model(), p, d);
    StoreSpeicherTabelle(s.Model(), 0, t);
}

// The definition is fetched from the model, not passed in, so it must already be stored there and
// match the columns and rows of t. The statistics count successful saves only.
bool SaveProfil(ProfilSpeicher& s, int n, const TProfilDaten& t) {
    if (n < 1 || n > int(kMaxProfile)) return false;
    const bool ok = SaveProfilDaten(s.Model(), s.FileName(n), LoadProfilparam(s.Model(), n), t);
    if (ok) ++s.Stat().ProfileSaved;
    return ok;
}

bool SaveEditProfil(ProfilSpeicher& s, int n) {
    return SaveProfil(s, n, LoadSpeicherTabelle(s.Model(), 0));
}

// Goes on after a failure, so false means that at least one memory with a start profile was not
// loaded, not that none was.
bool LoadSpeicherProfile(ProfilSpeicher& s) {
    bool ok = true;
    // Emptied before the loop, so a memory that is skipped or refused below does not keep a
    // profile from an earlier run.
    s.Clear();
    const TProjektParamRec& param = s.Model().param;
    const int defined = std::min<int>(param.profilZahl, kMaxProfile);
    for (int m = 1; m <= kProfilSpeicher; ++m) {
        const int p = GetStartProfil(param, m);
        if (p == 0) continue;
        // Profile numbers beyond those defined in the project are reported separately, before any
        // attempt to load a file.
        if (p > defined) {
            ShowMeldung("Speicher " + N(m) + " Falsche Anfangsprofilnr " + N(p));
            ok = false;
        } else if (!s.Load(p, m)) {
            ShowMeldung("Speicher " + N(m) + " Profildatei " + N(p) + " nicht ladbar");
            ok = false;
        }
    }
    return ok;
}

// Column count, sources and rows come from the file's own definition; d supplies only the profile
// name and the starting values of fromFile.
bool ExportProfilCsv(ProjectModel& m, bool decimalComma, const std::string& target,
                     const std::string& profileFile, const TProfilparamRec& d) {
    // The rows come from the file as it is stored, not from a memory.
    TProfilparamRec fromFile = d;
    TProfilDaten t{};
    if (!ReadProfilRows(profileFile, 0, fromFile, t, 1)) return false;
    const int count = Count(fromFile);
    TTextFile text;
    if (!OpenTextWrite(text, target)) return false;
    try {
        // ImportProfilCsv recognises an export by the start of this line, so its wording and
        // kExportFirstLine must change together.
        text.WriteLine("Valdoran-Projekt: " + m.param.projektname.str());
        text.WriteLine("Profil:" + d.name.str() + "  Funktionszahl: " + N(count - 1));
        std::string names = "Variable:";
        std::string units = "Einheiten:";
        // Starts at 2 because the label of each heading line stands above the selector column,
        // which keeps the names and units over their values.
        for (int c = 2; c <= count; ++c) {
            const TProfilSpaltenQuelle q = fromFile.quellen[c - 1];
            names += kTab + GetOperandLongText(m, q.operandClass, q.number);
            units += kTab + GetVarUnitByClass(m, q.operandClass, q.number);
        }
        text.WriteLine(names);
        text.WriteLine(units);
        for (int r = 0; r <= fromFile.letzterDs; ++r) {
            std::string line;
            for (int c = 1; c <= count; ++c) {
                if (c > 1) line += kTab;
                line += Number(GetProfilValue(r, c, count, t), decimalComma);
            }
            text.WriteLine(line);
        }
        // Closing belongs inside the try, so that an I/O error raised here also ends in Discard
        // and false.
        text.Close();
    } catch (const RunTimeIOError&) {
        text.Discard();
        return false;
    }
    return true;
}

// The faults add up over calls, so one TProfilParseCounts serves a whole file: bad counts fields,
// the other two count lines. Fields beyond kProfilMaxSpalten are counted but not stored, and
// missing ones stay 0. A separator at the end opens one more, empty field: "1;2;" has three fields
// and is too long for two columns.
int ParseProfilLine(const std::string& line, int count, TProfilDatensatz& rec,
                    TProfilParseCounts& faults, char separator) {
    rec.fill(TReal6{});
    int fields = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find(separator, from);
        const std::string field =
            line.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
        ++fields;
        if (fields <= kProfilMaxSpalten) {
            TReal6 value;
            const int error = StrToReal(Unquoted(field), value);
            rec[static_cast<std::size_t>(fields)] = value;
            if (error != 0 && fields <= count) ++faults.bad;
        }
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    if (fields > count) ++faults.tooLong;
    if (fields < count) ++faults.tooShort;
    return fields;
}

// Lines with faults are still imported and only show up in the report; the result is false only
// without rows, without columns or when the target cannot be written. d.letzterDs is already
// changed when the writing fails.
bool ImportProfilCsv(ProjectModel& m, const std::string& source, const std::string& target,
                     TProfilparamRec& d) {
    std::vector<std::string> lines;
    {
        TTextFile in;
        if (OpenTextRead(in, source)) {
            std::string line;
            bool exported = false;  // the text export's own four heading lines
            bool headings = true;   // still before the first line of values
            for (int k = 0; in.ReadLine(line); ++k) {
                if (k == 0) exported = line.starts_with(kExportFirstLine);
                // In an export the line number alone decides, so a heading that happens to begin
                // with a number is still skipped. In other files the test ends with the first line
                // of values; a later line of text is kept as a row and counted among the faults.
                if (exported ? k < kImportSkippedLines : headings && !IsValueLine(line)) continue;
                headings = false;
                if (!line.empty()) lines.push_back(line);
            }
        }
    }
    // A source that cannot be opened and one without a row both arrive here and give the same
    // message.
    if (lines.empty()) {
        ShowMeldung(CannotOpen(source));
        return false;
    }
    const int count = Count(d);
    if (count < 1) return false;
    std::vector<TReal6> values;
    TProfilParseCounts faults;
    const char separator = SeparatorOf(lines.front());
    for (const std::string& line : lines) {
        TProfilDatensatz rec{};
        ParseProfilLine(line, count, rec, faults, separator);
        // Exactly count values are added per line, whatever its length, so the rows stay aligned:
        // 5 lines of 3 columns give 15 values and a last row of 4.
        for (int c = 1; c <= count; ++c) values.push_back(rec[static_cast<std::size_t>(c)]);
    }
    d.letzterDs = static_cast<std::int32_t>(lines.size()) - 1;
    if (!WriteProfilFile(m, target, d, values)) return false;
    std::string report;
    if (faults.bad == 0 && faults.tooLong == 0 && faults.tooShort == 0) {
        report = N(static_cast<long long>(lines.size())) + " Datensätze wurden eingelesen"_cp;
    } else {
        if (faults.bad != 0) report += N(faults.bad) + " Strings nicht konvertierbar ";
        if (faults.tooLong != 0) report += N(faults.tooLong) + " Zeilen zu lang ";
        if (faults.tooShort != 0) report += N(faults.tooShort) + " Zeilen zu kurz";
    }
    ShowMessageText(report);
    return true;
}

bool ImportProfilFile(ProjectModel& m, const std::string& source, const std::string& target,
                      TProfilparamRec& d) {
    std::unique_ptr<IDataFile> in = DataFiles().Open(source);
    if (!in) {
        ShowMeldung(CannotOpen(source));
        return false;
    }
    const int count = Count(d);
    if (count < 1) return false;
    // An unknown size or a file of ten cells or fewer gives zero or less, and the loop does not
    // run. An incomplete cell at the end is dropped by the division.
    const std::int64_t cells = in->Size().value_or(0) / kMessdateiCell - kImportSkippedValues;
    std::vector<TReal6> values;
    for (std::int64_t k = 0; k < cells; ++k) {
        TReal6 v;
        // A failed read ends the import of values but keeps those read so far.
        if (!in->ReadAt((kImportSkippedValues + k) * kMessdateiCell, &v, sizeof v)) break;
        values.push_back(v);
    }
    in->Close();
    // Missing values of the last row are 0.
    while (values.size() % static_cast<std::size_t>(count) != 0) values.push_back(TReal6{});
    // Exact after the padding: 15 values in 4 columns were filled up to 16, which makes 4 rows and
    // a last row of 3.
    const std::int64_t rows = static_cast<std::int64_t>(values.size()) / count;
    d.letzterDs = rows > 0 ? static_cast<std::int32_t>(rows - 1) : 0;
    if (!WriteProfilFile(m, target, d, values)) {
        ShowMeldung(CannotOpen(target));
        return false;
    }
    return true;
}

// Row 0 gets selector 0; a distance of 0.5 continues with 0.5, 1 and so on. Only a positive
// distance gives the ascending selectors that the interval search needs.
void SpaceProfilSelectors(const TProfilparamRec& d, TProfilDaten& t) {
    const int count = Count(d);
    const Extended step = d.selektorAbstand.ToExtended();
    for (int r = 0; r <= d.letzterDs; ++r) SetProfilValue(r, 1, count, t, r * step);
    ProfilDatenGeaendert = true;
}

void RateProfilSelectors(const TProfilparamRec& d, TProfilDaten& t) {
    const int count = Count(d);
    const Extended factor = d.selektorAbstand.ToExtended();
    if (d.letzterDs >= 0) SetProfilValue(0, 1, count, t, 0);
    // Must run upward, as each selector builds on the one just written for the row before.
    for (int r = 1; r <= d.letzterDs; ++r) {
        Extended sum = 0;
        for (int c = 2; c <= count; ++c) {
            // bewertung starts with the weight of column 2, since the selector itself is not
            // rated. With weights of 1, differences of 3 and 4 give a distance of 5, and a factor
            // of 2 puts the row 10 after its predecessor.
            const Extended w = d.bewertung[c - 2];
            const Extended diff = GetProfilValue(r, c, count, t) - GetProfilValue(r - 1, c, count, t);
            sum += (w * diff) * (w * diff);
        }
        Extended distance = std::sqrt(sum);
        // Equal rows would otherwise share one selector, and the interpolation between them would
        // divide by zero.
        if (distance == 0) distance = 0.001L;
        SetProfilValue(r, 1, count, t, GetProfilValue(r - 1, 1, count, t) + factor * distance);
    }
    ProfilDatenGeaendert = true;
}

// found without changed means that the value matched but the user declined, which lets a caller
// tell this from no match.
void ReplaceProfilValue(int r, int c, const TProfilparamRec& d, bool& changed, bool& found,
                        TProfilDaten& t, Extended newValue, Extended oldValue) {
    changed = false;
    found = false;
    const int count = Count(d);
    // Needed before the comparison, because GetProfilValue returns 0 outside the table and would
    // match an oldValue of 0.
    if (r < 0 || r > d.letzterDs || c < 1 || c > count) return;
    // oldValue goes through TReal6 first, since the table holds rounded values: an Extended 0.1
    // would not equal the stored 0.1.
    if (GetProfilValue(r, c, count, t) != TReal6::From(oldValue).ToExtended()) return;
    found = true;
    // Rows are numbered from 1 for the user, so row 0 is asked about as 1.
    if (!AskFrage(InsertTextArg("Datensatz # ändern?"_cp, N(r + 1)))) return;
    SetProfilValue(r, c, count, t, newValue);
    changed = true;
    ProfilDatenGeaendert = true;
}

}  // namespace valdoran
