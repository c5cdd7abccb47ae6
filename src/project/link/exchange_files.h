#pragma once
// The files through which master and slave exchange values.
//
// Exchange files (.W1 master to slave, .W2 slave to master) and transfer
// files hold 10-byte records: two 16-bit words and a 6-byte real.
//
//   exchange record: kind, number, value
//     kind 1       number = user variable        value of that variable
//     kind 2..16   number = 1..150               process variable of process kind - 1
//     kind 17      number = 2h - 1 / 2h          first / second property value of
//                                                element h of the current data set
//   transfer record: operand class, element number, value
//
// Values reach variables through the caller's value getter and setter (the
// variable access by operand class); process variables lie in the run
// states of the model.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "project/model/model.h"
#include "project/records/operand_ref.h"

namespace valdoran {

VALDORAN_PACKED_BEGIN
struct VALDORAN_PACKED TExchangeRec {
    std::int16_t kind = 0;  // transfer files: the operand class
    std::int16_t number = 0;
    TReal6 value;
};
VALDORAN_PACKED_END
static_assert(sizeof(TExchangeRec) == 10);

inline constexpr std::int16_t kExchangeVariable = 1;
inline constexpr std::int16_t kExchangeFirstProzess = 2;
inline constexpr std::int16_t kExchangeLastProzess = 16;
inline constexpr std::int16_t kExchangeVisuElement = 17;
inline constexpr int kMaxPvars = 150;
inline constexpr std::size_t kExchangeStatusLimit = 220;

// Fields of visualisation elements used by the exchange.
inline constexpr std::size_t kVisuChangedAt = 8;
inline constexpr std::size_t kVisuValue1At = 454 + 36;
inline constexpr std::size_t kVisuValue2At = 454 + 54;

// Reading and writing variables by operand class (0/71 system, 1/72 user,
// 2/73 IO variables). Empty functions read 0 and write nothing.
struct TValueAccess {
    std::function<TReal6(int cls, int nr)> get;
    std::function<void(int cls, int nr, TReal6 value)> set;
};

// The data set the exchange reads and writes element properties of.
struct TExchangeDatensatz {
    VisuDatensatzSlot* set = nullptr;  // nullptr: no current data set
    std::size_t count = 0;             // its element count
};

// How an exchange file operation went.
enum class TExchangeResult : std::uint8_t {
    Done,
    NoFile,     // reading: the other side has not written the file yet
    NotOpened,  // the file (or its folder) cannot be opened or created
    Damaged,    // reading: the file does not hold whole records; nothing applied
    Failed,     // a read or write failed after the file was opened
};

// What an exchange file carried: its record count, and "v" + h + ";" for
// each element h, noted while the text is shorter than 220 characters.
struct TExchangeTally {
    int records = 0;
    std::string text;
};

// Writes the file from its start (created when missing, cut after the last
// record): every user variable whose exchange and change marks are both 1,
// every process variable whose change mark is set, and two records for
// every changed element of the data set. The marks written are cleared
// only when the file was written whole.
TExchangeResult WriteExchangeFile(std::string_view name, ProjectModel& model,
                                  const TExchangeDatensatz& datensatz, const TValueAccess& access,
                                  TExchangeTally& tally);
bool WriteExchangeFile(std::string_view name, ProjectModel& model,
                       const TExchangeDatensatz& datensatz, const TValueAccess& access);

// Applies every record of the file, then cuts the file to zero length.
// Records whose number is 0 or beyond their table are ignored. Element
// properties mark their element as changed and are noted in the tally. A
// file that does not hold whole records is left as it is and nothing of it
// is applied.
TExchangeResult ReadExchangeFile(std::string_view name, ProjectModel& model,
                                 const TExchangeDatensatz& datensatz, const TValueAccess& access,
                                 TExchangeTally& tally);
// The same; the elements are noted in statusText. False unless Done.
bool ReadExchangeFile(std::string_view name, ProjectModel& model,
                      const TExchangeDatensatz& datensatz, const TValueAccess& access,
                      std::string& statusText);

// ---- transfer files ----------------------------------------------------------------

// The local copy of this side's (TX3) or the other side's (TX4) transfer
// file: "TRANSFER\Valdoran.TX3" or "...TX4" below the current folder.
std::string LocalTransferFileName(bool tx3);

struct TTransferFiles {
    std::string local;   // the copy in the TRANSFER folder
    std::string remote;  // the other side's file (a path given by the caller)
};

// Writes one record as the whole local file and copies it to the other side.
bool WriteTransferRecord(const TTransferFiles& files, std::int16_t cls, std::int16_t nr,
                         TReal6 value);
// Copies the other side's file over the local copy and reads it; taken =
// the number of record 0 is 0 (the other side has taken the value).
bool TransferValueTaken(const TTransferFiles& files, bool& taken);
// One record for every entry of the list with its current value.
bool WriteTransferList(const TTransferFiles& files, std::span<const TOperandRef> list,
                       const TValueAccess& access);
// Copies in and assigns every record.
bool ReadTransferList(const TTransferFiles& files, const TValueAccess& access);
// Copies in and reads record 0; when its number is not 0: assigns its
// value, sets system variable 19 to 2.0, clears the number and writes the
// record back (and to the other side) as acknowledgement. received = a
// value was taken.
bool ReceiveTransferValue(const TTransferFiles& files, ProjectModel& model,
                          const TValueAccess& access, bool& received);

}  // namespace valdoran
