// Window menus 170..236: main menus, runs, lists, the slave link and media tools.
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

namespace {

// A menu with nothing to offer but the way back. The Back entry also keeps the array valid,
// because C++ does not allow an array without elements.
constexpr TMenuOption kMenu171[] = {
    Back(),
};
// Advances with code 451, as menu 173 does. Here the caption promises one step; there it is a
// number of ticks, which is why only menu 173 also offers the tick count (120). Their display
// submenus differ too, 22 against 43.
constexpr TMenuOption kMenu172[] = {
    Back(),
    Opt(451, "&Nächster Schritt"),
    Sub(22, "&Zeigen"),
    Opt(1074, "Debugmodus.."),
};
constexpr TMenuOption kMenu173[] = {
    Back(),
    Opt(451, "&Nächste Takte").Hint("Die nächsten Takte des Projekts ausführen"),
    Opt(120, "&Taktzahl"),
    Sub(43, "&Zeigen"),
    Opt(1074, "Debugmodus.."),
};
constexpr TMenuOption kMenu174[] = {
    Back(),
    Opt(154, "Prozess &Neu"),
    Opt(103, "Prozess &Einfügen"),
    Opt(104, "Prozess &Löschen"),
    Opt(102, "Prozess&daten.."),
    Opt(124, "&Ablaufplan"),
};
// Same commands as the IO variable menu 130 for the most part, but without hints and with
// mlVariables as the mark. Its extras are in menu 75.
constexpr TMenuOption kMenu175[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu"),
    Opt(117, "NeuKopie").Star(mlVariables),
    Opt(112, "Ändern..").Star(mlVariables),
    Opt(113, "Löschen").Star(mlVariables),
    Opt(417, "Benutzung").Star(mlVariables),
    Opt(246, "&Beschreibung").Star(mlVariables),
    Sub(75, "Zusätze").Star(mlVariables),
};
constexpr TMenuOption kMenu177[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
    Opt(226, "Komponenten"),
};
constexpr TMenuOption kMenu178[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(107, "Neu hinter"),
    Opt(117, "NeuKopie").Hint("Neue Variable als Kopie der gewählten Variable hinzufügen").Star(mlTextVariables),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern").Star(mlTextVariables),
    Opt(113, "Löschen").Star(mlTextVariables),
    Sub(85, "&Zusätze").Star(mlTextVariables),
};
constexpr TMenuOption kMenu179[] = {
    Back(),
    Opt(569, "Benutzung"),
};
// Gathers the slave commands by topic in submenus 91, 89, 92 and 93. Menu 201 is the smaller
// counterpart: it shares 91 and the status command 269, but takes 94 for the slave program and 90
// for the log.
constexpr TMenuOption kMenu190[] = {
    Back(),
    Sub(91, "OstrelCtl"),
    Sub(89, "Slaveprogramm"),
    Sub(92, "Slave-Messdaten"),
    Opt(269, "Status aktualisieren"),
    Sub(93, "Zusätze"),
};
// There is no Back entry, so aborting is the one action on offer. Menus 204 and 208 are built the
// same way, each with its own abort code (797 and 833). Do not unify the codes, as they stop
// different things.
constexpr TMenuOption kMenu195[] = {
    Opt(713, "&Abbrechen"),
};
constexpr TMenuOption kMenu196[] = {
    Back(),
    Opt(718, "&Messdatei kopieren.."),
    Opt(719, "&Messdatei löschen"),
    Opt(725, "&Mastermessdaten aktualisieren"),
};
// Shares submenus 64 and 66 with menu 124 but works on single elements: it copies directly with
// 222 and has no group submenu, no front and back ordering and no undo.
constexpr TMenuOption kMenu197[] = {
    Back(),
    Opt(219, "&Neu"),
    Opt(222, "Neukopie"),
    Opt(218, "&Ändern.."),
    Opt(258, "&Verschieben"),
    Opt(298, "&Löschen"),
    Opt(236, "&Eigenschaften").Hint("Die Eigenschaften zeigen"),
    Opt(729, "VWert ändern"),
    Sub(66, "Zusätze"),
    Sub(64, "&Ansicht"),
};
// The insert commands 106 and 107 have no list mark here, unlike in menus 126 and 165, so this
// table itself does not tie them to a list.
constexpr TMenuOption kMenu198[] = {
    Back(),
    Opt(111, "&Neu").Hint("Einen neuen Eintrag ans Ende der Liste anfügen"),
    Opt(106, "&Neu vor"),
    Opt(107, "Neu hinter"),
    Opt(112, "Ändern..").Hint("Den gewählten Eintrag ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
    Opt(746, "&Hintergrund.."),
    Opt(753, "&Zeigen"),
};
// Changes and deletes IO variables but cannot create one, unlike menu 130. Sub(11) leads to the
// card instead, and the hint of 112 speaks of the IO channel.
constexpr TMenuOption kMenu199[] = {
    Opt(158, "&Minimieren"),
    Sub(11, "IO-Karte").Star(mlIOVariables),
    Opt(112, "Ändern..").Hint("Die Daten des gewählten IO-Kanals ändern").Star(mlIOVariables),
    Opt(113, "Löschen").Hint("Die gewählte IO-Variable löschen").Star(mlIOVariables),
    Opt(197, "&Prüfen").Star(mlIOVariables),
    Opt(417, "Benutzung").Hint("Benutzung der IO-Variable zeigen").Star(mlIOVariables),
    Opt(246, "&Beschreibung").Hint("Die Beschreibung der IO-Variable zeigen").Star(mlIOVariables),
    Opt(101, "&Treiber-Hilfe").Star(mlIOVariables),
    Opt(758, "Listenart").Star(mlIOVariables),
};
// Code 119 opens extras here, while menus 147 and 222 use it to lock an entry. Copying the line
// between these menus would change its meaning.
constexpr TMenuOption kMenu200[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
    Opt(119, "&Zusätze"),
};
constexpr TMenuOption kMenu201[] = {
    Back(),
    Sub(91, "OstrelCtl"),
    Sub(94, "Slaveprogramm"),
    Opt(269, "Status holen"),
    Sub(90, "Com-Protokoll"),
};
// Clearing (289) and saving (929) the log are separate commands, so a log that is still needed has
// to be saved before it is cleared.
constexpr TMenuOption kMenu202[] = {
    Back(),
    Opt(289, "&Com-Protokoll löschen"),
    Opt(929, "Com-Protokoll speichern"),
};
// Variant of menu 120 with its own process data command, 795 instead of 102. The shared submenus
// 51, 13 and 39 keep the rest of the two menus alike.
constexpr TMenuOption kMenu203[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Opt(795, "Prozess&daten.."),
    Sub(51, "&Fenster"),
    Sub(13, "&Ablaufplanbreite"),
    Sub(39, "Zusätze"),
};
constexpr TMenuOption kMenu204[] = {
    Opt(797, "&Kontrollprozess Abbrechen"),
};
// The search parameters are set up with 803, extended with 805 and edited with 804, so the codes
// do not follow the line order. Code 766, which runs the registry search, is also offered in menu
// 102.
constexpr TMenuOption kMenu205[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
    Opt(803, "Init Suchparam"),
    Opt(805, "Add to Suchparam"),
    Opt(804, "Edit Suchparam"),
    Opt(766, "Suchen in Registry"),
    Opt(806, "Initsuchparamlist"),
};
// Playback controls 811 to 816 are repeated in menu 213. The difference is the first entry: this
// menu can be left with Back(), while menu 213 has 241, which aborts the simulation.
constexpr TMenuOption kMenu206[] = {
    Back(),
    Opt(811, "&Play Vorwärts"),
    Opt(812, "&Play Rückwärts"),
    Opt(813, "&Stop"),
    Opt(814, "&Parameter"),
    Opt(815, "&Nächster Zustand"),
    Opt(816, "&Voriger Zustand"),
};
constexpr TMenuOption kMenu207[] = {
    Back(),
    Opt(112, "Ändern..").Hint("Person ändern"),
    Opt(113, "Person löschen"),
    Opt(111, "Person neu"),
    Opt(825, "Testen"),
};
constexpr TMenuOption kMenu208[] = {
    Opt(833, "&Projektüberwachung Abbrechen"),
};
// Switching to the visualisation or to the values depends on msRunVisualisation and msRunValues.
// Menu 128 has the same two codes but leaves 261 without a condition.
constexpr TMenuOption kMenu209[] = {
    Back(),
    Opt(837, "&Comvar-Werte"),
    Opt(815, "Nächster Zustand"),
    Opt(816, "Voriger Zustand"),
    Opt(877, "Simulation"),
    Sep(),
    Opt(779, "&Daten aktualisieren"),
    Opt(216, "Visualisierung").When(msRunVisualisation),
    Opt(261, "&Werte").When(msRunValues),
};
constexpr TMenuOption kMenu210[] = {
    Back(),
    Opt(111, "&Neu").Hint("Einen neuen Eintrag anhängen"),
    Opt(112, "Ändern..").Hint("Den gewählten Eintrag ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
};
constexpr TMenuOption kMenu211[] = {
    Back(),
    Opt(867, "&Resource-Pfade vereinheitlichen"),
};
// Just the window commands 100 and 158, for a window without functions of its own.
constexpr TMenuOption kMenu212[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
};
// Leaving is possible only by aborting the simulation with 241, as there is no Back entry. Keep
// 811 to 816 in step with menu 206.
constexpr TMenuOption kMenu213[] = {
    Opt(241, "&Abbrechen").Hint("Die Simulation abbrechen"),
    Opt(811, "&Play Vorwärts"),
    Opt(812, "&Play Rückwärts"),
    Opt(813, "&Stop"),
    Opt(814, "&Parameter"),
    Opt(815, "&Nächster Zustand"),
    Opt(816, "&Voriger Zustand"),
};
constexpr TMenuOption kMenu214[] = {
    Opt(892, "Drucken"),
};
// Code 881 is captioned as a conversion and check of the code here, but as "Speichern" in menus
// 225 and 235. A change to what 881 does affects all three.
constexpr TMenuOption kMenu215[] = {
    Back(),
    Opt(905, "Suchen.."),
    Opt(881, "Code -> Valdoran und Code Prüfen"),
};
constexpr TMenuOption kMenu216[] = {
    Back(),
    Opt(908, "Parameter.."),
};
constexpr TMenuOption kMenu217[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
};
constexpr TMenuOption kMenu218[] = {
    Back(),
    Opt(112, "Ändern").Hint("Zuordnung ändern"),
};
// Like menu 217 with checking (197) added; neither offers a delete command.
constexpr TMenuOption kMenu220[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(197, "&Prüfen"),
};
constexpr TMenuOption kMenu222[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(119, "&Sperren").Hint("Den gewählten Eintrag sperren"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
};
// These entries cover several uses of sound files: playing, recording, viewing amplitudes, cutting
// and refreshing the list. Raw data has its own play command (953) beside the normal one (946).
constexpr TMenuOption kMenu223[] = {
    Back(),
    Opt(946, "Play Wav"),
    Opt(953, "Play Raw-Wav"),
    Opt(947, "Open Recorder"),
    Opt(936, "Show Wave Amplitudes"),
    Opt(944, "Cut Wav-File"),
    Opt(949, "Aktu Wav-List"),
};
// Code 112, the general change command, edits the translation here. Codes 950 and 955 return in
// menu 228 as "Show entry" and "Show lib", so their captions depend on the menu as well.
constexpr TMenuOption kMenu224[] = {
    Back(),
    Opt(112, "Edit translation.."),
    Opt(950, "SoftKeyboard Edit Translation"),
    Opt(951, "Edit comment.."),
    Opt(959, "Store translation.."),
    Opt(952, "Change Language.."),
    Opt(955, "Get Font Info.."),
};
constexpr TMenuOption kMenu225[] = {
    Back(),
    Opt(881, "Speichern"),
};
// Editing, file access and playback share one menu. Changed entries have their own save command
// (967), separate from loading (966), so load and save are explicit actions of the user.
constexpr TMenuOption kMenu226[] = {
    Back(),
    Opt(962, "Change.."),
    Opt(964, "insert"),
    Opt(965, "delete"),
    Opt(966, "Load.."),
    Opt(967, "Save.."),
    Opt(963, "Play"),
};
// Controls a sequence that can be stopped (968), resumed (969) or moved to another place (970).
constexpr TMenuOption kMenu227[] = {
    Back(),
    Opt(968, "STOP"),
    Opt(969, "Continue"),
    Opt(970, "Goto"),
};
constexpr TMenuOption kMenu228[] = {
    Back(),
    Opt(950, "Show entry"),
    Opt(955, "Show lib"),
};
// Uses code 196 to choose variables; menu 123 shows the same code as "&Monitor".
constexpr TMenuOption kMenu229[] = {
    Back(),
    Opt(196, "&Var-Auswahl"),
};
// Neu is free of the mlStorageProcesses mark so that the first storage process can be defined. The
// other commands, including 189 for the storage variables, refer to an existing process. Menu 145
// uses the same mark for its evaluations.
constexpr TMenuOption kMenu230[] = {
    Back(),
    Opt(111, "&Neu").Hint("Einen neuen Speicherprozess definieren"),
    Opt(117, "NeuKopie").Hint("Einen neuen Speicherprozess als Kopie des Gewählten definieren").Star(mlStorageProcesses),
    Opt(112, "Ändern..").Hint("Die Definition des gewählten Speicherprozesses ändern").Star(mlStorageProcesses),
    Opt(189, "&Speichervariable").Star(mlStorageProcesses),
    Opt(113, "Löschen").Hint("Speicherprozess löschen").Star(mlStorageProcesses),
    Opt(853, "&Info").Star(mlStorageProcesses),
};
// Full management of the IO cards. Apart from Back and Neu, all entries carry mlIOCards because
// they need a card to act on.
constexpr TMenuOption kMenu231[] = {
    Back(),
    Opt(111, "&Neu").Hint("Eine weitere IO-Karte definieren"),
    Opt(112, "Ändern..").Hint("Die Daten der gewählten IO_Karte ändern").Star(mlIOCards),
    Opt(113, "Löschen").Hint("Die gewählte Karte löschen").Star(mlIOCards),
    Opt(128, "&Info").Star(mlIOCards),
    Opt(711, "&Testen").Star(mlIOCards),
    Opt(127, "&Daten").Star(mlIOCards),
    Opt(101, "&Treiber-Hilfe").Star(mlIOCards),
};
constexpr TMenuOption kMenu232[] = {
    Back(),
    Opt(187, "&Eingänge testen"),
    Opt(338, "&Kanal testen"),
    Opt(101, "&Treiber-Hilfe"),
};
// Deals with rows and columns separately: 111, 112, 113 and 117 act on a whole data set, while 248
// changes a column and Sub(37) the selector.
constexpr TMenuOption kMenu233[] = {
    Back(),
    Opt(112, "Ändern..").Hint("Den gewählten Datensatz ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Datensatz löschen"),
    Opt(111, "&Neu").Hint("Einen neuen Datensatz hinzufügen"),
    Opt(117, "NeuKopie").Hint("Neuen Datensatz als Kopie des gewählten Datensatzes hinzufügen"),
    Sub(37, "&Selektor ändern"),
    Opt(248, "&Spalte ändern.."),
    Opt(254, "&Grafik"),
};
constexpr TMenuOption kMenu234[] = {
    Opt(158, "Schliessen").Hint("Fenster schließen"),
};
constexpr TMenuOption kMenu235[] = {
    Back(),
    Opt(881, "Speichern"),
    Opt(171, "Regieanweisungen"),
};
// The two codes form a plus and minus pair, so a change to one normally concerns the other.
constexpr TMenuOption kMenu236[] = {
    Back(),
    Opt(992, "awitem+"),
    Opt(993, "awitem-"),
};

// Rows for the arrays above, ascending but with gaps: menu 190 follows 179 directly and has index
// 8. A row may be added at its place in the order without touching any count, but numbers must
// stay distinct from those in the other two tables if a number is to name one menu.
constexpr TFixedMenu kMenus[] = {
    {171, kMenu171},
    {172, kMenu172},
    {173, kMenu173},
    {174, kMenu174},
    {175, kMenu175},
    {177, kMenu177},
    {178, kMenu178},
    {179, kMenu179},
    {190, kMenu190},
    {195, kMenu195},
    {196, kMenu196},
    {197, kMenu197},
    {198, kMenu198},
    {199, kMenu199},
    {200, kMenu200},
    {201, kMenu201},
    {202, kMenu202},
    {203, kMenu203},
    {204, kMenu204},
    {205, kMenu205},
    {206, kMenu206},
    {207, kMenu207},
    {208, kMenu208},
    {209, kMenu209},
    {210, kMenu210},
    {211, kMenu211},
    {212, kMenu212},
    {213, kMenu213},
    {214, kMenu214},
    {215, kMenu215},
    {216, kMenu216},
    {217, kMenu217},
    {218, kMenu218},
    {220, kMenu220},
    {222, kMenu222},
    {223, kMenu223},
    {224, kMenu224},
    {225, kMenu225},
    {226, kMenu226},
    {227, kMenu227},
    {228, kMenu228},
    {229, kMenu229},
    {230, kMenu230},
    {231, kMenu231},
    {232, kMenu232},
    {233, kMenu233},
    {234, kMenu234},
    {235, kMenu235},
    {236, kMenu236},
};

}  // namespace

// Third of the accessors, next to SubmenusB and WindowMenusA. Taken together their numbers run
// from 61 to 236 without overlap, so a menu number identifies one row across the three tables.
std::span<const TFixedMenu> WindowMenusB() {
    // The conversion to a span copies no rows; it refers to the 49 entries of the constant table.
    return kMenus;
}

}  // namespace valdoran::menus
