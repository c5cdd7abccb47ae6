// Window menus 120..169: flow chart, visualisation and control-panel editors, element lists.
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

namespace {

// Starts with explicit close and minimise commands where many menus here have Back(). Menu 203 has
// nearly the same layout, but it opens the process data with 795 instead of 102 and has no
// Sub(29).
constexpr TMenuOption kMenu120[] = {
    Opt(100, "Schliessen"),
    Opt(158, "&Minimieren"),
    Sub(29, "&Prozess"),
    Opt(102, "Prozess&daten.."),
    Sub(51, "&Fenster"),
    Sub(13, "&Ablaufplanbreite"),
    Sub(39, "Zusätze"),
};
// Codes 452 and 453 run the project by steps and by ticks. Menus 172 and 173 have the matching
// advance commands, both under code 451, so the difference between step and tick lies in the menu
// and not in that code.
constexpr TMenuOption kMenu123[] = {
    Back(),
    Opt(214, "&Taktzeiten.."),
    Opt(196, "&Monitor"),
    Opt(209, "&Grafik"),
    Opt(452, "Projekt Schrittweise ausführen"),
    Opt(453, "Projekt Taktweise ausführen"),
    Opt(869, "Projekt debuggen"),
};
// Close relative of menu 135: both copy through Sub(38), group through Sub(84) and undo with 576.
// The extras and data set submenus differ, 66 and 106 here against 67 and 107 there, so these
// numbers must not be carried over when entries are copied.
constexpr TMenuOption kMenu124[] = {
    Back(),
    Opt(219, "&Neu"),
    Sub(38, "Neukopie"),
    Opt(218, "&Ändern.."),
    Opt(258, "&Verschieben"),
    Opt(298, "&Löschen"),
    Opt(151, "&nach vorn"),
    Opt(152, "&nach hinten"),
    Opt(236, "&Eigenschaften").Hint("Die Eigenschaften zeigen"),
    Opt(729, "VWert ändern"),
    Sub(66, "Zusätze"),
    Sub(84, "Gruppe"),
    Sub(64, "&Ansicht"),
    Sub(106, "Datensatz"),
    Opt(576, "&Undo"),
};
// Entries that act on an existing element carry the mlVisuElements mark. Neu, the components and
// the two submenus for extras and data sets go without it, so there is always a way to create the
// first element. Menu 134 follows the same pattern with mlPanelElements.
constexpr TMenuOption kMenu125[] = {
    Back(),
    Opt(219, "&Neu"),
    Sub(12, "Neu&kopie").Star(mlVisuElements),
    Opt(218, "&Ändern..").Star(mlVisuElements),
    Opt(298, "&Löschen").Star(mlVisuElements),
    Opt(749, "Bild").Star(mlVisuElements),
    Opt(226, "Komponenten"),
    Sub(31, "Zusätze"),
    Sub(108, "&Datensatz"),
    Opt(416, "Listenart").Star(mlVisuElements),
    Opt(236, "&Eigenschaften").Hint("Die Eigenschaften zeigen").Star(mlVisuElements),
    Opt(151, "&nach vorn").Star(mlVisuElements),
    Opt(152, "&nach hinten").Star(mlVisuElements),
    Opt(369, "&Position").Star(mlVisuElements),
};
// Code 111 appends at the end of the list and needs no reference entry, so it is unmarked. Codes
// 106 and 107 insert before or after an existing entry and therefore carry the mlStorageVariables
// mark.
constexpr TMenuOption kMenu126[] = {
    Back(),
    Opt(111, "&Neu").Hint("Einen neuen Eintrag ans Ende der Liste anfügen"),
    Opt(106, "&Neu vor").Star(mlStorageVariables),
    Opt(107, "Neu hinter").Star(mlStorageVariables),
    Opt(112, "Ändern..").Hint("Den gewählten Eintrag ändern").Star(mlStorageVariables),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen").Star(mlStorageVariables),
    Opt(839, "&Darstellung..").Star(mlStorageVariables),
};
// Codes 778 and 779 have the same caption. They differ in the number and in the msModem condition
// on 778, so look at the code and not the text when changing one of them.
constexpr TMenuOption kMenu128[] = {
    Back(),
    Opt(261, "&Werte"),
    Opt(263, "&Grafik"),
    Opt(837, "&Comvar-Werte"),
    Opt(779, "&Daten aktualisieren"),
    Opt(780, "&Aktualisierung"),
    Opt(277, "&Com-Protokoll zeigen"),
    Opt(216, "Visualisierung").When(msRunVisualisation),
    Opt(778, "&Daten aktualisieren").When(msModem),
};
// Offers much the same element commands as menu 125, but without any list mark. It also uses 220
// for the picture where menus 125 and 134 use 749.
constexpr TMenuOption kMenu129[] = {
    Back(),
    Opt(219, "&Neu"),
    Sub(12, "Neu&kopie"),
    Opt(218, "&Ändern.."),
    Opt(298, "&Löschen"),
    Opt(220, "Bild"),
    Opt(416, "Listenart"),
    Opt(301, "Kameraparameter.."),
    Opt(236, "&Eigenschaften").Hint("Die Eigenschaften zeigen"),
    Opt(151, "&nach vorn"),
    Opt(152, "&nach hinten"),
    Opt(767, "Personen"),
    Sub(30, "Zusätze"),
};
// The hints separate the entries: those that speak of the chosen variable are marked with
// mlIOVariables, while Neu and Minimieren need no choice. The mark on Sub(76) puts all the extras
// behind the same condition, including the two entries of menu 76 that have none of their own.
constexpr TMenuOption kMenu130[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu").Hint("Eine neue IO-Variable definieren"),
    Opt(117, "NeuKopie").Hint("Eine neue IO-Variable als Kopie der gewählten Variable definieren").Star(mlIOVariables),
    Opt(112, "Ändern..").Hint("Die Daten der gewählten IO-Variable ändern").Star(mlIOVariables),
    Opt(113, "Löschen").Hint("Die gewählte IO-Variable löschen").Star(mlIOVariables),
    Opt(197, "&Prüfen").Star(mlIOVariables),
    Opt(417, "Benutzung").Hint("Benutzung der IO-Variablen zeigen").Star(mlIOVariables),
    Opt(246, "&Beschreibung").Hint("Die Beschreibung der IO-Variable zeigen").Star(mlIOVariables),
    Opt(101, "&Treiber-Hilfe").Star(mlIOVariables),
    Sub(76, "Zusätze").Star(mlIOVariables),
};
// Löschen removes the last calibration here, as its hint says, and not a chosen list entry as code
// 113 does in most list menus.
constexpr TMenuOption kMenu131[] = {
    Back(),
    Opt(235, "&Kalibrieren"),
    Opt(339, "Kalibrier-Daten-Eingabe"),
    Opt(239, "Faktor-Offset-Eingabe"),
    Opt(113, "Löschen").Hint("letzte Kalibrierung löschen"),
};
// Change and new use 334 and 335 instead of the usual 112 and 111, yet delete stays 113. Code 117,
// which makes a new copy in other menus, stores the chosen profile under another data set number
// here.
constexpr TMenuOption kMenu132[] = {
    Back(),
    Opt(334, "&Ändern..").Star(mlProfiles),
    Opt(335, "&Neu"),
    Opt(113, "Löschen").Hint("Das gewählte Profil löschen").Star(mlProfiles),
    Opt(117, "&Speichern als..").Hint("Das gewählte Profil unter einer anderen Datensatznr. speichern").Star(mlProfiles),
    Opt(251, "Daten").Star(mlProfiles),
    Sub(47, "Daten importieren..").Star(mlProfiles),
};
// Copying is a direct command (222) here. Menus 124 and 135 use Sub(38) and menus 125, 129 and 134
// use Sub(12) for the same purpose.
constexpr TMenuOption kMenu133[] = {
    Back(),
    Opt(219, "&Neu"),
    Opt(222, "Neukopie"),
    Opt(218, "&Ändern.."),
    Opt(298, "&Löschen"),
    Opt(220, "Bild"),
    Opt(226, "Komponenten"),
    Sub(32, "&Zusätze"),
};
// Sub(68) carries the mlPanelElements mark while the data set submenu 109 does not. Code 749 opens
// the panel picture according to its hint, though menu 125 uses it for the visualisation list.
constexpr TMenuOption kMenu134[] = {
    Back(),
    Opt(219, "&Neu"),
    Sub(12, "Neu&kopie").Star(mlPanelElements),
    Opt(218, "&Ändern..").Star(mlPanelElements),
    Opt(298, "&Löschen").Star(mlPanelElements),
    Opt(749, "Bild").Hint("Das Bedienfeldbild Zeigen").Star(mlPanelElements),
    Opt(236, "&Eigenschaften").Hint("Die Eigenschaften zeigen").Star(mlPanelElements),
    Opt(416, "Listenart").Star(mlPanelElements),
    Sub(109, "&Datensatz"),
    Sub(68, "&Zusätze").Star(mlPanelElements),
    Opt(151, "&nach vorn").Star(mlPanelElements),
    Opt(152, "&nach hinten").Star(mlPanelElements),
    Opt(369, "&Position").Star(mlPanelElements),
};
constexpr TMenuOption kMenu135[] = {
    Back(),
    Opt(219, "&Neu"),
    Sub(38, "Neukopie"),
    Opt(218, "&Ändern.."),
    Opt(258, "&Verschieben"),
    Opt(298, "&Löschen"),
    Opt(151, "&nach vorn"),
    Opt(152, "&nach hinten"),
    Sub(84, "Gruppe"),
    Sub(67, "Zusätze"),
    Opt(236, "&Eigenschaften").Hint("Die Eigenschaften zeigen"),
    Sub(107, "Datensatz"),
    Opt(576, "&Undo"),
};
// An existing element can be deleted or viewed here, but neither created nor changed.
constexpr TMenuOption kMenu136[] = {
    Back(),
    Opt(298, "&Löschen"),
    Opt(220, "Bild"),
    Sub(33, "Zusätze"),
};
// The movements come in opposite pairs, and the codes do not always follow the line order: tilting
// left is 306 and tilting right is 305, whereas turning left is 307 and turning right is 308. Do
// not renumber them by position.
constexpr TMenuOption kMenu140[] = {
    Back(),
    Opt(302, "&senken"),
    Opt(303, "&heben"),
    Opt(306, "&links kippen"),
    Opt(305, "&rechts kippen"),
    Opt(307, "&links drehen"),
    Opt(308, "&rechts drehen"),
    Opt(309, "X&+"),
    Opt(310, "X&-"),
    Opt(311, "&Y+"),
    Opt(312, "&Y-"),
    Opt(313, "&Z+"),
    Opt(314, "&Z-"),
    Opt(315, "&Zoom+"),
    Opt(316, "&Zoom-"),
    Sub(64, "&Ansicht"),
    Sub(65, "Zusätze"),
};
// Menus 141 and 142 have the same codes in the same order. They differ in the texts, in the list
// mark and in the extras submenu, which is 78 for functions and 77 for procedures. A command added
// to one usually needs a twin in the other.
constexpr TMenuOption kMenu141[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu").Hint("Eine neue Funktion definieren"),
    Opt(117, "NeuKopie").Hint("Eine neue Funktion als Kopie der gewählten Funktion definieren").Star(mlFunctions),
    Opt(112, "Ändern..").Hint("Die gewählte Funktion ändern").Star(mlFunctions),
    Opt(113, "Löschen").Hint("Die gewählte Funktion löschen").Star(mlFunctions),
    Opt(197, "&Prüfen").Star(mlFunctions),
    Opt(246, "&Beschreibung").Hint("Die Beschreibung der Funktion zeigen").Star(mlFunctions),
    Opt(236, "Definition").Hint("Den Code der gewählten Funktion zeigen").Star(mlFunctions),
    Opt(760, "&Codegrafik").Star(mlFunctions),
    Sub(78, "Zusätze").Star(mlFunctions),
};
constexpr TMenuOption kMenu142[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu").Hint("Eine neue Prozedur definieren"),
    Opt(117, "NeuKopie").Hint("Eine neue Prozedur als Kopie der gewählten Prozedur definieren").Star(mlProcedures),
    Opt(112, "Ändern..").Hint("Die gewählte Prozedur ändern").Star(mlProcedures),
    Opt(113, "Löschen").Hint("Die gewählte Prozedur löschen").Star(mlProcedures),
    Opt(197, "&Prüfen").Star(mlProcedures),
    Opt(246, "&Beschreibung").Hint("Die Beschreibung der Prozedur zeigen").Star(mlProcedures),
    Opt(236, "Definition").Hint("Den Code der gewählten Prozedur zeigen").Star(mlProcedures),
    Opt(760, "&Codegrafik").Star(mlProcedures),
    Sub(77, "Zusätze").Star(mlProcedures),
};
// Checking and protection are missing at this level because Sub(61) supplies them as 197 and 238.
constexpr TMenuOption kMenu143[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu").Hint("Eine neue Bedingung definieren"),
    Opt(112, "Ändern..").Hint("Die gewählte Bedingung ändern").Star(mlConditions),
    Opt(113, "Löschen").Hint("Die gewählte Bedingung löschen").Star(mlConditions),
    Sub(61, "Zusätze").Star(mlConditions),
};
// Has no description entry (246), unlike the function and procedure menus. Its sort command 734 is
// marked with mlStatements like the other entries that work on the list.
constexpr TMenuOption kMenu144[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu").Hint("Eine neue Anweisung definieren"),
    Opt(112, "Ändern..").Hint("Die gewählte Anweisung ändern").Star(mlStatements),
    Opt(117, "NeuKopie").Hint("Neue Anweisung als Kopie der gewählten Anweisung hinzufügen").Star(mlStatements),
    Opt(113, "Löschen").Hint("Die gewählte Anweisung löschen").Star(mlStatements),
    Opt(236, "Definition").Hint("Den Code der gewählten Anweisung zeigen").Star(mlStatements),
    Opt(734, "&Sortierart").Star(mlStatements),
    Opt(760, "&Codegrafik").Star(mlStatements),
    Sub(79, "Zusätze").Star(mlStatements),
};
// Loading a measurement file needs no storage process, so 325 is unmarked, while the evaluations
// behind Sub(101) depend on mlStorageProcesses.
constexpr TMenuOption kMenu145[] = {
    Back(),
    Opt(325, "&Messdatei laden..").Hint("Eine Messdatei laden"),
    Sub(80, "Fenster"),
    Sub(101, "Darstellen").Star(mlStorageProcesses),
    Sub(100, "Zusätze"),
};
// Serves a card that is already defined: there is no entry to create, delete or test one. Menu 231
// has those and marks its card commands with mlIOCards.
constexpr TMenuOption kMenu146[] = {
    Back(),
    Opt(112, "Ändern..").Hint("Die Daten der gewählten IO_Karte ändern"),
    Opt(128, "&Info"),
    Opt(127, "&Daten"),
    Opt(101, "&Treiber-Hilfe"),
};
// Code 119 locks the chosen entry here and in menu 222, whose options are identical. Menu 200 uses
// the same number for its extras.
constexpr TMenuOption kMenu147[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(119, "&Sperren").Hint("Den gewählten Eintrag sperren"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
};
// Usage is code 359 here, but 417 in menus such as 130 and 175 and 569 in menu 179. The caption
// "Benutzung" is thus no guide to the command number.
constexpr TMenuOption kMenu148[] = {
    Opt(158, "&Minimieren"),
    Opt(236, "Beschreibung").Hint("Die Beschreibung der Prozedur bzw. Funktion"),
    Opt(359, "Benutzung"),
    Opt(523, "&Elementbaum zeigen"),
};
// Calibration depends on msUserCalibration here. In menu 76 the same code 234 depends on the
// mlIOVariables mark instead.
constexpr TMenuOption kMenu149[] = {
    Back(),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(234, "&Kalibrierung").When(msUserCalibration),
};
constexpr TMenuOption kMenu152[] = {
    Back(),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
};
// The general change code 112 means choosing the font in this menu; 356 goes back to the standard.
constexpr TMenuOption kMenu153[] = {
    Back(),
    Opt(112, "Ändern..").Hint("Die Schriftart ändern.."),
    Opt(356, "&Standard"),
};
constexpr TMenuOption kMenu154[] = {
    Back(),
    Opt(377, "&Ändern"),
    Opt(380, "&Löschen"),
    Opt(378, "&Neu"),
    Opt(596, "Weitersuchen Vorw.(F7)"),
    Opt(865, "Weitersuchen Rückw."),
    Opt(595, "Suchen"),
    Opt(864, "Suchen-Übersetzung"),
    Opt(885, "Statistik"),
    Opt(781, "Nicht üb. Eintr. Übersetzen"),
};
constexpr TMenuOption kMenu157[] = {
    Back(),
    Opt(735, "&Voriger"),
    Opt(736, "&Nächster"),
};
constexpr TMenuOption kMenu158[] = {
    Opt(158, "&Minimieren"),
    Opt(112, "&Ändern..").Hint("Die Daten der Prozess-Variable ändern"),
    Opt(735, "&Voriger"),
    Opt(736, "&Nächster"),
    Opt(246, "&Beschreibung").Hint("Die Beschreibung der Prozessvariablen zeigen"),
    Opt(769, "&Defaultnamen"),
};
// The definition is opened with 367 and not with the 236 that menus 141, 142 and 144 use under the
// same caption.
constexpr TMenuOption kMenu160[] = {
    Opt(158, "&Minimieren"),
    Opt(417, "Benutzung").Hint("Benutzung der Systemelemente zeigen"),
    Opt(367, "Definition"),
    Opt(549, "Anwenderzugang ein/aus"),
    Opt(523, "&Elementbaum zeigen"),
    Opt(361, "Drucken.."),
};
constexpr TMenuOption kMenu161[] = {
    Back(),
    Opt(111, "&Neu").Hint("Einen neuen Eintrag anhängen"),
    Opt(112, "Ändern..").Hint("Den gewählten Eintrag ändern").Star(mlProjectAddins),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen").Star(mlProjectAddins),
};
// Code 406 moves in both directions between pool and project. Menus 162, 163 and 168 use it to add
// a pool element to the project, and menus 77, 78 and 79 to add a project element to the pool, so
// the menu decides the direction.
constexpr TMenuOption kMenu162[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(113, "Löschen").Hint("Das gewählte PoolProzedur löschen"),
    Opt(246, "&Beschreibung").Hint("Die Beschreibung der PoolProzedur zeigen"),
    Opt(406, "&Zu Prozeduren").Hint("PoolProzedur zu Prozeduren hinzufügen"),
};
constexpr TMenuOption kMenu163[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(113, "Löschen").Hint("Die gewählte Poolfunktion löschen"),
    Opt(246, "&Beschreibung").Hint("Die Beschreibung der Poolfunktion zeigen"),
    Opt(406, "&Zu Funktionen").Hint("Poolfunktion zu Funktionen hinzufügen"),
};
// Fixing an error is the ordinary edit command 112 under another caption: the user edits the
// faulty element and so removes the error.
constexpr TMenuOption kMenu164[] = {
    Back(),
    Opt(112, "&Beheben").Hint("Das Element editieren und den Fehler beseitigen"),
};
// Built like menu 126 but marked with mlGraphVariables. The closing entry 407 is unmarked, so the
// times do not depend on that list.
constexpr TMenuOption kMenu165[] = {
    Back(),
    Opt(111, "&Neu").Hint("Einen neuen Eintrag ans Ende der Liste anfügen"),
    Opt(106, "&Neu vor").Star(mlGraphVariables),
    Opt(107, "Neu hinter").Star(mlGraphVariables),
    Opt(112, "Ändern..").Hint("Den gewählten Eintrag ändern").Star(mlGraphVariables),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen").Star(mlGraphVariables),
    Opt(407, "&Zeiten"),
};
constexpr TMenuOption kMenu166[] = {
    Back(),
    Opt(111, "&Neu").Hint("Ein neues Element hinzufügen"),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
};
constexpr TMenuOption kMenu167[] = {
    Back(),
    Opt(112, "Ändern..").Hint("Das gewählte Element ändern"),
    Opt(113, "Löschen").Hint("Den gewählten Eintrag löschen"),
};
constexpr TMenuOption kMenu168[] = {
    Back(),
    Opt(113, "Löschen").Hint("Die gewählte Anweisung löschen"),
    Opt(406, "&Zu Anweisungen").Hint("Poolanweisung zu Anweisungen hinzufügen"),
};
// Holds no command of its own. Both entries lead to tables in menus_submenus_b.cpp: 72 for work on
// a function and 71 for the measurement file.
constexpr TMenuOption kMenu169[] = {
    Back(),
    Sub(72, "Funktion"),
    Sub(71, "Messdatei"),
};

// Lookup numbers for the arrays above, in ascending order with gaps, for example from 136 straight
// to 140, which puts menu 140 at index 14. Use the number in the row and never the position. The
// arrays must be defined before this table, since its initialisers name them.
constexpr TFixedMenu kMenus[] = {
    {120, kMenu120},
    {123, kMenu123},
    {124, kMenu124},
    {125, kMenu125},
    {126, kMenu126},
    {128, kMenu128},
    {129, kMenu129},
    {130, kMenu130},
    {131, kMenu131},
    {132, kMenu132},
    {133, kMenu133},
    {134, kMenu134},
    {135, kMenu135},
    {136, kMenu136},
    {140, kMenu140},
    {141, kMenu141},
    {142, kMenu142},
    {143, kMenu143},
    {144, kMenu144},
    {145, kMenu145},
    {146, kMenu146},
    {147, kMenu147},
    {148, kMenu148},
    {149, kMenu149},
    {152, kMenu152},
    {153, kMenu153},
    {154, kMenu154},
    {157, kMenu157},
    {158, kMenu158},
    {160, kMenu160},
    {161, kMenu161},
    {162, kMenu162},
    {163, kMenu163},
    {164, kMenu164},
    {165, kMenu165},
    {166, kMenu166},
    {167, kMenu167},
    {168, kMenu168},
    {169, kMenu169},
};

}  // namespace

// Same contract as SubmenusB, for the window menus from 120 to 169. Several of these menus refer
// by number to rows of the SubmenusB table, so a submenu renumbered there must be changed in the
// Sub calls here too.
std::span<const TFixedMenu> WindowMenusA() {
    // Yields a view of 39 rows with static lifetime. Callers get read-only access because the
    // element type is const.
    return kMenus;
}

}  // namespace valdoran::menus
