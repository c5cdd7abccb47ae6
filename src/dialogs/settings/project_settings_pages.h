#pragma once
// The pages of the project settings notebook ("Projektdaten"): project data
// ("Daten", dialog 388), run options ("Ausführung", 328), cycle times
// ("Taktzeiten", 506) and the 3D parameters ("3D", 385). Each page is an
// ordinary settings dialog: alone it has the standard buttons, embedded in
// the notebook it has none and the notebook reads it.
//
// A page never writes the record it was made on while it reads: ReadInto
// reads its controls into the record it is given and touches only the
// fields the page owns. Its own OK reads into a working copy of the whole
// record and the copy replaces the record only when every check passed.

#include <cstdint>

#include "foundation/messages/ui_hooks.h"
#include "project/settings/project_param.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

// What the system the program runs on offers the settings pages; the
// program object fills it at start-up.
struct TSettingsEnvironment {
    bool openGlAvailable = false;
    bool joystickAvailable = false;
};
TSettingsEnvironment& SettingsEnvironment();

class TProjektParamPage : public Tvxdialog {
  public:
    TProjektParamPage(TWindowRef owner, TProjektParamRec& rec);
    // Reads the page into target; false when an item fails (it is
    // reported and focused), target then holds partly read fields.
    virtual bool ReadInto(TProjektParamRec& target) = 0;
    bool canclose() override;

  protected:
    // The standard buttons (alone) and the header; ends the item list.
    void FinishItems(int width, int buttonRow, int next, const char* header, const char* hint);
    TProjektParamRec& rec_;
};

// The project data page.
enum TProjektDatenItem : int {
    pjName = 300,
    pjBeschreibung,
    pjBildfaktor,
    pjMaxSchritte,
    pjMaxWhile,
    pjStartAnzeige,
    pjStartVisu,
    pjStartBedienfeld,
    pjGueltigeStellen,
    pjNachkommastellen,
    pjMinimalExponent,
    pjDrehbuchsprache,
    pjFestkomma,
    pjProcParamArgumente,
    pjBildfaktorVerwenden,
};
inline constexpr int kProjektdatenDialogId = 388;

class Tprojektdatendlg1 : public TProjektParamPage {
  public:
    Tprojektdatendlg1(TWindowRef owner, TProjektParamRec& rec);
    void SetupWindow() override;
    bool ReadInto(TProjektParamRec& target) override;
};

// The run options page.
enum TProjektAusfuehrItem : int {
    paWartebedingungen = 300,
    paSysProcFehler = 301,
    paRechenfehler = 303,
    paProtokolldatei = 306,
    paMeldungenProtokollieren = 307,
    paEingabefelderInit = 308,
    paEingabefelderAktuell = 309,
    paSprachausgabe = 310,
    paSprechblasen = 311,
    paVerbaleSteuerung = 312,
    paStartwerteSetzen = 316,
};
inline constexpr int kProjektAusfuehrDialogId = 328;

class Tprojektausfuehrdlg : public TProjektParamPage {
  public:
    Tprojektausfuehrdlg(TWindowRef owner, TProjektParamRec& rec);
    void SetupWindow() override;
    bool ReadInto(TProjektParamRec& target) override;
};

// The cycle times page; the reduced cycle dialog uses the same ids.
enum TProjektTaktItem : int {
    ptBasistakt = 300,
    ptMonitortakt = 301,
    ptVisutakt = 302,
    ptAsynchron = 303,
};
inline constexpr int kProjektTaktDialogId = 506;

class Tprojekttaktdlg1 : public TProjektParamPage {
  public:
    Tprojekttaktdlg1(TWindowRef owner, TProjektParamRec& rec);
    void SetupWindow() override;
    bool ReadInto(TProjektParamRec& target) override;
};

// Reads the cycle time items (ids above) into t: the base cycle
// 0.001..65535 ms, the monitor cycle 100..65535 ms, the visualisation cycle
// 20..65535 ms and the asynchronous visualisation; 779 follows 1449.
bool ReadCycleTimes(Tvxdialog& d, TProjektParamRec& t);

// The 3D page.
enum TProjekt3DItem : int {
    p3Schattierung = 300,
    p3OpenGl,
    p3Kamerabox,
    p3Lichtbox,
    p3Steuerungsart,
    p3MausKamera,
};
inline constexpr int kProjekt3DDialogId = 385;

class Tprojekt3dDlg2 : public TProjektParamPage {
  public:
    Tprojekt3dDlg2(TWindowRef owner, TProjektParamRec& rec);
    void SetupWindow() override;
    bool ReadInto(TProjektParamRec& target) override;
};

// The camera control kind 0..7 into the record: the kind (2284), mouse
// (2276) and joystick steering (2277) by the kind, camera control on
// (2472) for every kind but 0.
void ApplyCameraControlKind(int kind, TProjektParamRec& rec);
// The text of a camera control kind as the lists show it.
std::string CameraControlKindText(int kind);

// The base cycle in µs (779) from the base cycle in ms (1449), rounded.
void DeriveBasistaktUs(TProjektParamRec& rec);

}  // namespace valdoran
