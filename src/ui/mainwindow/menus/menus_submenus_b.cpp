// Submenus 60..119: dictionaries, views, element extras, the slave link, data sets and tools.
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

namespace {

// A command code is not tied to one kind of element. Code 415 stands in menus 61, 62, 75 to 79 and
// 85, and the hints or captions speak of conditions, variables, IO variables, statements or text
// variables. The number alone therefore does not tell what gets deleted, and giving it a new
// meaning touches all of these menus.
constexpr TMenuOption kMenu61[] = {
    Opt(415, "Nicht benutzte Elemente löschen..").Hint("Unbenutzte Bedingungen löschen"),
    Opt(238, "&Schutz"),
    Opt(197, "&Prüfen"),
};
constexpr TMenuOption kMenu62[] = {
    Opt(415, "Nicht benutzte Elemente löschen.."),
};
// Code 581 merges a step with the one before it, so it presumes a preceding step. Its hint is
// where the direction of the merge is spelled out; the caption leaves it open.
constexpr TMenuOption kMenu63[] = {
    Opt(148, "Parallelzweig anlegen"),
    Opt(143, "Schrittname").Hint("Den Namen des Schritts ändern."),
    Opt(391, "Auswertungsart ändern"),
    Opt(581, "Verschmelzen").Hint("Schritt mit vorhergehendem Schritt zusammenlegen."),
};
// Menus 124, 140 and 197 open this table through Sub(64), so an edit shows up in all three. Codes
// 506 and 507 work in opposite directions: 506 shows the view that the camera setting describes,
// while 507 takes the current view over as the camera setting. Swapping them would overwrite a
// setting where the user only wanted to look.
constexpr TMenuOption kMenu64[] = {
    Opt(317, "Kamera einstellen"),
    Opt(902, "Beleuchtung einstellen"),
    Opt(301, "Kameraparameter.."),
    Sep(),
    Opt(500, "Ansicht von links"),
    Opt(501, "Ansicht von rechts"),
    Opt(502, "Ansicht von oben"),
    Opt(503, "Ansicht von unten"),
    Opt(504, "Ansicht von vorn"),
    Opt(505, "Ansicht von hinten"),
    Opt(506, "Ansicht gemäß Kameraeinstellung"),
    Opt(507, "Ansicht als Kameraeinstellung übernehmen"),
    Opt(910, "Mit OGL zeigen").When(msOpenGL),
};
// Menu 140 opens this table next to menu 64, and codes 301, 317 and 902 are in both. A new caption
// for one of them has to be set in both tables, because each option holds its own text.
constexpr TMenuOption kMenu65[] = {
    Opt(301, "Kameraparameter.."),
    Opt(317, "Kamera einstellen"),
    Opt(902, "Beleuchtung einstellen"),
    Opt(900, "Element bewegen"),
    Opt(901, "Element-Info zeigen"),
    Opt(318, "&Auflös+"),
    Opt(319, "&Auflös-"),
};
// Shared by menus 124 and 197 through Sub(66), so an entry that suits just one of them does not
// belong here. Menu 135 has the much shorter menu 67 under the same caption.
constexpr TMenuOption kMenu66[] = {
    Opt(229, "Einstellungen.."),
    Sep(),
    Opt(534, "Kopieren"),
    Opt(115, "Einfügen"),
    Sep(),
    Opt(728, "Variable wählen"),
    Sep(),
    Opt(900, "Element bewegen"),
    Opt(536, "Bildschirmparameter simulieren"),
    Sep(),
    Opt(827, "Typ des Elements ändern"),
    Opt(878, "PvarDsNr-Test"),
    Opt(874, "Auto-Def.-Box ein/aus"),
    Opt(901, "Element-Info zeigen"),
    Opt(890, "HTML-Datei erzeugen..").Hint("Die Visualisierung als HTML-Datei exportieren"),
    Sep(),
    Opt(132, "Projekt Speichern"),
};
constexpr TMenuOption kMenu67[] = {
    Opt(291, "&Fenstergröße speichern"),
    Opt(229, "Einstellungen.."),
};
constexpr TMenuOption kMenu68[] = {
    Sep(),
    Opt(523, "&Elementbaum zeigen"),
    Opt(259, "&Hintergrund"),
    Sep(),
    Opt(827, "Typ des Elements ändern"),
    Opt(534, "Kopieren"),
    Opt(115, "Einfügen"),
    Opt(882, "Verknüpfungen ändern"),
};
// The IO variant depends on msIOCardsPresent, while the plain variable can be chosen without any
// card condition.
constexpr TMenuOption kMenu70[] = {
    Opt(546, "Variable.."),
    Opt(547, "IO-Variable..").When(msIOCardsPresent),
};
// Menu 169 opens this table as "Messdatei" and menu 72 as "Funktion". Code 284 saves under another
// name and 716 renames, so the two must not be merged although both ask for a name.
constexpr TMenuOption kMenu71[] = {
    Opt(326, "&Anmerkung.."),
    Opt(284, "&Speichern unter.."),
    Opt(716, "&Umbenennen.."),
    Opt(733, "Anhängen an.."),
    Opt(285, "&Exportieren.."),
    Opt(754, "&FFT-Datei erzeugen.."),
};
constexpr TMenuOption kMenu72[] = {
    Opt(564, "&Umbenennen.."),
    Opt(752, "&Darstellungsart ändern.."),
    Opt(563, "Skalieren.."),
    Opt(565, "Glätten.."),
    Opt(566, "&Symmetrieren.."),
    Opt(567, "&MW-Integrieren.."),
    Opt(560, "&Mit Prozedur Bearbeiten.."),
    Opt(562, "&Analyse speichern..").Hint("Eine Funktion analysieren und die Analyse in eine Spalte speichern."),
};
// Code 416 switches the kind of list and goes without the mlVariables mark that the variable
// commands carry. The whole submenu still hangs on that mark, since menu 175 sets it on Sub(75).
constexpr TMenuOption kMenu75[] = {
    Opt(393, "&ArrayNeu").Star(mlVariables),
    Opt(415, "Nicht benutzte Elemente löschen..").Hint("Unbenutzte Variable löschen").Star(mlVariables),
    Sep(),
    Opt(416, "Listenart"),
    Sep(),
    Opt(344, "&Liste Drucken..").Star(mlVariables),
};
// The two list-layout commands 758 and 866 have no mlIOVariables mark, unlike the commands above
// them that work on the IO variables. Menu 199 offers 758 too, but there it is marked.
constexpr TMenuOption kMenu76[] = {
    Opt(393, "&ArrayNeu..").Star(mlIOVariables),
    Opt(415, "Nicht benutzte Elemente löschen..").Hint("Unbenutzte IO-Variable löschen").Star(mlIOVariables),
    Opt(345, "&Liste Drucken..").Star(mlIOVariables),
    Opt(234, "&Kalibrierung").Star(mlIOVariables),
    Opt(737, "&Alle simulieren").Star(mlIOVariables),
    Opt(738, "&Keine simulieren").Star(mlIOVariables),
    Opt(758, "Listenart umschalten"),
    Opt(866, "Tabellenart ändern"),
};
// Menus 77, 78 and 79 are parallel tables for procedures, functions and statements. Clipboard
// codes 540 and 541, pool code 406 and print-all code 360 are the same in all three. The other
// print codes differ: the list is 342, 343 or 362 and the definition 348, 347 or 349. When an
// entry is copied between these tables, those two numbers must be changed.
constexpr TMenuOption kMenu77[] = {
    Opt(415, "Nicht benutzte Elemente löschen.."),
    Opt(761, "Vereinfachen"),
    Sep(),
    Opt(342, "&Liste Drucken.."),
    Opt(348, "&Definition Drucken.."),
    Opt(360, "&Alle Definitionen Drucken.."),
    Sep(),
    Opt(540, "&Prozedur in Zwischenablage kopieren"),
    Opt(541, "&Prozedur aus Zwischenablage einfügen"),
    Opt(543, "&Prozedur in Anweisung umwandeln"),
    Opt(406, "&Zu Prozedurenpool"),
};
// Functions have no conversion entry. Procedures become statements with 543 in menu 77, and
// statements become procedures with 542 in menu 79, but there is no counterpart for functions.
constexpr TMenuOption kMenu78[] = {
    Opt(415, "Nicht benutzte Elemente löschen.."),
    Opt(761, "Vereinfachen").Hint("Identische Funcs zusammenlegen"),
    Sep(),
    Opt(343, "&Liste Drucken.."),
    Opt(347, "&Definition Drucken.."),
    Opt(360, "&Alle Definitionen Drucken.."),
    Sep(),
    Opt(540, "&Funktion in Zwischenablage kopieren"),
    Opt(541, "&Funktion aus Zwischenablage einfügen"),
    Opt(406, "&Zu Funktionenpool").Hint("Funktion zum Funktionenpool hinzufügen"),
};
// Protection (238) and checking (197) sit here because menu 144, which opens this table, does not
// list them itself. Menus 141 and 142 carry 197 directly, so their submenus 78 and 77 leave it
// out.
constexpr TMenuOption kMenu79[] = {
    Opt(415, "Nicht benutzte Anweisungen löschen.."),
    Opt(761, "Vereinfachen").Hint("Identische Anweisungen zusammenlegen"),
    Opt(238, "&Schutz"),
    Opt(197, "&Prüfen"),
    Sep(),
    Opt(362, "&Liste Drucken.."),
    Opt(349, "&Definition Drucken.."),
    Opt(360, "&Alle Definitionen Drucken"),
    Sep(),
    Opt(540, "&Anweisung in Zwischenablage kopieren"),
    Opt(541, "&Anweisung aus Zwischenablage einfügen"),
    Opt(542, "&Anweisung in Prozedur umwandeln"),
    Opt(406, "&Anweisung zu Anweisungspool").Hint("Anweisung zum Anweisungpool hinzufügen"),
};
constexpr TMenuOption kMenu81[] = {
    Opt(172, "Besetzung zeigen"),
    Opt(997, "Bildgröße fixieren"),
    Opt(996, "Gehe zu Drehbuchzeile"),
    Opt(1071, "Kameradaten aufzeichnen"),
    Opt(1072, "Kameraaufzeichnung verwenden"),
    Opt(911, "Text-Datei bearbeiten"),
    Opt(515, "Drehbuchtest"),
    Opt(960, "Play-Menu").Hint("Die Play-Liste der Mediendateien bearbeiten und abspielen"),
};
// Every entry depends on msOpenGL, so nothing in this menu is independent of that state. Codes 317
// and 902 also stand in menus 64 and 65, where they carry no such condition.
constexpr TMenuOption kMenu82[] = {
    Opt(902, "Beleuchtung einstellen").When(msOpenGL),
    Opt(317, "Kamera einstellen").When(msOpenGL),
    Opt(928, "3d-proto").When(msOpenGL),
    Opt(921, "Kamerasteuerung..").When(msOpenGL),
};
constexpr TMenuOption kMenu83[] = {
    Opt(561, "Messdatei Bearbeiten.."),
};
// Reached from menus 124 and 135, and itself a parent of menus 103 and 104. One full path is 124,
// then Sub(84), then Sub(103), then code 556 to select everything. The selection commands lie one
// level deeper, while moving, copying and deleting the group stay directly at hand.
constexpr TMenuOption kMenu84[] = {
    Sub(103, "Auswählen"),
    Sub(104, "Gruppe Ausrichten"),
    Sep(),
    Opt(521, "&Gruppe verschieben"),
    Opt(558, "&Gruppe Kopieren"),
    Opt(557, "&Gruppe Löschen"),
    Sep(),
    Opt(548, "&Eigenschaft ändern"),
    Opt(571, "&Eigenschaften übernehmen"),
};
constexpr TMenuOption kMenu85[] = {
    Opt(415, "Nicht benutzte Textvariable löschen.."),
    Opt(409, "&Ausschneiden"),
    Opt(115, "Einfügen").Hint("Variable aus Zwischenspeicher einfügen"),
    Sep(),
    Opt(585, "&Dateiname auswählen.."),
    Opt(586, "&Dateiname suchen.."),
    Sep(),
    Opt(425, "Liste Drucken.."),
    Opt(366, "als WAV-Datei abspielen"),
};
// The function keys are part of the caption text. Whoever changes a key assignment must change
// these strings as well, or the menu will name the wrong key.
constexpr TMenuOption kMenu87[] = {
    Opt(92, "Kontexthilfe F1"),
    Opt(93, "Index F3"),
    Opt(743, "Handbuch F2"),
    Opt(757, "Menübaum"),
    Opt(843, "Fenster als Bitmap speichern.."),
};
// Commands for the slave program and for the slave project are kept apart by the separator.
// Starting a project (244) has no condition, whereas ending, aborting and monitoring it need
// msSlaveProjectActive, since they act on a project that is already running.
constexpr TMenuOption kMenu89[] = {
    Opt(384, "&Slaveprogramm beenden.."),
    Opt(383, "Slaveprogramm s&tarten.."),
    Opt(705, "Slaveprogramm-&Name.."),
    Opt(704, "&Autostart.."),
    Opt(700, "&OstrelCtl beenden.."),
    Sep(),
    Opt(244, "&Slaveprojekt starten.."),
    Opt(243, "&Slaveprojekt Beenden..").When(msSlaveProjectActive),
    Opt(245, "&Slaveprojekt Abbrechen..").When(msSlaveProjectActive),
    Opt(281, "&Projekt-Monitor").When(msSlaveProjectActive),
};
// The log entry is marked with mlComLogLines here. Menus 93 and 128 offer the same code 277
// without a mark, so the restriction belongs to this place and not to the command.
constexpr TMenuOption kMenu90[] = {
    Opt(277, "&Com-Protokoll zeigen").Star(mlComLogLines),
};
constexpr TMenuOption kMenu91[] = {
    Opt(708, "Projekt-Upload"),
    Opt(710, "Verify"),
    Sep(),
    Opt(848, "&Directory auslesen"),
    Opt(857, "&Dateien löschen"),
    Opt(707, "Löschen"),
};
constexpr TMenuOption kMenu92[] = {
    Opt(715, "&Messdateien aktualisieren"),
    Opt(286, "&Messdatei aktualisieren.."),
    Opt(714, "&Messdatei-Info"),
    Opt(702, "Messdatei &komplett auslesen.."),
    Opt(170, "Messdaten"),
};
// The last three entries concern a telephone connection and each carries its own msModem
// condition. A condition covers a single option, not the rest of the table, so another modem
// command needs its own When.
constexpr TMenuOption kMenu93[] = {
    Opt(277, "&Com-Protokoll zeigen"),
    Opt(776, "Diagnose"),
    Opt(876, "Com-Param-Info"),
    Sep(),
    Opt(706, "&Profildaten-Upload.."),
    Opt(893, "Ostrel-Protokoll auslesen"),
    Opt(897, "Datei auslesen"),
    Opt(894, "Slave-Protokoll-Datei löschen"),
    Sep(),
    Opt(846, "Uhrzeit auslesen"),
    Opt(847, "Uhrzeit einstellen"),
    Opt(800, "Notfalltelefonnr..").When(msModem),
    Opt(275, "&Modem-Verbindung neu aufbauen").When(msModem),
    Opt(835, "&ModemPort reaktivieren").When(msModem),
};
// Menu 201 uses this table where menu 190 uses menu 89. The project commands 243, 245 and 281
// stand here without the msSlaveProjectActive condition, and there is no entry for starting the
// slave program, only for ending it.
constexpr TMenuOption kMenu94[] = {
    Opt(244, "&Slaveprojekt starten.."),
    Opt(243, "&Slaveprojekt Beenden.."),
    Opt(245, "&Slaveprojekt Abbrechen.."),
    Sep(),
    Opt(384, "&Slaveprogramm beenden.."),
    Sep(),
    Opt(281, "&Projekt-Monitor"),
};
constexpr TMenuOption kMenu95[] = {
    Opt(774, "&Edit.."),
    Opt(775, "Start.."),
};
constexpr TMenuOption kMenu96[] = {
    Opt(70, "Expandiert"),
    Opt(71, "Nicht Expandiert"),
};
constexpr TMenuOption kMenu97[] = {
    Sub(96, "Darstellung"),
    Sub(35, "Auswahl"),
    Opt(417, "Benutzung").Hint("Benutzung des Elements zeigen"),
    Opt(236, "Definition").Hint("Die Definition des Elements zeigen"),
};
// Holds the two display entries of menu 96 plus the clipboard export. Menus 96, 98 and 99 are
// separate tables, so a change to codes 70 or 71 has to be made three times.
constexpr TMenuOption kMenu98[] = {
    Opt(70, "Expandiert"),
    Opt(71, "Nicht Expandiert"),
    Opt(584, "Export in Zwischenablage"),
};
constexpr TMenuOption kMenu99[] = {
    Opt(70, "Expandiert"),
    Opt(71, "Nicht Expandiert"),
};
constexpr TMenuOption kMenu100[] = {
    Opt(561, "Messdatei Bearbeiten.."),
    Opt(731, "Exportieren.."),
    Opt(732, "Alle Exportieren.."),
    Sep(),
    Opt(703, "&Löschen"),
};
// The mlStorageProcesses mark appears on two levels: on 860 here and on Sub(101) in menu 145.
constexpr TMenuOption kMenu101[] = {
    Opt(860, "Speicherprozess wählen..").Star(mlStorageProcesses),
    Opt(854, "Messdatenmonitor"),
    Opt(855, "Tagesereignisse"),
    Opt(858, "Tagesauswertung"),
    Opt(859, "Monatsauswertung"),
};
constexpr TMenuOption kMenu102[] = {
    Opt(802, "Registry-Suche"),
    Opt(766, "Suchen in Registry"),
};
// Selecting by click is a mode with a start (555) and an end (852), so the two entries belong
// together. Codes 579 and 580 form a second pair that selects or deselects the elements of one
// type.
constexpr TMenuOption kMenu103[] = {
    Opt(559, "Auswählen Polygon"),
    Opt(887, "gewähltes Objekt und alle darin"),
    Opt(555, "Auswählen durch Anklicken"),
    Opt(852, "&Auswählen durch Anklicken beenden"),
    Opt(578, "&Auswahl zurücksetzen"),
    Opt(556, "&Alles auswählen"),
    Opt(579, "&Elemente dieses Typs selektieren"),
    Opt(580, "&Elemente dieses Typs deselektieren"),
};
constexpr TMenuOption kMenu104[] = {
    Opt(572, "am &Raster ausrichten"),
    Opt(573, "Array ausrichten"),
    Opt(574, "Zeile ausrichten"),
    Opt(575, "Spalte ausrichten"),
};
// These six entries return in menu 154 with the same codes and in the same order, after its Back
// entry. Keep the two in step.
constexpr TMenuOption kMenu105[] = {
    Opt(377, "&Ändern"),
    Opt(380, "&Löschen"),
    Opt(378, "&Neu"),
    Opt(596, "Weitersuchen Vorw.(F7)"),
    Opt(865, "Weitersuchen Rückw."),
    Opt(595, "Suchen"),
};
constexpr TMenuOption kMenu111[] = {
    Opt(913, "Show Dos-Font"),
    Opt(943, "Show Dos-Bitmap"),
    Opt(958, "Show Font-Dir"),
};
constexpr TMenuOption kMenu112[] = {
    Opt(942, "Generate Far-East Language Bitmaps"),
    Opt(916, "Generate DOS-BW-Bitmap"),
    Opt(979, "Generate DOS-Col-Bitmap"),
    Opt(912, "Generate Dos-Font"),
};
constexpr TMenuOption kMenu113[] = {
    Opt(939, "Edit ZBX-Translation"),
    Opt(945, "Edit ZBX-Verbalization"),
    Opt(954, "Edit ZBX-INI-File"),
    Opt(957, "Edit Font-Info-File"),
    Opt(911, "Edit TEXT-File"),
};

// Maps each menu number to its option array. The numbers have gaps, so a number is not a position:
// menu 70 is at index 8 because 69 is absent. Nothing ties the number to the suffix of the array
// name, so {62, kMenu61} would compile and show the wrong entries. A new array has no effect until
// it has a row here.
constexpr TFixedMenu kMenus[] = {
    {61, kMenu61},
    {62, kMenu62},
    {63, kMenu63},
    {64, kMenu64},
    {65, kMenu65},
    {66, kMenu66},
    {67, kMenu67},
    {68, kMenu68},
    {70, kMenu70},
    {71, kMenu71},
    {72, kMenu72},
    {75, kMenu75},
    {76, kMenu76},
    {77, kMenu77},
    {78, kMenu78},
    {79, kMenu79},
    {81, kMenu81},
    {82, kMenu82},
    {83, kMenu83},
    {84, kMenu84},
    {85, kMenu85},
    {87, kMenu87},
    {89, kMenu89},
    {90, kMenu90},
    {91, kMenu91},
    {92, kMenu92},
    {93, kMenu93},
    {94, kMenu94},
    {95, kMenu95},
    {96, kMenu96},
    {97, kMenu97},
    {98, kMenu98},
    {99, kMenu99},
    {100, kMenu100},
    {101, kMenu101},
    {102, kMenu102},
    {103, kMenu103},
    {104, kMenu104},
    {105, kMenu105},
    {111, kMenu111},
    {112, kMenu112},
    {113, kMenu113},
};

}  // namespace

// Gives access to the table without exposing its name, which the unnamed namespace keeps local.
// The other two table files use the name kMenus as well, so joining them into one translation unit
// would make the definitions collide.
std::span<const TFixedMenu> SubmenusB() {
    // The span takes its length, 42 rows, from the array type, so no count needs updating. It does
    // not own the rows; they have static storage and stay valid for the whole run.
    return kMenus;
}

}  // namespace valdoran::menus
