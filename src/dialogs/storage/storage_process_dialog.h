#pragma once
// The storage process dialog ("Speicherparameter wählen", dialog 408): the
// file-name prefix of the measurement file, the storage interval (seconds,
// stored in ms), the distribution offset, the flush count, the maximum
// recording period (minutes, stored in seconds) and the four file options.
// OK recomputes the maximum record count; the caller's record changes only
// when every check passed.
//
// The prefix names a file in the project folder: it may hold no ".", no
// path separator and no drive name.

#include <string_view>

#include "foundation/messages/ui_hooks.h"
#include "project/model/model.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

enum TSpeicherprozDlgItem : int {
    spName = 300,
    spIntervall = 301,
    spOffset = 302,
    spFlush = 303,
    spMaxDauer = 304,
    spUeberschreiben = 305,
    spRelativ = 306,
    spAusrichten = 307,
    spNummeriert = 308,
};

// The fields of the record the dialog edits beyond name, interval, period
// and flush count.
struct TSpeicherprozOptions {
    static std::uint16_t Offset(const TSpeicherprozRec& rec);
    static void SetOffset(TSpeicherprozRec& rec, std::uint16_t v);
    static bool Overwrite(const TSpeicherprozRec& rec);
    static void SetOverwrite(TSpeicherprozRec& rec, bool v);
    static bool Relative(const TSpeicherprozRec& rec);
    static void SetRelative(TSpeicherprozRec& rec, bool v);
    static bool Align(const TSpeicherprozRec& rec);
    static void SetAlign(TSpeicherprozRec& rec, bool v);
    static bool Numbered(const TSpeicherprozRec& rec);
    static void SetNumbered(TSpeicherprozRec& rec, bool v);
    // Raised when the existing measurement file cannot be continued: its
    // next opening creates a new file.
    static bool CannotAppend(const TSpeicherprozRec& rec);
    static void SetCannotAppend(TSpeicherprozRec& rec);
};

// True for a prefix that names a file of its own in the project folder:
// not empty after trimming, without ".", "/", "\" or ":".
bool IsValidStoragePrefix(std::string_view name);

class tspeicherprozdlg : public Tvxdialog {
  public:
    tspeicherprozdlg(TWindowRef owner, TSpeicherprozRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TSpeicherprozRec& rec_;
};

// True when the record's measurement file exists and relative time is set
// after the dialog or differs from before.
bool StorageFileNeedsNewFormat(const TSpeicherprozRec& before, const TSpeicherprozRec& after);

// The dialog on the record. After OK a file that cannot be continued is
// marked so; while the mark is set, overwrite is off and the process is not
// new, "Anhängen von Daten an Datendatei nicht möglich" is shown. True on OK.
bool ShowSpeicherprozDlg(bool isNew, TWindowRef owner, TSpeicherprozRec& rec);

}  // namespace valdoran
