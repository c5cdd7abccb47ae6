#pragma once
// The pages of the program settings notebook ("System-Einstellungen"):
// "Einstellungen" (dialog 142), "Zeit" (332), "Editor" (333),
// "Sprachausgabe" (102), "Darstellung" and "OPEN-GL" (528). Each page is a
// settings dialog on the program data: ReadInto reads its controls into the
// record it is given (only the fields the page owns) and fails with the
// failing item reported; TakeOver then carries the page's values into the
// program-wide state once the record holds them. A page's own OK reads
// into a working copy, which replaces the record only when it passed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/messages/ui_hooks.h"
#include "project/program/program_start.h"
#include "ui/framework/dialogs/base_dialog.h"

namespace valdoran {

// Fields of the program settings record by their stored offsets.
inline std::uint8_t& ProgByte(TProgParamRec& r, std::size_t offset) {
    return reinterpret_cast<std::uint8_t*>(&r)[offset];
}
inline std::uint8_t ProgByte(const TProgParamRec& r, std::size_t offset) {
    return reinterpret_cast<const std::uint8_t*>(&r)[offset];
}
inline std::int32_t ProgLong(const TProgParamRec& r, std::size_t offset) {
    std::int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&r) + offset, sizeof v);
    return v;
}
inline void SetProgLong(TProgParamRec& r, std::size_t offset, std::int32_t v) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&r) + offset, &v, sizeof v);
}

inline constexpr std::size_t kAutosaveInterval = 1734;  // units of 4 s, 15 per minute
inline constexpr std::size_t kAutosaveOn = 1738;

class TProgParamPage : public Tvxdialog {
  public:
    TProgParamPage(TWindowRef owner, TProgramData& data);
    virtual bool ReadInto(TProgParamRec& target) = 0;
    // The page's values into the program-wide state; the record holds them.
    virtual void TakeOver() {}
    bool canclose() override;

  protected:
    void FinishItems(int width, int buttonRow, int next, const char* header, const char* hint);
    TProgramData& data_;
    TProgParamRec& rec_;
};

enum TPrgEinstellItem : int {
    peBaumlisten = 300,
    pePascalstil = 301,
    peModDiv = 302,
};
class Tprgeinstelldlg : public TProgParamPage {
  public:
    Tprgeinstelldlg(TWindowRef owner, TProgramData& data);
    void SetupWindow() override;
    bool ReadInto(TProgParamRec& target) override;
    void TakeOver() override;
};

enum TZeitdatItem : int {
    zdStandard = 300,
    zdNational = 301,
    zdEigenes = 302,
    zdDatumformat = 303,
    zdZeitformat = 304,
};
class TzeitdatDlg : public TProgParamPage {
  public:
    TzeitdatDlg(TWindowRef owner, TProgramData& data);
    void SetupWindow() override;
    bool ReadInto(TProgParamRec& target) override;
    void TakeOver() override;
};

enum TEditorItem : int {
    edBestaetigen = 300,
    edVerschieben = 301,
    edPiepton = 302,
    edDialoghilfe = 303,
    edHilfeAmFeld = 304,
    edHilfeImFeld = 305,
    edSortiert = 306,
    edRetten = 307,
    edOhneAbfrage = 308,
    edAutospeichern = 309,
    edAutospeicherAbstand = 310,
};
class Teditordlg : public TProgParamPage {
  public:
    Teditordlg(TWindowRef owner, TProgramData& data);
    void SetupWindow() override;
    // The autosave interval is checked (1..1000 minutes) when its text was
    // changed; a stored value left as shown is kept as it is.
    bool ReadInto(TProgParamRec& target) override;
    void TakeOver() override;

  private:
    std::string shownInterval_;
};

enum TSprachausgabItem : int {
    saBenutzen = 300,
    saVorlesen = 301,
    saTreiber = 304,
    saMaennlich = 305,
    saWeiblich = 306,
    saTesten = 307,
    saErweitert = 308,
    saBlasenfarbe = 309,
    saWavDatei = 310,
};
class Tsprachausgabdlg : public TProgParamPage {
  public:
    Tsprachausgabdlg(TWindowRef owner, TProgramData& data);
    void SetupWindow() override;
    bool ReadInto(TProgParamRec& target) override;

  private:
    void ShowSpeechEngine();
    // The WAV file speech goes into (empty: the sound output), kept in the
    // settings store.
    void ChooseWavFile();
    void EditStandardVoice(int kind);
    void TestStandardVoices();
};

enum TDarstellItem : int {
    dsZeilenfarbe = 300,
    dsKopffarbe = 301,
    dsTitelfarbe = 302,
    dsWindowstabellen = 303,
    dsRunden = 304,
    dsNachkommanullen = 305,
    dsBildschirmrahmen = 306,
    dsDruckerrahmen = 307,
    dsTextausrichtung = 308,
    dsBoxstil = 309,
};
class Tdarstelldlg : public TProgParamPage {
  public:
    Tdarstelldlg(TWindowRef owner, TProgramData& data);
    void SetupWindow() override;
    bool ReadInto(TProgParamRec& target) override;
    void TakeOver() override;
    // The colour chosen for button k (0..2), shown and read back with the
    // page.
    std::array<std::int32_t, 3> colours{};

  private:
    // The message-box style the page last took over.
    std::uint8_t shownStyle_ = 0;
};

enum TOpenglItem : int {
    ogFarbbits = 300,
    ogTiefenbits = 301,
    ogHintergrund = 302,
    ogVerwenden = 303,
};
class Topengldlg : public TProgParamPage {
  public:
    Topengldlg(TWindowRef owner, TProgramData& data);
    void SetupWindow() override;
    bool ReadInto(TProgParamRec& target) override;
};

}  // namespace valdoran
