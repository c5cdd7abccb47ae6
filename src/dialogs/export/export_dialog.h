#pragma once
// The export settings dialog ("Ostrel-Quellcode-Parameter", dialog 394):
// what the generated program shall contain, its compiler, its display and
// input drivers and the path of the program.
//
// OK reads every field into a working copy and checks it: a driver of the
// user's own is chosen in a file dialog, the program's folder must not be
// the forbidden one, its extension must be ".EXE", and a missing folder is
// created (after a question) only once the other checks passed. Only then
// does the copy replace the settings; a failed check keeps the dialog open
// and the settings as they were.

#include "export/settings/export_param.h"
#include "foundation/messages/ui_hooks.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

inline constexpr int kExportDialogId = 394;

enum TExportDlgItem : int {
    edMonitor = 300,
    edTastatur = 301,
    edVisu = 302,
    edBedienfeld = 303,
    edMonitorExport = 304,
    edSeriell = 305,
    edInterrupt = 306,
    edAutostart = 307,
    edSprachen = 308,
    edCompiler = 309,
    edAusgabe = 310,
    edEingabe = 311,
    edPfad = 312,
    edPfadSuchen = 313,
};

class TexportDlg : public Tvxdialog {
  public:
    TexportDlg(TWindowRef owner, TExportParamRec& rec);
    void SetupWindow() override;
    bool canclose() override;

  private:
    void SearchPath();
    TExportParamRec& rec_;
};

// True on OK; the record then holds the new settings.
bool ShowExportDlg(TWindowRef owner, TExportParamRec& rec);

// The check of the program's folder: the forbidden folder is refused
// ("<folder>: Verzeichnis nicht zulässig!"), a missing one is created after
// the question " Verzeichnis existiert nicht! Verzeichnis anlegen?", with
// every missing level above it (a failure: "<folder>: Verzeichnis nicht
// anlegbar!"). Folders are named as this machine writes them. ok false when
// refused.
void CheckExportDir(std::string_view executable, std::string_view forbidden, bool& ok);

}  // namespace valdoran
