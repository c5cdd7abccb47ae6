#pragma once
// The watched projects ("Überwachte Projekte wählen", dialog 75): up to
// ten project files, each with a watch flag; and the outside compiler used
// by the code export ("Ausführungsart wählen").

#include <array>
#include <cstdint>
#include <string>

#include "foundation/files/records.h"
#include "foundation/messages/ui_hooks.h"
#include "foundation/text/short_string.h"
#include "project/program/program_param.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

inline constexpr int kWatchedProjects = 10;

VALDORAN_PACKED_BEGIN
// Ten project paths without ".PRJ" (slot n at 256 (n - 1)), then their ten
// watch flags at 2560.
struct VALDORAN_PACKED TWatchedProjectsRec {
    std::array<TShortStr<255>, kWatchedProjects> paths;
    std::array<std::uint8_t, kWatchedProjects> watch{};
};
VALDORAN_PACKED_END
static_assert(sizeof(TWatchedProjectsRec) == 2570);
static_assert(offsetof(TWatchedProjectsRec, watch) == 2560);

// The missing projects: for each slot with a path whose path + ".PRJ" does
// not exist one line (the slot number, " .Pfad existiert nicht:", the path,
// a carriage return); the count of missing slots. A message with the
// lines is shown when the count is not 0. text receives the lines.
std::string CheckWatchedPaths(const TWatchedProjectsRec& rec, int& count);
// The lowest watched slot with a path whose project file exists; 0 when
// there is none.
void FindFirstWatchedProject(const TWatchedProjectsRec& rec, int& slot);

// Slot n (1..10): edit 300 + 3 (n - 1), button "..." the id after it and
// the watch box after that.
inline constexpr int WatchedPathId(int n) {
    return 300 + 3 * (n - 1);
}
inline constexpr int WatchedBrowseId(int n) {
    return WatchedPathId(n) + 1;
}
inline constexpr int WatchedFlagId(int n) {
    return WatchedPathId(n) + 2;
}

class tprjueberwachdlg : public Tvxdialog {
  public:
    tprjueberwachdlg(TWindowRef owner, TWatchedProjectsRec& rec, std::string programFolder);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TWatchedProjectsRec& rec_;
    std::string programFolder_;
};

// The dialog on the record; it is written only when every path exists.
bool ShowWatchedProjectsDlg(TWindowRef owner, TWatchedProjectsRec& rec, const std::string& programFolder);

inline constexpr std::size_t kCompilerPath = 865;     // String[255]
inline constexpr std::size_t kCompilerCommand = 1121;  // String[80]
enum TCompilerItem : int {
    cpPfad = 300,
    cpCommandline = 301,
    cpSuchen = 302,
};

class Tcompilerdlg : public Tvxdialog {
  public:
    Tcompilerdlg(TWindowRef owner, TProgParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    TProgParamRec& rec_;
};
std::string CompilerPath(const TProgParamRec& rec);
std::string CompilerCommandLine(const TProgParamRec& rec);
bool ShowCompilerDlg(TWindowRef owner, TProgParamRec& rec);

}  // namespace valdoran
