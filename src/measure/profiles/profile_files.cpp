/*
 * Reads and writes profile tables as measurement files: a header followed by six-byte values, row
 * after row. Reading goes through the header first, which corrects the caller's definition, and
 * then takes the values cell by cell, cutting the table down to what fits and what the file holds.
 * Writing builds header and values in one buffer and creates the file in a single call. The last
 * row index in the definition ties both directions together: rows are letzterDs + 1, and -1 means
 * none.
 */
#include "measure/profiles/profile_files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "project/model/message_shortcuts.h"
#include "measure/files/data_file.h"
#include "measure/files/measurement_file.h"
#include "project/names/operand_texts.h"
#include "project/variables/variable_reads.h"

namespace valdoran {

namespace {

constexpr std::int64_t kOldValuesAt = 126 * kMessdateiCell;  // files without "KWT"
constexpr char kMagic[3] = {'K', 'W', 'T'};

}  // namespace

// Base "Anlage" and profile 3 give "Anlage.P3".
std::string GetProfilFileName(const std::string& base, int n) {
    return base + ".P" + std::to_string(n);
}

namespace {

// The header of profile n's file: its column count checked, d corrected
// from it with the messages of a corrected count or last row; where the
// values start.
bool ReadProfilHeader(const std::string& file, int n, TProfilparamRec& d, std::int64_t& valuesAt) {
    TMessdateiHeaderRec header{};
    std::int32_t rows = 0;
    if (!ReadMessdateiHeader(file, header, rows)) return false;
    const int count = header.spaltenzahl;
    // The count later divides the table size and limits the column arrays, so 0 and anything above
    // 20 must stop here, before d is touched.
    if (count == 0 || count > kProfilMaxSpalten) {
        ShowMeldung("Falsche Headervariablenzahl:" + std::to_string(count));
        return false;
    }
    valuesAt = kMessdateiHeaderAreaBytes;
    // A file without the mark is still read after the message; only the start of its values
    // differs.
    if (std::memcmp(header.magic, kMagic, 3) != 0) {
        ShowMeldung(Cp1252("Diese Profil-Version wird in der gegenwärtigen Prog.-Version nicht "
                           "unterstützt!"));
        valuesAt = kOldValuesAt;
    }
    if (d.spaltenzahl != count) {
        // Both numbers are shown less one because the selector column is no function: 5 columns
        // corrected to 4 read "4->3".
        ShowMeldung("Funktionszahl des Profils wurde korrigiert " +
                    std::to_string(int(d.spaltenzahl) - 1) + "->" + std::to_string(count - 1));
        d.spaltenzahl = static_cast<std::uint8_t>(count);
    }
    if (d.letzterDs != header.wertzahl) {
        ShowMeldung("Profil " + std::to_string(n) + " Wertzahl=" + std::to_string(d.letzterDs) +
                    " HeaderWertzahl=" + std::to_string(header.wertzahl));
        d.letzterDs = header.wertzahl;
    }
    d.namen[0] = "Selektor";
    d.einheiten[0] = "";
    return true;
}

}  // namespace

bool CheckProfilFile(const std::string& file, int n, TProfilparamRec& d) {
    // The start of the values is of no use here and is dropped; the corrections to d are the
    // result.
    std::int64_t valuesAt = 0;
    return ReadProfilHeader(file, n, d, valuesAt);
}

bool LoadProfilDaten(const std::string& file, int n, TProfilparamRec& d, TProfilDaten& t) {
    return ReadProfilRows(file, n, d, t, 2);
}

bool ReadProfilRows(const std::string& file, int n, TProfilparamRec& d, TProfilDaten& t,
                    int minRows) {
    // Clearing comes before the first check, so a refused file leaves an empty table and not the
    // rows of an earlier one.
    t.fill(TReal6{});
    std::int64_t valuesAt = 0;
    if (!ReadProfilHeader(file, n, d, valuesAt)) return false;
    const int count = d.spaltenzahl;
    std::unique_ptr<IDataFile> data = DataFiles().Open(MessdateiName(file));
    if (!data) return false;
    // At least one row is demanded even if minRows is 0 or less.
    if (d.letzterDs + 1 < std::max(minRows, 1)) return false;
    // Index of the last whole row that fits. With 3 columns 2000 / 3 is 666, so 665 is the limit
    // and 1998 values are used; a row is never split.
    const std::int32_t fits = kProfilMaxWerte / count - 1;
    if (d.letzterDs > fits) {
        ShowMeldung(Cp1252("Datensätze reduziert von ") + std::to_string(d.letzterDs) + " auf " +
                    std::to_string(fits));
        d.letzterDs = fits;
    }
    // An unknown size counts as 0: no cell is read, and the shortening below ends in a refusal.
    const std::int64_t size = data->Size().value_or(0);
    const std::int64_t values = std::int64_t{d.letzterDs + 1} * count;
    std::int64_t read = 0;
    for (; read < values; ++read) {
        const std::int64_t pos = valuesAt + read * kMessdateiCell;
        // A cell that the end of the file cuts through is not read.
        if (pos + kMessdateiCell > size) break;
        TReal6 v;
        if (!data->ReadAt(pos, &v, sizeof v)) break;
        t[static_cast<std::size_t>(read)] = v;
    }
    data->Close();
    // A file shorter than its header says: only the whole rows it holds
    // make the profile, so that nothing the file lacks is filled in (and
    // saved later as if it had been there).
    if (read < values) {
        const std::int32_t rows = static_cast<std::int32_t>(read / count);
        ShowMeldung("Profildatei " + file + Cp1252(" unvollständig: ") + std::to_string(rows) + " von " +
                    std::to_string(d.letzterDs + 1) + Cp1252(" Datensätzen gelesen"));
        // Clears the values of the row that was begun but not finished. With 3 columns and 8
        // values read, 2 rows are whole, elements 6 and 7 become zero again and the last row is 1.
        std::fill(t.begin() + std::int64_t{rows} * count, t.begin() + read, TReal6{});
        d.letzterDs = rows - 1;
        // The earlier check used the header's row count, so the minimum is tested again on the
        // rows really read.
        if (rows < std::max(minRows, 1)) return false;
    }
    return true;
}

bool WriteProfilFile(ProjectModel& m, const std::string& file, const TProfilparamRec& d,
                     std::span<const TReal6> values) {
    TMessdateiHeaderRec header{};
    std::memcpy(header.magic, kMagic, 3);
    const int count = std::min<int>(d.spaltenzahl, kProfilMaxSpalten);
    header.spaltenzahl = static_cast<std::uint8_t>(count);
    header.wertzahl = d.letzterDs;
    for (int k = 0; k < kProfilMaxSpalten; ++k) {
        const TProfilSpaltenQuelle q = d.quellen[k];
        // The sources of all 20 columns are copied, even beyond the column count; names and units
        // are written only for columns in use.
        header.quellen[k] = TMessSpaltenQuelle{q.operandClass, q.number, q.format};
        if (k == 0 || k >= count) continue;
        // Name and unit come from the model as it is now, not from the texts kept in d, and are
        // clipped to the header's field lengths.
        header.namen[k] = ClipText(GetOperandLongText(m, q.operandClass, q.number), 20);
        header.einheiten[k] = ClipText(GetVarUnitByClass(m, q.operandClass, q.number), 10);
    }
    header.namen[0] = "Selektor";
    // Filled with zeros, so any space between the header record and the start of the values has a
    // defined content.
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(kMessdateiHeaderAreaBytes) + values.size() * kMessdateiCell, 0);
    std::memcpy(bytes.data(), &header, sizeof header);
    // An empty span may carry a null pointer, which memcpy must not be given.
    if (!values.empty())
        std::memcpy(bytes.data() + kMessdateiHeaderAreaBytes, values.data(),
                    values.size() * kMessdateiCell);
    if (!DataFiles().Create(MessdateiName(file), bytes.data(), bytes.size())) {
        ShowMeldung(file + " Datei-Header nicht schreibbar");
        return false;
    }
    return true;
}

bool SaveProfilDaten(ProjectModel& m, const std::string& file, const TProfilparamRec& d,
                     const TProfilDaten& t) {
    const int count = std::min<int>(d.spaltenzahl, kProfilMaxSpalten);
    // Last row 4 with 3 columns gives 15 values. The cap keeps the span inside the table, and an
    // empty profile writes a header alone.
    const std::int64_t values =
        count > 0 && d.letzterDs >= 0
            ? std::min<std::int64_t>(std::int64_t{d.letzterDs + 1} * count, kProfilMaxWerte)
            : 0;
    return WriteProfilFile(m, file, d, std::span<const TReal6>(t.data(), std::size_t(values)));
}

}  // namespace valdoran
