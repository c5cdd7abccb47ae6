// Submenus 11..59: windows, element extras, help, the project and settings pull-downs.
#include "ui/mainwindow/menus/menu_tables.h"

namespace valdoran::menus {

namespace {

// Codes 222, 297 and 570 also appear in menu 38 with captions that do not mention 2D; a change to
// one of these commands touches both menus.
constexpr TMenuOption kMenu12[] = {
    Opt(222, "Einfach"),
    Sep(),
    Opt(296, "&2D-Element mehrfach mit Drehung"),
    Opt(297, "&2D-Element mehrfach mit Verschiebung"),
    Opt(570, "&2D-Element als Array"),
    Sep(),
    Opt(770, "&3D-Element als Array anordnen"),
    Opt(771, "3D-Element kreisförmig anordnen"),
    Sep(),
    Opt(534, "Kopieren"),
    Opt(115, "Einfügen"),
};
// The upper pair changes the width by steps, the lower pair picks a given width.
constexpr TMenuOption kMenu13[] = {
    Opt(527, "breiter"),
    Opt(528, "schmaler"),
    Sep(),
    Opt(532, "breit"),
    Opt(529, "standard"),
};
// The starred rows stay in the menu but are disabled while there are no variables, the submenu
// included. In an empty project only "&Minimieren" and "&Neu" can be chosen.
constexpr TMenuOption kMenu14[] = {
    Opt(158, "&Minimieren"),
    Opt(111, "&Neu"),
    Opt(117, "NeuKopie").Star(mlVariables),
    Opt(112, "Ändern..").Star(mlVariables),
    Opt(113, "Löschen").Star(mlVariables),
    Opt(417, "Benutzung").Star(mlVariables),
    Opt(246, "&Beschreibung").Star(mlVariables),
    Sub(75, "Zusätze").Star(mlVariables),
};
// Similar captions carry other codes than in menu 51: statements are 64 here and 230 there,
// process variables 403 here and 59 there. Do not copy codes between the two by caption.
constexpr TMenuOption kMenu15[] = {
    Opt(403, "&Prozess-Variable"),
    Opt(60, "&Variable"),
    Opt(62, "&Prozeduren"),
    Opt(63, "&Funktionen"),
    Opt(64, "Anweisungen"),
    Opt(65, "Bedingungen"),
    Opt(195, "System-Elemente"),
    Opt(124, "&Ablaufplan"),
};
// Both switches are project settings and off by default, so a new project shows only the first two
// rows.
constexpr TMenuOption kMenu16[] = {
    Opt(454, "&Speicherprozesse"),
    Opt(182, "&Textvariable"),
    Opt(168, "Messdaten").When(msMeasurementMenu),
    Opt(250, "Profile").When(msProfileMenu),
};
// The control panel is offered without a condition here, while menu 58 ties the same code 290 to
// msControlPanelMenu.
constexpr TMenuOption kMenu17[] = {
    Opt(217, "&Visualisierung"),
    Opt(290, "Bedienfeld"),
    Opt(196, "&Monitor"),
    Opt(209, "&Grafik"),
};
// Unlike menus 86 and 88, the manual stays here even while the tool submenus are on.
constexpr TMenuOption kMenu18[] = {
    Opt(92, "Kontexthilfe F1"),
    Opt(93, "Index F3"),
    Opt(743, "Handbuch F2"),
    Opt(757, "Menübaum"),
};
// Code 197 has no hint of its own here, so the general hint applies; menus 36, 39 and 54 replace
// it.
constexpr TMenuOption kMenu19[] = {
    Opt(197, "&Prüfen"),
    Opt(368, "Umbenennen"),
    Opt(793, "Modemverbindung"),
};
// The same rows as kMenu43, which is reached under its own number; keep the two alike.
constexpr TMenuOption kMenu22[] = {
    Opt(261, "&Werte"),
    Opt(263, "&Grafik"),
    Opt(868, "&Ablaufplan"),
};
// One switch governs the five commands that create, copy, delete, import or list processes. It is
// on by default; when it is off, the flow chart and the process data remain.
constexpr TMenuOption kMenu23[] = {
    Opt(124, "&Ablaufplan"),
    Opt(102, "Prozess&daten.."),
    Opt(154, "Prozess Neu").When(msProcessCommands),
    Opt(402, "Prozess Kopieren").When(msProcessCommands),
    Opt(104, "Prozess Löschen").When(msProcessCommands),
    Opt(545, "Prozess importieren..").When(msProcessCommands),
    Opt(150, "Prozesse").When(msProcessCommands),
};
constexpr TMenuOption kMenu24[] = {
    Opt(453, "Projekt Taktweise ausführen"),
    Opt(452, "Projekt Schrittweise ausführen"),
    Opt(869, "Projekt debuggen"),
};
// Monitor and graph are off until the project lets its users select them, so by default only the
// cycle times show.
constexpr TMenuOption kMenu26[] = {
    Opt(214, "&Taktzeiten.."),
    Opt(196, "&Monitor").When(msUserMonitorSelectable),
    Opt(209, "&Grafik").When(msUserGraphSelectable),
};
// Both protocol commands are disabled while the run protocol has no lines. In the menu of a
// running project (138) the same code 533 is not tied to the list but to the pause.
constexpr TMenuOption kMenu27[] = {
    Opt(255, "Projektinfo"),
    Sep(),
    Opt(533, "Protokoll zeigen").Star(mlProtocolLines),
    Opt(538, "Protokoll löschen").Star(mlProtocolLines),
    Opt(999, "Auftritt-Statistik zeigen"),
    Opt(994, "Kamerainfo"),
    Sep(),
    Opt(427, "&Systeminfo"),
    Opt(459, "Registryinfo"),
    Sub(102, "Registry-Suche"),
};
constexpr TMenuOption kMenu28[] = {
    Opt(287, "Daten"),
    Opt(288, "&Com-Protokoll"),
};
constexpr TMenuOption kMenu30[] = {
    Opt(827, "Typ des Elements ändern"),
    Opt(534, "Kopieren"),
    Opt(115, "Einfügen"),
    Sep(),
};
constexpr TMenuOption kMenu31[] = {
    Opt(534, "Kopieren"),
    Opt(115, "Einfügen"),
    Opt(882, "Verknüpfungen ändern"),
    Opt(931, "Fonts Ändern.."),
    Opt(915, "Mehrere Ändern.."),
    Sep(),
    Opt(259, "&Hintergrund"),
    Opt(772, "&Visualisierungs-Standardschrift wählen."),
    Opt(827, "Typ des Elements ändern"),
    Sep(),
    Opt(523, "&Elementbaum zeigen"),
    Opt(301, "Kameraparameter.."),
    Opt(720, "Sichtbarkeit verwenden"),
    Sep(),
    Opt(227, "Visualisierungs-Objekte"),
};
// Counterpart of kMenu33: 299 adds a project object to the system objects, 300 there goes the
// other way. Codes 510 and 511 are shared, so which objects they export or import depends on the
// menu.
constexpr TMenuOption kMenu32[] = {
    Opt(534, "Kopieren"),
    Opt(115, "Einfügen"),
    Sep(),
    Opt(299, "&Objekt zu System-Objekten hinzufügen"),
    Sep(),
    Opt(510, "Objekt &exportieren"),
    Opt(511, "Objekt &importieren.."),
};
constexpr TMenuOption kMenu33[] = {
    Opt(300, "&System-Objekt zu Projekt-Objekten hinzu"),
    Opt(510, "System-Objekt &exportieren.."),
    Opt(511, "System-Objekt &importieren.."),
};
// The row needs no switch of its own: the main menu (170) shows this submenu only under
// msProgramLanguages.
constexpr TMenuOption kMenu34[] = {
    Opt(831, "&Programmsprache wählen.."),
};
constexpr TMenuOption kMenu35[] = {
    Opt(1010, "Alle"),
    Opt(1020, "Benutzte"),
};
// The hint has the same wording as for code 197 in menu 54; change both together.
constexpr TMenuOption kMenu36[] = {
    Opt(197, "&Projektdaten prüfen").Hint("Sämtliche Projektdaten prüfen."),
};
constexpr TMenuOption kMenu37[] = {
    Opt(252, "&Äquidistant.."),
    Opt(253, "&Euklidischer Abstand.."),
};
// A shorter form of kMenu12 with the same codes, without the 3D commands and the clipboard rows.
constexpr TMenuOption kMenu38[] = {
    Opt(222, "Einfach"),
    Opt(297, "&Mehrfach mit Verschiebung"),
    Opt(570, "&Mehrfach Array"),
};
// Code 197 checks under the caption of the flow chart here, so its hint is the neutral "Daten
// prüfen" and not the one about all project data used in menus 36 and 54.
constexpr TMenuOption kMenu39[] = {
    Opt(125, "&Ablaufplan Zeigen"),
    Opt(121, "&Übersicht zeigen"),
    Sep(),
    Opt(163, "&Ablaufplan Drucken.."),
    Sep(),
    Opt(197, "&Ablaufplan Prüfen").Hint("Daten prüfen"),
    Opt(337, "Schriftart.."),
    Sep(),
    Opt(530, "Alle Schritte expandieren"),
    Opt(531, "Alle Schritte nicht expandiert"),
    Opt(364, "Benutzte Variable"),
};
// The same five commands that menus 108 and 109 append below their data sets; a command added here
// has to be added there separately.
constexpr TMenuOption kMenu40[] = {
    Opt(294, "&Laden.."),
    Opt(293, "&Speichern als.."),
    Opt(323, "&Neu"),
    Opt(357, "&Löschen"),
    Opt(553, "Importieren.."),
};
// Opened as "Einfügen" from the flow-chart menus 1 to 6.
constexpr TMenuOption kMenu41[] = {
    Opt(142, "&Einfügen vor"),
    Opt(157, "&Einfügen hinter"),
};
// Opened as "Verschieben" from the flow-chart menus 2, 3, 5 and 6, so the hint names no particular
// element.
constexpr TMenuOption kMenu42[] = {
    Opt(145, "&Verschieben vor").Hint("Verschieben nach vorn"),
    Opt(149, "&Verschieben hinter"),
};
// Keep in step with kMenu22, which has the same rows.
constexpr TMenuOption kMenu43[] = {
    Opt(261, "&Werte"),
    Opt(263, "&Grafik"),
    Opt(868, "&Ablaufplan"),
};
// The settings submenu of the user program (menu 150). Nearly every row hangs on a user-mode
// switch, so with the defaults only the fonts remain. Profiles use msUserProfileMenu here, but
// msProfileMenu in menus 16 and 50, which lets a project show them to its author and not to its
// users.
constexpr TMenuOption kMenu44[] = {
    Opt(190, "&Schriftarten.."),
    Opt(250, "Profile").When(msUserProfileMenu),
    Opt(418, "vorab geladene Profile").When(msUserProfileMenu),
    Opt(209, "&Grafik").When(msUserGraphSelectable),
    Opt(274, "&Grafikfarben..").When(msUserGraphSelectable),
    Opt(454, "&Speicherprozesse").When(msUserStorageMenu),
    Opt(401, "&Anwendermodus beenden..").When(msUserProgramMode),
    Opt(196, "&Monitor").When(msUserMonitorSelectable),
    Opt(355, "&Variable").When(msUserVariableMenu),
    Opt(185, "&IO-Karten-Adresse..").When(msUserCardAddresses),
};
constexpr TMenuOption kMenu45[] = {
    Opt(1, "&Beenden"),
};
constexpr TMenuOption kMenu46[] = {
    Opt(324, "&gewählte Meßdatei des gewählten Projekt"),
    Opt(325, "&andere Meßdatei.."),
};
constexpr TMenuOption kMenu47[] = {
    Opt(327, "ASCII-Daten importieren.."),
    Opt(328, "Binär-Daten importieren.."),
    Sep(),
    Opt(408, "ASCII-Daten exportieren.."),
};
// The two system lists do not depend on the project and are not starred. The five project lists
// are each disabled on their own: with three variables and no procedures, 344 can be chosen and
// 342 cannot.
constexpr TMenuOption kMenu48[] = {
    Opt(340, "&System-Prozedur-Liste.."),
    Opt(341, "&System-Funktions-Liste.."),
    Opt(342, "&Prozedur-Liste..").Star(mlProcedures),
    Opt(343, "&Funktions-Liste..").Star(mlFunctions),
    Opt(344, "&Variablen-Liste..").Star(mlVariables),
    Opt(362, "&Anweisungs-Liste..").Star(mlStatements),
    Opt(425, "&Textvariablen-Liste..").Star(mlTextVariables),
    Sep(),
    Opt(96, "&Druckerwahl.."),
    Opt(722, "Einstellungen.."),
};
constexpr TMenuOption kMenu49[] = {
    Sep(),
    Opt(277, "&Com-Protokoll zeigen"),
};
// Rows vanish by switch here and are not merely disabled. With the defaults these commands remain:
// 137, 751, 185, 454 and 871; measurement data and profiles wait for their project settings. The
// IO cards test user-program mode directly, not one of the editing switches.
constexpr TMenuOption kMenu50[] = {
    Opt(137, "Einstellungen.."),
    Sep(),
    Opt(751, "&Anwenderprogramm simulieren").When(msUserProgramSimulation),
    Opt(185, "IO-Karten").Unless(msUserProgramMode),
    Opt(168, "Messdaten").When(msMeasurementMenu),
    Opt(250, "Profile").When(msProfileMenu),
    Opt(418, "vorab geladene Profile").When(msProfileMenu),
    Opt(454, "&Speicherprozesse").When(msStorageMenu),
    Sep(),
    Opt(871, "Projekt Übersetzen").When(msProjectTranslation),
};
// Only the IO variables are withheld in user-program mode. Codes 59 and 230 differ from those of
// the like-named rows in menu 15.
constexpr TMenuOption kMenu51[] = {
    Opt(59, "&P-Variable"),
    Opt(60, "&Variable"),
    Opt(62, "&Prozeduren"),
    Opt(63, "&Funktionen"),
    Opt(230, "Anweisungen"),
    Opt(65, "Bedingungen"),
    Opt(182, "&Textvariable"),
    Opt(61, "&IO-Variable").Unless(msUserProgramMode),
};
// The block from the visualisation objects to the add-ins hangs on msSystemEditing alone, so a new
// system editing command needs the same switch to disappear with the others. The settings above
// and the submenus below are present in every mode. Submenu 60 is defined with the state-dependent
// menus.
constexpr TMenuOption kMenu52[] = {
    Opt(389, "Systemeinstellungen.."),
    Opt(690, "E-Mail-Einstellungen..").Hint("SMTP- und POP3-Server, Benutzer und Passwort für E-Mails"),
    Opt(1075, "E-Mail-Posteingang prüfen"),
    Opt(190, "&Schriftarten.."),
    Opt(195, "System-Elemente"),
    Sep(),
    Opt(295, "&Visualisierungs-Objekte").When(msSystemEditing),
    Opt(400, "&Konfiguration..").When(msSystemEditing),
    Opt(405, "&Funktionenpool").When(msSystemEditing),
    Opt(404, "&Prozedurenpool").When(msSystemEditing),
    Opt(544, "&Anweisungspool").When(msSystemEditing),
    Opt(568, "Pascal-Elemente").When(msSystemEditing),
    Opt(184, "IO-Treiber").When(msSystemEditing),
    Opt(396, "Addins").When(msSystemEditing),
    Sep(),
    Sub(53, "Verbindung"),
    // The dictionaries and their languages.
    Sub(60, "&Wörterbücher"),
};
// Three conditions work side by side. The history stays visible but is disabled while its file has
// no lines, the modem commands exist only under msModem, and the build tools only under
// msToolMenus. "Diagnose" is the reverse of the tools: exactly one of the two is present. Code 911
// is bound to the tool switch here, though menu 86 offers it without one.
constexpr TMenuOption kMenu53[] = {
    Opt(282, "Verbinden"),
    Opt(701, "Verbindung aufbauen"),
    Opt(170, "Messdaten"),
    Opt(842, "History").Star(mlHistoryFileLines),
    // The slave's automatic read-out: its schedule, then its window.
    Opt(856, "Autoauslesen.."),
    Sep(),
    Opt(276, "Modem-Verbindung beenden").When(msModem),
    Opt(896, "Verbinden ohne Modem-Initialisierung").When(msModem),
    Opt(870, "Modem initialisieren").When(msModem),
    Opt(237, "Modemregister zeigen").When(msModem),
    Sep(),
    Opt(392, "Ostrel-Quellcode erzeugen"),
    Opt(940, "Systemschrift zeigen"),
    Sep(),
    Opt(956, "build string80files").When(msToolMenus),
    Opt(939, "Edit Translation").When(msToolMenus),
    Opt(945, "Edit ZBX-Verbalization").When(msToolMenus),
    Opt(942, "Generate Far-East Language Bitmaps").When(msToolMenus),
    Opt(916, "Generate DOS-BW-Bitmap").When(msToolMenus),
    Opt(979, "Generate DOS-Col-Bitmap").When(msToolMenus),
    Opt(912, "Generate Dos-Font").When(msToolMenus),
    Opt(913, "Show Dos-Font").When(msToolMenus),
    Opt(943, "Show Dos-Bitmap").When(msToolMenus),
    Opt(975, "BW-Bitmap>DB-Code").When(msToolMenus),
    Opt(980, "Col-Bitmap>DB-Code").When(msToolMenus),
    Opt(941, "Generate Far-East Language Bitmap").When(msToolMenus),
    Opt(911, "Edit TEXT-File").When(msToolMenus),
    Sep(),
    Sub(59, "Einstellungen"),
    Opt(277, "&Com-Protokoll zeigen"),
    Sep(),
    Opt(776, "Diagnose").Unless(msToolMenus),
};
// The code commands share msCodeTools, which is on by default; checking, deleting unused elements
// and the script remain without it.
constexpr TMenuOption kMenu54[] = {
    Opt(197, "&Projektdaten prüfen").Hint("Sämtliche Projektdaten prüfen."),
    Opt(233, "Hinweise und Warnungen zeigen"),
    Sep(),
    Opt(415, "Nicht benutzte Elemente löschen.."),
    Opt(982, "Drehbuch editieren"),
    Opt(879, "Codeinfo zeigen").When(msCodeTools),
    Opt(873, "Codeeditor starten").When(msCodeTools),
    Opt(906, "Code importieren").When(msCodeTools),
};
// Three commands of kMenu39 under partly different captions, and without its checks and display
// settings.
constexpr TMenuOption kMenu56[] = {
    Opt(125, "&Ablaufplan Zeigen"),
    Opt(121, "&Übersicht"),
    Opt(163, "&Drucken.."),
};
// The control panel and the title tests are editing options, present by default. When their
// switches are off, "&Visualisierung" and "Personen" remain.
constexpr TMenuOption kMenu58[] = {
    Opt(217, "&Visualisierung"),
    Sep(),
    Opt(767, "Personen"),
    Opt(290, "Bedienfeld").When(msControlPanelMenu),
    Opt(907, "3D-Anwender-Titel testen").When(msTitleTests),
    Opt(919, "2D-Anwender-Titel testen").When(msTitleTests),
};
// The "Einstellungen" submenu of menu 53; the user program has a different submenu of that name,
// number 44.
constexpr TMenuOption kMenu59[] = {
    Opt(764, "&Export.."),
    Opt(765, "Projekt-&Upload.."),
    Sep(),
    Opt(590, "Ostrel-Com-Parameter1.."),
    Opt(828, "&Ostrel-Com-Parameter2.."),
    Opt(271, "Master-Com-Parameter.."),
    Sep(),
    Opt(834, "&OstrelCtl-ComParam erzeugen.."),
};

// Numbers 11, 29 and 55 are absent because the state-dependent group defines them. The number in
// the row is what lookup uses, the array's name plays no part, so each new table needs a row here
// with a number that no other group uses.
constexpr TFixedMenu kMenus[] = {
    {12, kMenu12},
    {13, kMenu13},
    {14, kMenu14},
    {15, kMenu15},
    {16, kMenu16},
    {17, kMenu17},
    {18, kMenu18},
    {19, kMenu19},
    {22, kMenu22},
    {23, kMenu23},
    {24, kMenu24},
    {26, kMenu26},
    {27, kMenu27},
    {28, kMenu28},
    {30, kMenu30},
    {31, kMenu31},
    {32, kMenu32},
    {33, kMenu33},
    {34, kMenu34},
    {35, kMenu35},
    {36, kMenu36},
    {37, kMenu37},
    {38, kMenu38},
    {39, kMenu39},
    {40, kMenu40},
    {41, kMenu41},
    {42, kMenu42},
    {43, kMenu43},
    {44, kMenu44},
    {45, kMenu45},
    {46, kMenu46},
    {47, kMenu47},
    {48, kMenu48},
    {49, kMenu49},
    {50, kMenu50},
    {51, kMenu51},
    {52, kMenu52},
    {53, kMenu53},
    {54, kMenu54},
    {56, kMenu56},
    {58, kMenu58},
    {59, kMenu59},
};

}  // namespace

// Returns a view of the static table, not a copy. FixedMenuOptions asks this group right after the
// flow-chart menus, so a number defined here wins over the groups that follow.
std::span<const TFixedMenu> SubmenusA() {
    return kMenus;
}

}  // namespace valdoran::menus
