#pragma once
// TProjektParamRec: every setting of a project in one record of 3437 bytes,
// saved as the project file itself (.PRJ; older projects keep it in .PRO).
//
// Stored exactly as held here: the offsets are a file format. Fields named
// further... or spare... are kept and stored unchanged.

#include <cstddef>
#include <cstdint>

#include "foundation/numbers/real6.h"
#include "foundation/files/records.h"
#include "foundation/text/short_string.h"
#include "project/records/operand_ref.h"

namespace valdoran {

inline constexpr int kMaxMonitorVars = 20;
inline constexpr int kMaxGrafikVars = 9;
inline constexpr int kMaxProjektAddIns = 5;
inline constexpr std::size_t kFontDescSize = 47;

VALDORAN_PACKED_BEGIN

// What the end user may do in user mode ("Anwendermodus"), one flag each.
struct VALDORAN_PACKED TAnwenderRechte {
    std::uint8_t autoStart = 0;                // 789 "Das Projekt startet automatisch"
    std::uint8_t grafikVarsWaehlbar = 0;       // 790
    std::uint8_t monitorVarsWaehlbar = 0;      // 791
    std::uint8_t projektBeendbar = 0;          // 792
    std::uint8_t verbindungsMenue = 0;         // 793
    std::uint8_t further794[10] = {};          // 794..803
    std::uint8_t speicherprozMenue = 0;        // 804
    std::uint8_t messdatenMenue = 0;           // 805
    std::uint8_t profilMenue = 0;              // 806
    std::uint8_t variablenMenue = 0;           // 807
    std::uint8_t ausfuehrMenue = 0;            // 808 "Ausführmenü vorhanden"
    std::uint8_t ioVariablenMenue = 0;         // 809
    std::uint8_t ioKalibrierbar = 0;           // 810
    std::uint8_t abbruchImAusfuehrMenue = 0;   // 811
    std::uint8_t kartenAdressenAenderbar = 0;  // 812
    std::uint8_t anderesProjektLadbar = 0;     // 813
    std::uint8_t spracheAenderbar = 0;         // 814
};

// A window rectangle: left, top, right, bottom.
struct VALDORAN_PACKED TFensterRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct VALDORAN_PACKED TProjektParamRec {
    TShortStr<40> projektname;        // 0 "Projektname"
    TShortStr<250> beschreibung;      // 41 "Beschreibung"
    std::uint8_t further292[9] = {};  // 292
    std::int32_t speicherDatum = 0;   // 301: TPackedDate of the last settings save
    std::int32_t alteTaktzeitMs = 0;  // 305: older projects; used when the base is 0
    std::int16_t projektVersion = 0;  // 309: save counter of the settings
    std::uint8_t ioStartwerteNachAusfuehrung =
        0;  // 311 "Nach Projektausführung IO-Startwerte ausgeben"
    std::uint8_t startBedienfeldDatensatz = 0;  // 312 "Start-Bedienfeld-Datensatz"
    std::uint8_t maxSchritte = 0;               // 313 "Max. Ablaufplanschrittzahl", 0 = no limit
    std::uint8_t bedienfeldDatensaetze = 0;     // 314
    std::uint8_t maxWhileDurchlaeufe = 0;       // 315 "Max. WHILE-Durchläufe"
    std::uint8_t visuDatensaetze = 0;           // 316
    TOperandRef monitorVars[kMaxMonitorVars];   // 317
    std::int16_t monitorVarZahl = 0;            // 437: at most 20
    std::int16_t comVarZahl = 0;                // 439
    std::int16_t testTakte = 0;                 // 441: cycles per test command, 1..100
    std::uint8_t further443[2] = {};            // 443
    std::uint8_t speicherprozZahl = 0;          // 445: at most 20
    std::uint8_t profilZahl = 0;                // 446: at most 8
    std::uint8_t ioAktionenAus = 0;             // 447: shown negated as "IO-Aktionen ausführen"
    std::uint8_t volleGatterauswertung = 0;     // 448: cleared whenever the record is read
    std::uint8_t warteBedIgnorieren = 0;        // 449 "Wartebedingungen ignorieren"
    std::uint8_t geladen = 0;                   // 450: set whenever a project is loaded
    std::int32_t monitorTaktzeitMs = 0;         // 451 "Monitortaktzeit"
    TOperandRef grafikVars[kMaxGrafikVars];     // 455
    TReal6 grafikIntervallMs;                   // 509: graph record interval
    TReal6 grafikDauerMs;                       // 515: recording duration, 0 = unlimited
    std::uint8_t grafikVarZahl = 0;             // 521: at most 9
    std::uint8_t further522 = 0;                // 522
    std::uint8_t grafikDauerGesetzt = 0;        // 523
    TShortStr<80> bitmapdatei;                  // 524 "Bitmapdatei" of the user-program title
    TShortStr<20> programmname;                 // 605 "Programmname"
    TShortStr<40> hersteller;                   // 626 "Hersteller"
    TShortStr<18> version;                      // 667
    TShortStr<80> programmBeschreibung;         // 686: user-program description
    std::int32_t grafikTakte = 0;               // 767: base cycles per graph record (computed)
    std::int32_t grafikDatensaetze = 0;         // 771: graph record count, 10..10000
    std::int32_t visuTaktzeitMs = 0;            // 775 "Visu-Taktzeit"
    std::int32_t basistaktUs = 0;               // 779: base cycle time in µs (computed)
    std::uint8_t prozessZahl = 0;               // 783: 1..15
    std::uint8_t kollisionserkennung = 0;       // 784: collision detection of the 3D bodies
    std::uint8_t further785 = 0;                // 785
    std::uint8_t further786 = 0;                // 786
    std::uint8_t hilfedateiVorhanden = 0;       // 787: computed when loaded
    std::uint8_t further788 = 0;                // 788
    TAnwenderRechte anwenderRechte;             // 789
    std::uint8_t further815[11] = {};           // 815
    std::uint8_t rechenfehlerIgnorieren = 0;    // 826 "Rechenfehler ignorieren"
    std::uint8_t sysProcFehlerIgnorieren = 0;   // 827 "Sys-Proc-Fehler ignorieren"
    std::uint8_t ioProcFehlerIgnorieren = 0;    // 828 "IO-Proc-Fehler ignorieren"
    std::uint8_t farbindexTabelle[17] = {};     // 829
    std::uint8_t further846 = 0;                // 846
    std::uint8_t startVisuDatensatz = 0;        // 847 "Start-Visu-Datensatz"
    TReal6 further848;                          // 848
    std::uint8_t further854[256] = {};          // 854
    std::int16_t minimalExponent = 0;           // 1110 "Minimal-Exponent"
    std::uint8_t further1112[82] = {};          // 1112
    std::uint8_t drehbuchsprache = 0;           // 1194: 0 English, 1 German
    std::uint8_t titelExtrusionstiefe = 0;      // 1195 "Extrusionstiefe"
    std::uint8_t titelTextfarbe2 = 0;           // 1196: TColorIndex
    std::uint8_t titelTextfarbe3 = 0;           // 1197
    std::uint8_t titel3D = 0;                   // 1198 "3D-Titel verwenden"
    std::uint8_t titelSchriftgroesse1 = 0;      // 1199
    std::uint8_t titelSchriftgroesse2 = 0;      // 1200
    std::uint8_t titelSchriftgroesse3 = 0;      // 1201
    std::uint8_t titelHintergrundfarbe = 0;     // 1202 "Hintergrundfarbe"
    std::uint8_t titelTextfarbe1 = 0;           // 1203
    std::uint8_t further1204 = 0;               // 1204
    std::int32_t zustandTickZaehler = 0;        // 1205: state recording tick counter
    std::int32_t zustandTakte = 0;              // 1209: base cycles per state record (computed)
    std::int16_t zustandAbstandS = 0;           // 1213 "Zustandaufzeichnungsabstand(s)"
    std::uint8_t zustandAufzeichnen = 0;        // 1215 "Zustandsdaten aufzeichnen"
    std::uint8_t further1216[11] = {};          // 1216
    std::uint8_t standardFont[kFontDescSize] = {};  // 1227: TFontDesc, byte for byte
    std::uint8_t gueltigeStellen = 0;               // 1274 "Gültige bzw. Gesamt-Stellen"
    std::uint8_t festNachkommastellen = 0;          // 1275 "Fest-Nachkommastellen"
    TShortStr<80> notfallEmail;                     // 1276 "Notfall-Email-Adresse:"
    std::uint8_t further1357 = 0;                   // 1357
    std::uint8_t bedienfeldAlsTeilbild = 0;         // 1358 "Bedienfeld als Teilbild"
    std::uint8_t further1359 = 0;                   // 1359
    TShortStr<80> kaeufer;                          // 1360 "Käufer"
    std::uint8_t further1441 = 0;                   // 1441
    std::uint8_t menueGrafik = 0;       // 1442: run menu "Grafik"; graph samples only while set
    TReal6 titel3DSchriftfaktor;        // 1443 "3D-Schriftfaktor"
    TReal6 basistaktMs;                 // 1449 "Basistakt(ms)"
    std::uint8_t further1455[28] = {};  // 1455
    std::uint8_t addInZahl = 0;         // 1483: at most 5
    TShortStr<80> addIns[kMaxProjektAddIns];    // 1484: project add-in library names
    TShortStr<80> herstellerAdresse;            // 1889 "Herstelleradresse"
    std::uint8_t masterSlaveAusfuehrung = 0;    // 1970 "Im Master-Slave-Modus ausführen"
    std::int16_t slaveTaktzeitMs = 0;           // 1971 "SlaveAktualisierungs-Taktzeit(ms)"
    std::uint8_t visuFensterAnpassen = 0;       // 1973 "Visualisierungsfenster anpassen"
    std::int16_t datenVersion = 0;              // 1974: data version of the project files
    std::int16_t anzeigeBreite = 0;             // 1976: display width in pixels (computed)
    std::int16_t further1978 = 0;               // 1978
    std::uint8_t further1980[16] = {};          // 1980
    std::uint8_t realFestkomma = 0;             // 1996 "Realdarstellung im Festkommaformat"
    std::uint8_t further1997[9] = {};           // 1997
    std::uint8_t sprachausgabe = 0;             // 2006: 0 off, 1 speech, 2 speech with bubbles
    std::uint8_t pvarProzess = 0;               // 2007
    std::uint8_t further2008 = 0;               // 2008
    std::uint8_t protokolldatei = 0;            // 2009 "Protokolldatei anlegen"
    std::uint8_t menueMessdaten = 0;            // 2010
    std::uint8_t menueProfildaten = 0;          // 2011
    std::uint8_t monitorListeKindfenster = 0;   // 2012
    std::uint8_t monitorGrafikKindfenster = 0;  // 2013
    std::uint8_t further2014 = 0;               // 2014
    TFensterRect fenster1;                      // 2015
    TFensterRect fenster2;                      // 2031
    std::uint8_t procParamAlsIOArgumente = 0;   // 2047 "Prozedurparameter als IO-Proc-Argumente"
    TReal6 ablaufplanZoom;                      // 2048: flow-chart zoom factor
    std::uint8_t further2054[4] = {};           // 2054
    std::uint8_t reserved2058[4] = {};          // 2058: written as 0 by a new project
    std::uint8_t slaveAustauschMethode = 0;     // 2062: 1 = exchange files in the project folder
    std::uint8_t meldungenProtokollieren = 0;   // 2063 "Meldungen und Fragen protokollieren"
    std::uint8_t menueAbbrechen = 0;            // 2064
    std::uint8_t menueNichtsZeigen = 0;         // 2065
    std::uint8_t menueProtokoll = 0;            // 2066
    std::uint8_t menueVisualisierung = 0;       // 2067: switched off whenever a project is loaded
    std::uint8_t menueWerte = 0;                // 2068
    std::uint8_t menueHilfe = 0;                // 2069
    std::uint8_t schattierung3D = 0;            // 2070 "3D-Schattierung [%]"
    std::uint8_t bildfaktorVerwenden = 0;       // 2071 "Projektbildfaktor verwenden"
    TReal6 bildfaktor;                          // 2072 "Projektbildfaktor"; 0 reads as 1.0
    std::uint8_t projektSprache = 0;            // 2078 "Projekt-Sprache"
    std::int32_t projektId = 0;        // 2079: project identifier; outside 1..255 renewed at load
    std::uint8_t further2083 = 0;      // 2083
    TShortStr<180> slaveProjektPfad;   // 2084 "Slaveprojekt-Pfad", without extension
    std::uint8_t further2265 = 0;      // 2265
    std::int16_t untaetigkeitMin = 0;  // 2266: minutes before the value list is shown
    std::uint8_t further2268 = 0;      // 2268
    std::uint8_t emailBeiFehlerabbruch = 0;      // 2269
    std::uint8_t monitorListeEinspaltig = 0;     // 2270 "Monitorliste einspaltig"
    std::uint8_t verbaleSteuerung = 0;           // 2271 "Verbale Steuerung aktiv"
    std::uint8_t kamerafensterAuto = 0;          // 2272
    std::uint8_t aufDiesemPCAusfuehrbar = 0;     // 2273
    std::uint8_t exportierbar = 0;               // 2274 "Projekt ist exportierbar"
    std::uint8_t further2275[60] = {};           // 2275: run display
    std::uint8_t pascalBezeichnerSprache = 0;    // 2335
    std::uint8_t systemBezeichnerSprache = 0;    // 2336
    std::uint8_t further2337[20] = {};           // 2337
    std::uint8_t menueTabelle = 0;               // 2357
    std::uint8_t masterSlaveAusfuehrbar = 0;     // 2358
    std::uint8_t further2359[5] = {};            // 2359
    std::uint8_t grafikTabelleGezeigt = 0;       // 2364
    std::uint8_t further2365 = 0;                // 2365
    std::uint8_t openGl = 0;                     // 2366 "OpenGl verwenden"
    std::uint8_t onlineUebersetzung = 0;         // 2367
    std::uint8_t uebersetzungsRichtung = 0;      // 2368: 0 none, 1 or 2
    std::uint8_t titelBitmap = 0;                // 2369 "Bitmap verwenden"
    std::uint8_t titelSound = 0;                 // 2370 "Sound spielen"
    TShortStr<80> wavDatei;                      // 2371 "WAV-Datei"
    std::uint8_t startwerteNachAusfuehrung = 0;  // 2452 "Nach Projektausführung Startwerte setzen"
    std::uint8_t lichtfensterAuto = 0;           // 2453
    std::uint8_t further2454[19] = {};           // 2454
    std::uint8_t steuerungsart = 0;              // 2473: camera control kind
    std::uint8_t asynchroneVisu = 0;             // 2474 "Asynchrone Visualisierung"
    std::uint8_t further2475[960] = {};          // 2475
    std::int16_t codeExportFeld = 0;             // 3435
};

VALDORAN_PACKED_END

static_assert(sizeof(TAnwenderRechte) == 26);
static_assert(offsetof(TAnwenderRechte, speicherprozMenue) == 804 - 789);
static_assert(offsetof(TAnwenderRechte, spracheAenderbar) == 814 - 789);
static_assert(sizeof(TFensterRect) == 16);

// The keyword language a new project is written in (1: English), the one
// the program starts with.
inline constexpr std::uint8_t kNewProjektKeywordLanguage = 1;

inline constexpr std::size_t kProjektParamSize = 3437;
static_assert(sizeof(TProjektParamRec) == kProjektParamSize);

#define VALDORAN_PP_AT(field, off) static_assert(offsetof(TProjektParamRec, field) == (off))
VALDORAN_PP_AT(beschreibung, 41);
VALDORAN_PP_AT(speicherDatum, 301);
VALDORAN_PP_AT(alteTaktzeitMs, 305);
VALDORAN_PP_AT(projektVersion, 309);
VALDORAN_PP_AT(ioStartwerteNachAusfuehrung, 311);
VALDORAN_PP_AT(startBedienfeldDatensatz, 312);
VALDORAN_PP_AT(maxSchritte, 313);
VALDORAN_PP_AT(bedienfeldDatensaetze, 314);
VALDORAN_PP_AT(maxWhileDurchlaeufe, 315);
VALDORAN_PP_AT(visuDatensaetze, 316);
VALDORAN_PP_AT(monitorVars, 317);
VALDORAN_PP_AT(monitorVarZahl, 437);
VALDORAN_PP_AT(comVarZahl, 439);
VALDORAN_PP_AT(testTakte, 441);
VALDORAN_PP_AT(speicherprozZahl, 445);
VALDORAN_PP_AT(profilZahl, 446);
VALDORAN_PP_AT(ioAktionenAus, 447);
VALDORAN_PP_AT(volleGatterauswertung, 448);
VALDORAN_PP_AT(warteBedIgnorieren, 449);
VALDORAN_PP_AT(geladen, 450);
VALDORAN_PP_AT(monitorTaktzeitMs, 451);
VALDORAN_PP_AT(grafikVars, 455);
VALDORAN_PP_AT(grafikIntervallMs, 509);
VALDORAN_PP_AT(grafikDauerMs, 515);
VALDORAN_PP_AT(grafikVarZahl, 521);
VALDORAN_PP_AT(grafikDauerGesetzt, 523);
VALDORAN_PP_AT(bitmapdatei, 524);
VALDORAN_PP_AT(programmname, 605);
VALDORAN_PP_AT(hersteller, 626);
VALDORAN_PP_AT(version, 667);
VALDORAN_PP_AT(programmBeschreibung, 686);
VALDORAN_PP_AT(grafikTakte, 767);
VALDORAN_PP_AT(grafikDatensaetze, 771);
VALDORAN_PP_AT(visuTaktzeitMs, 775);
VALDORAN_PP_AT(basistaktUs, 779);
VALDORAN_PP_AT(prozessZahl, 783);
VALDORAN_PP_AT(kollisionserkennung, 784);
VALDORAN_PP_AT(further785, 785);
VALDORAN_PP_AT(hilfedateiVorhanden, 787);
VALDORAN_PP_AT(anwenderRechte, 789);
VALDORAN_PP_AT(further815, 815);
VALDORAN_PP_AT(rechenfehlerIgnorieren, 826);
VALDORAN_PP_AT(sysProcFehlerIgnorieren, 827);
VALDORAN_PP_AT(ioProcFehlerIgnorieren, 828);
VALDORAN_PP_AT(farbindexTabelle, 829);
VALDORAN_PP_AT(further846, 846);
VALDORAN_PP_AT(startVisuDatensatz, 847);
VALDORAN_PP_AT(further848, 848);
VALDORAN_PP_AT(further854, 854);
VALDORAN_PP_AT(minimalExponent, 1110);
VALDORAN_PP_AT(drehbuchsprache, 1194);
VALDORAN_PP_AT(titelExtrusionstiefe, 1195);
VALDORAN_PP_AT(titelTextfarbe2, 1196);
VALDORAN_PP_AT(titelTextfarbe3, 1197);
VALDORAN_PP_AT(titel3D, 1198);
VALDORAN_PP_AT(titelSchriftgroesse1, 1199);
VALDORAN_PP_AT(titelSchriftgroesse3, 1201);
VALDORAN_PP_AT(titelHintergrundfarbe, 1202);
VALDORAN_PP_AT(titelTextfarbe1, 1203);
VALDORAN_PP_AT(zustandTickZaehler, 1205);
VALDORAN_PP_AT(zustandTakte, 1209);
VALDORAN_PP_AT(zustandAbstandS, 1213);
VALDORAN_PP_AT(zustandAufzeichnen, 1215);
VALDORAN_PP_AT(standardFont, 1227);
VALDORAN_PP_AT(gueltigeStellen, 1274);
VALDORAN_PP_AT(festNachkommastellen, 1275);
VALDORAN_PP_AT(notfallEmail, 1276);
VALDORAN_PP_AT(bedienfeldAlsTeilbild, 1358);
VALDORAN_PP_AT(kaeufer, 1360);
VALDORAN_PP_AT(further1441, 1441);
VALDORAN_PP_AT(menueGrafik, 1442);
VALDORAN_PP_AT(titel3DSchriftfaktor, 1443);
VALDORAN_PP_AT(basistaktMs, 1449);
VALDORAN_PP_AT(addInZahl, 1483);
VALDORAN_PP_AT(addIns, 1484);
VALDORAN_PP_AT(herstellerAdresse, 1889);
VALDORAN_PP_AT(masterSlaveAusfuehrung, 1970);
VALDORAN_PP_AT(slaveTaktzeitMs, 1971);
VALDORAN_PP_AT(visuFensterAnpassen, 1973);
VALDORAN_PP_AT(datenVersion, 1974);
VALDORAN_PP_AT(anzeigeBreite, 1976);
VALDORAN_PP_AT(further1978, 1978);
VALDORAN_PP_AT(realFestkomma, 1996);
VALDORAN_PP_AT(sprachausgabe, 2006);
VALDORAN_PP_AT(pvarProzess, 2007);
VALDORAN_PP_AT(further2008, 2008);
VALDORAN_PP_AT(protokolldatei, 2009);
VALDORAN_PP_AT(menueMessdaten, 2010);
VALDORAN_PP_AT(menueProfildaten, 2011);
VALDORAN_PP_AT(monitorListeKindfenster, 2012);
VALDORAN_PP_AT(monitorGrafikKindfenster, 2013);
VALDORAN_PP_AT(fenster1, 2015);
VALDORAN_PP_AT(fenster2, 2031);
VALDORAN_PP_AT(procParamAlsIOArgumente, 2047);
VALDORAN_PP_AT(ablaufplanZoom, 2048);
VALDORAN_PP_AT(reserved2058, 2058);
VALDORAN_PP_AT(slaveAustauschMethode, 2062);
VALDORAN_PP_AT(meldungenProtokollieren, 2063);
VALDORAN_PP_AT(menueAbbrechen, 2064);
VALDORAN_PP_AT(menueNichtsZeigen, 2065);
VALDORAN_PP_AT(menueProtokoll, 2066);
VALDORAN_PP_AT(menueVisualisierung, 2067);
VALDORAN_PP_AT(menueWerte, 2068);
VALDORAN_PP_AT(menueHilfe, 2069);
VALDORAN_PP_AT(schattierung3D, 2070);
VALDORAN_PP_AT(bildfaktorVerwenden, 2071);
VALDORAN_PP_AT(bildfaktor, 2072);
VALDORAN_PP_AT(projektSprache, 2078);
VALDORAN_PP_AT(projektId, 2079);
VALDORAN_PP_AT(slaveProjektPfad, 2084);
VALDORAN_PP_AT(untaetigkeitMin, 2266);
VALDORAN_PP_AT(emailBeiFehlerabbruch, 2269);
VALDORAN_PP_AT(monitorListeEinspaltig, 2270);
VALDORAN_PP_AT(verbaleSteuerung, 2271);
VALDORAN_PP_AT(kamerafensterAuto, 2272);
VALDORAN_PP_AT(aufDiesemPCAusfuehrbar, 2273);
VALDORAN_PP_AT(exportierbar, 2274);
VALDORAN_PP_AT(pascalBezeichnerSprache, 2335);
VALDORAN_PP_AT(systemBezeichnerSprache, 2336);
VALDORAN_PP_AT(menueTabelle, 2357);
VALDORAN_PP_AT(masterSlaveAusfuehrbar, 2358);
VALDORAN_PP_AT(grafikTabelleGezeigt, 2364);
VALDORAN_PP_AT(openGl, 2366);
VALDORAN_PP_AT(onlineUebersetzung, 2367);
VALDORAN_PP_AT(uebersetzungsRichtung, 2368);
VALDORAN_PP_AT(titelBitmap, 2369);
VALDORAN_PP_AT(titelSound, 2370);
VALDORAN_PP_AT(wavDatei, 2371);
VALDORAN_PP_AT(startwerteNachAusfuehrung, 2452);
VALDORAN_PP_AT(lichtfensterAuto, 2453);
VALDORAN_PP_AT(steuerungsart, 2473);
VALDORAN_PP_AT(asynchroneVisu, 2474);
VALDORAN_PP_AT(further2475, 2475);
VALDORAN_PP_AT(codeExportFeld, 3435);
#undef VALDORAN_PP_AT

}  // namespace valdoran
