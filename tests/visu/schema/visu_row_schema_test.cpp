// The property grid of every element kind against its published table, the
// list names, the row bindings and a new element's defaults.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "foundation/text/cp1252.h"
#include "project/visu/visu_new_element.h"
#include "project/visu/visu_props.h"
#include "visu/schema/visu_row_schema.h"
#include "visu/support/visu_fixture.h"

namespace valdoran {
namespace {

// Kinds, shown rows as `row "label" (flags)` and the kinds' own hints.
struct KindTable {
    // Numbers separated by commas, for kinds that share one table: "15, 29" stands for two kinds
    // with the same rows.
    const char* kinds;
    // Entries are separated by semicolons. A row that is not listed is expected to be hidden.
    // Without flags a row takes a value or a link; "value only" rules the link out, and the other
    // flags give the kind of value or its decimals.
    const char* rows;
    // Lists just the hints that are to be compared. A shown row without an entry here is still
    // checked for everything else, and an empty text means that no hint of the kind is compared.
    const char* hints;
};
// The raw strings need the delimiter x because labels such as "Größe(%)" contain a bracket
// followed by a quote, which would end a plain raw string. Kind 59 has no line here on purpose of
// the test below, which then expects the base rows for it. A kind may appear in one line only,
// since a later one would replace the earlier.
const KindTable kTables[] = {
    {"0", R"x(1 "Editier-X-Mittelpunkt[%]" (value only); 2 "Editier-Y-Mittelpunkt[%]" (value only); 3 "Editier-Größe[%]" (value only))x", R"x(1 "Die Editier-X-Position des Elements wählen."; 2 "Die Editier-Y-Position des Elements wählen.")x"},
    {"1", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]" (value only); 4 "Höhe [%]" (value only); 5 "NK-Stellen" (value only, 0 decimals); 6 "Textfeldbreite[%]" (value only); 7 "Ist Kennwortfeld" (value only, check); 8 "Wert"; 9 "Sichtbar" (check); 10 "Aktiv" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(5 "Die Anzahl der Nachkommastellen des Eingabefelds"; 6 "Die Breite des Textfelds in % der Bildschirmbreite."; 7 "Den eingebenen Wert verbergen.")x"},
    {"2", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]" (value only); 4 "Höhe [%]" (value only); 8 "aktueller Wert"; 9 "Sichtbar" (check); 10 "Aktiv" (check))x", R"x(8 "Markierung der Checkbox setzt Wert der verknüpften Variable auf 1,Entmarkierung setzt der Wert auf 0")x"},
    {"3", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]" (value only); 4 "Höhe [%]" (value only); 6 "Buttonstil" (value only); 7 "Buttonform" (value only); 8 "Zu setzender Wert"; 9 "Sichtbar" (check); 10 "Aktiv" (check); 11 "Farbe" (colour); 12 "Farbe Gedrückt" (colour); 13 "Buttonart" (value only); 14 "Bitmapfaktor" (value only))x", R"x(6 "Stil: 0=Erhaben/Vertieft 1=Erhaben/Eben 2=Eben/Vertieft"; 7 "Stil: 0=Rechteck 1=Rund"; 8 "Den bei Betätigung des Buttons der Variable übergebenen Wert wählen"; 11 "Farbe bei nicht gedrückter Taste"; 12 "Farbe bei gedrückter Taste"; 13 "Art: 0=Button 1=Taster 2=Rasttaster 3=Radiotaste"; 14 "Bitmap-Skalierungsfaktor (1=Originalgröße)")x"},
    {"4, 5", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]" (value only); 4 "Höhe [%]" (value only); 6 "Minimum" (value only); 7 "Maximum" (value only); 8 "Wert"; 9 "Sichtbar" (check); 10 "Aktiv" (check); 14 "Scroll-Position aktualisieren" (value only, check))x", R"x()x"},
    {"6", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 5 "X-Wert"; 6 "X-Bereich" (value only); 7 "Y-Bereich" (value only); 8 "Y-Wert"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(5 "Die X-Position der Digitalisiermarke"; 6 "Der x-Bereich des Digitalisierbretts"; 7 "Der y-Bereich des Digitalisierbretts"; 8 "Die Y-Position der Digitalisiermarke")x"},
    {"7", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 5 "Richtung" (value only); 6 "Form" (value only); 8 "Textvar-Nr."; 9 "Sichtbar" (check); 10 "Zentriert" (value only, check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(5 "Richtung des Textes in Grad"; 8 "Die Textvariable, deren Daten im Feld gezeigt werden soll"; 10 "Den Text im Feld zentrieren")x"},
    {"8", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 5 "Stellen (Gesamt bzw. Nachkomma)" (value only, 0 decimals); 6 "Textfeldbreite[%]" (value only); 7 "Werthintergrund" (colour); 8 "auszugebender Wert"; 9 "Sichtbar" (check); 10 "Gleitkomma" (value only, check); 11 "Farbe" (colour); 12 "Randfarbe" (colour); 13 "Vorkommastellen" (value only); 14 "Cursorposition" (0 decimals))x", R"x(5 "Die Stellenzahl bei Gleitkommaformat, bzw. die Nachkommastellen bei Festkommaformat"; 6 "Die Breite des Textfelds in % der Bildschirmbreite."; 7 "Die Hintergrundfarbe des Wertbereichs"; 8 "Der im Feld sichtbare Real-Wert"; 10 "Wird dieses Feld markiert, so wird der Wert im Gleitkommaformat dargestellt"; 13 "Vorkommastellen bei Festkommaformat.")x"},
    {"9", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Durchmesser[%]"; 5 "Randbr.[Pixel]"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(3 "Der Durchmesser des Kreises"; 5 "Die Randbreite des Kreises")x"},
    {"10", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Durchmesser"; 8 "Wert"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x()x"},
    {"11", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 5 "Richtung [°]"; 6 "X-Drehpunkt[%]"; 7 "Y-Drehpunkt[%]"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x()x"},
    {"12", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "InnenDurchmesser[%]"; 4 "AußenDurchmesser[%]"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(3 "Innendurchmesser des Rings in % der Bildbreite."; 4 "Außendurchmesser des Rings in % der Bildbreite.")x"},
    {"13", R"x(1 "X1[%]"; 2 "Y1[%]"; 3 "X2[%]"; 4 "Y2[%]"; 5 "Winkel [°]"; 6 "X-Drehpunkt[%]"; 7 "Y-Drehpunkt[%]"; 8 "Krümmung"; 9 "Sichtbar" (check); 10 "Breite[%]"; 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x()x"},
    {"14", R"x(1 "X1[%]"; 2 "Y1[%]"; 3 "X2[%]"; 4 "Y2[%]"; 5 "Farbe2" (colour); 6 "Fließfaktor"; 8 "Fließgeschwindigkeit"; 9 "Sichtbar" (check); 10 "Breite[%]"; 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x()x"},
    {"15, 29", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 5 "Linie dick" (value only, check); 8 "Füllung[%]"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(5 "Umrahmt den Kessel mit einer dicken Linie"; 8 "Füllung des Kessels in %.")x"},
    {"16", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 5 "Richtung [°]"; 8 "Schaltzustand"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x()x"},
    {"17, 18", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 5 "Richtung [°]"; 6 "Minimum" (value only); 7 "Maximum" (value only); 8 "Wert"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(6 "Das anzeigbare Minimum"; 7 "Das anzeigbare Maximum"; 8 "Der angezeigte Wert")x"},
    {"19", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "X-Achslänge[%]"; 4 "Y-Achslänge[%]"; 5 "Richtung [°]"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(3 "Länge der X-Achse in % der Bildbreite."; 4 "Länge der Y-Achse in % der Bildbreite.")x"},
    {"20", R"x(1 "X1[%]"; 2 "Y1[%]"; 3 "X2-X1[%]"; 4 "Y2-Y1[%]"; 6 "X3-X1[%]"; 7 "Y3-Y1[%]"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x()x"},
    {"21", R"x(1 "X-Position [%]" (value only); 2 "Y-Position [%]" (value only); 3 "Breite [%]" (value only); 4 "Minimum"; 5 "Maximum"; 8 "Wert"; 9 "Sichtbar" (check); 10 "Autorange" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(4 "Das anzeigbare Minimum des Instruments"; 5 "Das anzeigbare Maximum des Instruments"; 10 "Wird dieses Feld markiert, so passen sich Minimum und Maximum an.")x"},
    {"22", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 5 "Größe(%)"; 8 "Bitmapnr"; 9 "Sichtbar" (check); 10 "Größe relativ" (value only, check))x", R"x(5 "Größe des Bildes"; 8 "Bestimmt, welches der beiden dem Feld zugeordneten Bilder gezeigt wird.")x"},
    {"23", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]" (value only); 4 "Höhe [%]" (value only); 5 "Textvar-Nr."; 8 "Textchange"; 9 "Sichtbar" (check); 10 "Aktiv" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(5 "Die Textvariable, die den eingegebenen String aufnehmen soll"; 8 "Die mit dieser Eigenschaft verknüpfte Variable erhält den Wert 1, wenn der Text der Textvariable geändert wurde")x"},
    {"24", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Größe[%]"; 5 "Richtung [°]"; 6 "X-Drehpunkt[%]"; 7 "Y-Drehpunkt[%]"; 9 "Sichtbar" (check); 10 "Drehpunkt verwenden" (value only, check); 11 "Farbe" (colour))x", R"x()x"},
    {"25, 28", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Durchmesser[%]"; 5 "Drehung (°)"; 8 "Öffnung (°)"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(3 "Der Durchmesser des Ventils"; 5 "Die Drehung des Ventils"; 8 "Die Öffnung des Ventils")x"},
    {"26", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Durchmesser[%]"; 4 "Geschwindigkeitsfaktor"; 8 "Pumpgeschwindigkeit"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(3 "Der Durchmesser der Pumpe"; 4 "Geschwindigkeitsfaktor"; 8 "Die Drehgeschwindigkeit der Pumpe")x"},
    {"27", R"x(1 "X1[%]"; 2 "Y1[%]"; 3 "X2[%]"; 4 "Y2[%]"; 5 "Richtung [°]"; 6 "Z1[%]"; 7 "Z2[%]"; 8 "Höhe"; 9 "Sichtbar" (check); 10 "Breite")x", R"x()x"},
    {"30", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "InnenDurchmesser[%]"; 4 "AußenDurchmesser[%]"; 5 "Startwinkel(°)"; 8 "Endwinkel(°)"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(3 "Innendurchmesser des Ringabschnitts in % der Bildbreite."; 4 "Außendurchmesser des Ringabschnitts in % der Bildbreite."; 5 "Winkel, bei dem der Ringabschnitt beginnt."; 8 "Winkel, bei dem der Ringabschnitt endet.")x"},
    {"31", R"x(1 "X1"; 2 "Y1"; 3 "Z1"; 4 "X2"; 5 "Y2"; 6 "Z2"; 7 "Breite1"; 8 "Breite2"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(1 "Die x-Position des Quaderendes wählen."; 2 "Die y-Position des Quaderendes wählen."; 3 "Die z-Position des Quaderendes wählen."; 4 "Die x-Position des Quaderendes wählen."; 5 "Die y-Position des Quaderendes wählen."; 6 "Die z-Position des Quaderendes wählen."; 7 "Die Breite des Quaders wählen."; 8 "Die Breite des Quaders wählen.")x"},
    {"32, 54", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "X-Länge"; 5 "Y-Länge"; 6 "Z-Länge"; 7 "Y-Drehung (°)"; 8 "Z-Drehung (°)"; 9 "Sichtbar" (check); 10 "Z-Drehpunkt (%)"; 11 "Farbe" (colour); 12 "Randfarbe" (colour); 13 "X-Drehung (°)")x", R"x(4 "Gibt Länge in x-Richtung an."; 5 "Gibt Länge in y-Richtung an."; 6 "Gibt Länge in z-Richtung an."; 7 "Die Drehung um die y-Achse."; 8 "Die Drehung um die z-Achse."; 10 "Gibt Lage des Z-Drehpunkt in % der Länge an."; 13 "Die Drehung um die x-Achse.")x"},
    {"33", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "X-Länge"; 5 "Y-Länge unten"; 6 "Z-Länge"; 7 "Y-Drehung (°)"; 8 "Z-Drehung (°)"; 9 "Sichtbar" (check); 10 "Y-Länge oben"; 11 "Farbe" (colour); 12 "Randfarbe" (colour); 13 "X-Drehung (°)")x", R"x(4 "Gibt Länge in x-Richtung an."; 5 "Gibt Y-Länge der Unterseite des Trapezes an."; 6 "Gibt Höhe des Trapezes an."; 7 "Gibt Drehung um die Y-Achse des Trapezes an."; 8 "Gibt Drehung um die z-Achse des Trapezes an."; 10 "Gibt Y-Länge der Oberseite des Trapezes an."; 13 "Gibt Drehung um die X-Achse des Trapezes an.")x"},
    {"34", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Länge"; 5 "Winkel [°]"; 6 "Breite"; 7 "Höhe"; 9 "Sichtbar" (check); 10 "Dachfarbe" (colour); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(4 "Die Länge des Hauses"; 6 "Die Breite des Hauses"; 7 "Die Höhe des Hauses"; 10 "Die Farbe des Hausdachs")x"},
    {"35", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Höhe"; 5 "Radius unten"; 6 "Radius oben"; 7 "hor. Drehung (°)"; 8 "Senk. Drehung (°)"; 9 "Sichtbar" (check); 10 "Füllwinkel"; 11 "Farbe" (colour); 12 "Randfarbe" (colour); 13 "X-Drehung(°)")x", R"x(13 "Die Drehung des Kegels um die x-Achse.")x"},
    {"36", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Höhe"; 5 "Radius"; 6 "Eckenzahl" (value only); 7 "hor. Drehung (°)"; 8 "Senk. Drehung (°)"; 9 "Sichtbar" (check); 10 "Füllwinkel"; 11 "Farbe" (colour); 12 "Randfarbe" (colour); 13 "X-Drehung (°)")x", R"x(4 "Die Höhe der Säule"; 5 "Der Radius der Säule"; 7 "Die Drehung der Säule um die Achse."; 8 "Die Drehung der Säule um die x-Achse."; 10 "Ist der Füllwinkel <>360°, so ist die Grundfläche der Säule ein entsprechender Kreisabschnitt"; 13 "Die Drehung der Säule um die x-Achse.")x"},
    {"37", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Größe"; 5 "Winkel [°]"; 6 "Oberkörperwinkel"; 7 "Unterkörperwinkel"; 8 "Kopfrichtung"; 9 "Sichtbar" (check); 10 "Geschlecht" (value only, choice); 11 "Hose" (colour); 12 "Jacke" (colour); 13 "Manuellbewegung")x", R"x(4 "Die Größe des Menschen"; 8 "Kopfdrehwinkel"; 11 "Die Farbe der Hose (des Rocks)"; 12 "Die Farbe der Jacke")x"},
    {"38", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Füllung"; 5 "Radius"; 6 "Beckenfarbe" (colour); 8 "Tiefe"; 9 "Sichtbar" (check); 10 "Verdeckungsfarbe" (colour); 11 "Füllungfarbe" (colour); 12 "Füllhelligkeit"; 13 "Drehung (°)"; 14 "Beckenoberlänge")x", R"x(4 "Die Höhe der Füllung des Beckens"; 5 "Der Radius des Beckens"; 6 "Die Farbe der Beckens (Innen und Außen)"; 8 "Die Tiefe des Beckens"; 10 "Die Verdeckungsfarbe dient zur Verdeckung des im Erdboden befindlichen Beckenteils"; 11 "Die Farbe der Beckenfüllung"; 12 "Die Helligkeit der Füllung"; 13 "Die Drehung des Beckens"; 14 "Die Höhe des oberhalb der Erdoberfläche befindlichen Teils des Beckens")x"},
    {"39", R"x(1 "X-EditPos" (value only); 2 "Y-EditPos" (value only); 8 "Z-EditPos" (value only); 11 "Farbe"; 12 "Randfarbe")x", R"x(1 "Die Editier-X-Position des Elements wählen."; 2 "Die Editier-Y-Position des Elements wählen."; 8 "Die Editier-Z-Position des Elements wählen.")x"},
    {"40", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Kolli-Überwachung Intern" (value only, check); 4 "Kolli-Überwachung Extern" (value only, check); 5 "Z-Drehung (°)"; 6 "X-Drehung (°)"; 7 "Y-Drehung (°)"; 8 "Z-Position"; 9 "Sichtbar" (check); 10 "E1"; 11 "Farbe"; 12 "E3")x", R"x(5 "Die Drehung des Elements um die z-Achse."; 6 "Die Drehung des Elements um die x-Achse."; 7 "Die Drehung des Elements um die y-Achse.")x"},
    {"41", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]" (value only); 4 "Höhe [%]" (value only); 5 "FeldArt" (value only); 6 "Textvar-Nr1"; 7 "Textvar-Nr2"; 8 "Auswahl"; 9 "Sichtbar" (check); 10 "Aktiv" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour); 14 "Profilnr./Speicherproznr.")x", R"x(6 "Anfangsnummer des im Auswahlfeld gezeigten Textfeldbereichs."; 7 "Endnummer des im Auswahlfeld gezeigten Textfeldbereichs."; 14 "Nummer des Speicherprozesses bzw. des Profils, wenn die Feldart>1 ist")x"},
    {"42", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 8 "Variable"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(8 "Die Variable, deren Name im Feld gezeigt werden soll")x"},
    {"43", R"x(1 "X-Position [%]"; 2 "Y-Position [%]"; 3 "Breite [%]"; 4 "Höhe [%]"; 6 "Textvar-Nr1"; 7 "Textvar-Nr2"; 9 "Sichtbar" (check))x", R"x(6 "Anfangsnummer des im Listenfeld gezeigten Textfeldbereichs."; 7 "Endnummer des im Listenfeld gezeigten Textfeldbereichs.")x"},
    {"44", R"x(1 "X-Position [%]" (value only); 2 "Y-Position [%]" (value only); 3 "Breite[%]" (value only); 4 "Höhe [%]" (value only); 5 "Status"; 8 "Play"; 9 "Sichtbar" (check); 10 "Originalgröße" (value only, check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(3 "Größe des Videobereichs bezogen auf die Originalgröße"; 4 "Größe des Videobereichs bezogen auf die Originalgröße"; 5 "Während das Video läuft, enthält die mit dieser Eigenschaft verknüpfte Variable den Wert 1"; 8 "Startet das Video und Play auf 0,wenn Status=0 und der Play=1 ist."; 10 "Video in Originalgröße zeigen")x"},
    {"45", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Füllung"; 5 "Länge"; 6 "Beckenfarbe" (colour); 7 "Breite"; 8 "Tiefe"; 9 "Sichtbar" (check); 10 "Verdeckungsfarbe" (colour); 11 "Füllungfarbe" (colour); 12 "Füllhelligkeit"; 13 "Drehung (°)"; 14 "Beckenoberlänge")x", R"x(4 "Die Höhe der Füllung des Beckens"; 5 "Die Länge der Beckens"; 6 "Die Farbe der Beckens (Innen und Außen)"; 7 "Die Breite der Beckens"; 8 "Die Tiefe des Beckens"; 10 "Die Verdeckungsfarbe dient zur Verdeckung des im Erdboden befindlichen Beckenteils"; 11 "Die Farbe der Beckenfüllung"; 12 "Die Helligkeit der Füllung"; 13 "Die Drehung des Beckens"; 14 "Die Höhe des oberhalb der Erdoberfläche befindlichen Teils des Beckens")x"},
    {"46", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Größe"; 5 "Schriftart"; 6 "auf Schild zeigen" (check); 7 "vertikale Richtung (°)"; 8 "horizontale Richtung (°)"; 9 "Sichtbar" (check); 10 "Schildfarbe" (colour); 11 "Farbe" (colour); 12 "Randfarbe" (colour); 13 "Schilddrehung (°)"; 14 "beidseitig sichtbar" (check))x", R"x(5 "Die Schriftart (1 oder 2) wählen"; 10 "Die Farbe des Schildes ")x"},
    {"47", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Länge"; 5 "Winkel [°]"; 6 "Breite"; 7 "Höhe"; 9 "Sichtbar" (check); 10 "Dachfarbe" (colour); 11 "Farbe" (colour); 12 "Randfarbe" (colour); 14 "Giebellänge")x", R"x(4 "Die Länge des Hauses"; 6 "Die Breite des Hauses"; 7 "Die Höhe des Hauses"; 10 "Die Farbe des Hausdachs"; 14 "Die Länge des Giebelschräge")x"},
    {"48, 58", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Länge"; 5 "Winkel [°]"; 6 "Breite"; 7 "Höhe"; 8 "Beindurch"; 9 "Sichtbar" (check); 10 "Farbe" (colour); 11 "Farbe" (colour); 12 "Randfarbe" (colour); 14 "Plattehöhe")x", R"x(14 "Die Länge des Giebelschräge")x"},
    {"49, 50, 51, 52", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Größe"; 5 "Winkel [°]"; 9 "Sichtbar" (check); 10 "Farbe 2" (colour); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(4 "Die Größe des Fahrzeugs"; 10 "Die 2. Farbe des Fahrzeugs")x"},
    {"53", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Radius"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x()x"},
    {"55", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Höhe"; 5 "AußenRadius"; 6 "Breite"; 7 "hor. Drehung (°)"; 8 "Senk. Drehung (°)"; 9 "Sichtbar" (check); 10 "Füllwinkel"; 11 "Farbe" (colour); 12 "Randfarbe" (colour); 13 "X-Drehung(°)"; 14 "Radius2")x", R"x(13 "Die Drehung des Kegels um die x-Achse.")x"},
    {"56", R"x(1 "X-Position"; 2 "Y-Position"; 3 "Z-Position"; 4 "Höhe [%]"; 6 "Radius"; 7 "Höhe"; 8 "KronenRadius"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Randfarbe" (colour))x", R"x(6 "raadius")x"},
    {"57", R"x(1 "X1"; 2 "Y1"; 3 "Z1"; 4 "X2"; 5 "Y2"; 6 "Z2"; 7 "Radius"; 8 "Geschwindigkeit"; 9 "Sichtbar" (check); 11 "Farbe" (colour); 12 "Farbe 2" (colour))x", R"x(1 "Die x-Position des Anfangs wählen."; 2 "Die y-Position des Anfangs wählen."; 3 "Die z-Position des Anfangs wählen."; 4 "Die x-Position des Endes wählen."; 5 "Die y-Position des Endes wählen."; 6 "Die z-Position des Endes wählen."; 7 "Radius der Leitung wählen."; 8 "Die Fließgeschwindigkeit wählen."; 12 "Die Farbe 2 wählen.")x"},
    {"60", R"x(1 "X-Pos"; 2 "Y-Pos"; 3 "Kippwinkel(°)"; 4 "Blickwinkel(°)"; 5 "Blickrichtung (°)"; 6 "Zoomfaktor"; 7 "X- Projektionszentrum (%)"; 8 "Z-Pos"; 9 "LQ-XPos"; 10 "Y- Projektionszentrum (%)"; 12 "Lichtstärke(%)"; 13 "LQ-YPos"; 14 "LQ-ZPos")x", R"x(1 "Die X-Position der Kamera."; 2 "Die Y-Position der Kamera."; 3 "Die Kippung der Kamera."; 4 "Die vertikale Blickrichtung der Kamera."; 5 "Die horizontale Blickrichtung der Kamera."; 6 "Die Kameravergrößerung."; 7 "Die X-Position des Projektionszentrum in % der Bildschirmbreite wählen."; 8 "Die Z-Position der Kamera."; 9 "Die X-Position der Lichtquelle."; 10 "Die y-Position des Projektionszentrum in % der Bildschirmbreite wählen."; 12 "Lichtstärke"; 13 "Die Y-Position der Lichtquelle."; 14 "Die Z-Position der Lichtquelle.")x"},
};

// The defaults describe a row that no table mentions: hidden, with an empty label. The parser
// changes just what a table line states, so an unlisted row needs no special handling.
struct Expected {
    // 0 is hidden, 1 takes a value only, 2 takes a value or a link to a variable.
    int state = 0;
    std::string label;
    // Compared as a plain number with the schema's value kind: 0 is an ordinary value, 2 a check
    // box, 3 a colour and 5 a choice.
    int valueKind = 0;
    // Two decimals unless the flags say "0 decimals", as they do for counts of digits and for the
    // cursor position.
    int decimals = 2;
    std::string hint;
    // Keeps "no hint given" apart from an empty hint: without it, each inherited base hint would
    // be compared with an empty text and fail.
    bool hasHint = false;
};

// Turns the text tables into arrays indexed by row number. Rows count from 1 to 14, so each array
// has 15 places and place 0 stays at its defaults. Rows are read first and hints are then added to
// the same places, after which the finished array is stored once for each kind named in the line.
std::map<int, std::array<Expected, 15>> ExpectedTables() {
    std::map<int, std::array<Expected, 15>> out;
    // The groups are number, label and flags. The label runs to the next quote, so brackets and
    // semicolons inside it do no harm. The flags are optional as a whole: in 3 "Durchmesser" the
    // third group does not take part and reads as an empty string.
    const std::regex row(R"re((\d+) "([^"]*)"(?: \(([^)]*)\))?)re");
    const std::regex hint(R"re((\d+) "([^"]*)")re");
    for (const KindTable& t : kTables) {
        // Created anew for each line, so no row of the previous kind carries over into the next.
        std::array<Expected, 15> rows{};
        const std::string r = t.rows;
        for (std::sregex_iterator it(r.begin(), r.end(), row), end; it != end; ++it) {
            // A reference into the array, so the assignments below fill the row in place. The
            // number is used as an index unchecked; a table line must therefore keep to rows 0 to
            // 14.
            Expected& e = rows[static_cast<std::size_t>(std::stoi((*it)[1]))];
            const std::string flags = (*it)[3];
            e.label = (*it)[2];
            // An empty flag text finds nothing and gives 2, so a line without brackets describes a
            // linkable row. "(colour)" also gives 2, while "(value only, check)" gives 1.
            e.state = flags.find("value only") != std::string::npos ? 1 : 2;
            // Flags are searched independently of each other, so one text can set several fields:
            // "value only, 0 decimals" leads to state 1, value kind 0 and no decimals. If two
            // value kinds were named, the later test would win.
            if (flags.find("check") != std::string::npos) e.valueKind = 2;
            if (flags.find("colour") != std::string::npos) e.valueKind = 3;
            if (flags.find("choice") != std::string::npos) e.valueKind = 5;
            if (flags.find("0 decimals") != std::string::npos) e.decimals = 0;
        }
        // The second pass relies on the first: it adds to rows that already have their state. A
        // hint for a row without a line of its own would be stored but not compared, because the
        // test skips hidden rows before it reaches the hints.
        const std::string h = t.hints;
        for (std::sregex_iterator it(h.begin(), h.end(), hint), end; it != end; ++it) {
            Expected& e = rows[static_cast<std::size_t>(std::stoi((*it)[1]))];
            e.hint = (*it)[2];
            e.hasHint = true;
        }
        // Splitting "49, 50, 51, 52" at the commas leaves a blank in front of all numbers but the
        // first; std::stoi skips it.
        std::stringstream kinds(t.kinds);
        std::string k;
        while (std::getline(kinds, k, ',')) out[std::stoi(k)] = rows;
    }
    return out;
}

// Builds the expected row for each kind and compares it field by field with the schema in its
// normal form. The map holds rows for the kinds with a table; for any other kind the expectation
// is put together from the base rows.
TEST(VisuRowSchemaTest, EveryKindAndRowMatchesItsTable) {
    const auto tables = ExpectedTables();
    // The range also covers kinds without a table. They must give the base rows and nothing beyond
    // them, so a kind left out of the tables is still checked.
    for (int kind = 0; kind <= 60; ++kind) {
        const TVisuRowSchema s = BuildVisuRowSchema(false, kind);
        // Looked up with find, because operator[] would insert an array of hidden rows for a kind
        // without a table and so hide the difference between the two cases.
        auto found = tables.find(kind);
        for (int r = 1; r <= 14; ++r) {
            // Names kind and row in a failure message. The two loops make 61 times 14 = 854 passes
            // through the same checks, which the line number alone could not tell apart.
            SCOPED_TRACE("kind " + std::to_string(kind) + " row " + std::to_string(r));
            Expected e;
            if (found != tables.end()) {
                e = found->second[static_cast<std::size_t>(r)];
            } else {
                // Without a table of its own: the base rows 1..5, 8 and 9.
                const char* base[] = {"", "X-Position [%]", "Y-Position [%]", "Breite [%]", "Höhe [%]", "Richtung [°]", "", "", "Wert", "Sichtbar"};
                // Rows 6 and 7 are empty in the list above and stay hidden, as do rows 10 to 14.
                // The order of the condition also keeps the index inside the ten labels.
                if (r <= 5 || r == 8 || r == 9) {
                    e.state = 2;
                    e.label = base[r];
                    // The visibility row is a check box; the other base rows hold plain values.
                    e.valueKind = r == 9 ? 2 : 0;
                }
            }
            const TVisuRowDef& got = s.Row(r);
            EXPECT_EQ(got.state, e.state);
            // The literals in this file are UTF-8 while the schema's texts are in code page 1252,
            // where "ö" is one byte instead of two. The label is compared for hidden rows too, so
            // a hidden row must have an empty one.
            EXPECT_EQ(got.label, Cp1252(e.label));
            // What a hidden row holds as value kind, decimals or hint is left open; only its state
            // and its empty label are fixed.
            if (e.state == 0) continue;
            EXPECT_EQ(static_cast<int>(got.valueKind), e.valueKind);
            EXPECT_EQ(got.decimals, e.decimals);
            // Rows whose hint comes from the base are not compared here; the next test takes
            // samples of them.
            if (e.hasHint) EXPECT_EQ(got.hint, Cp1252(e.hint));
        }
    }
}

// Covers what the tables cannot express: hints that a kind takes over from the base rows, and the
// labels when the schema is built with true as its first argument, where a row can stand for a Z
// position.
TEST(VisuRowSchemaTest, InheritedHintsAndPositionForm) {
    // Base hints follow their labels; a line's start inherits the position hint.
    EXPECT_EQ(BuildVisuRowSchema(false, 11).Row(11).hint, Cp1252("Die Farbe des Elements ändern"));
    EXPECT_EQ(BuildVisuRowSchema(false, 13).Row(1).hint,
              Cp1252("Die X-Position (Mittelpunkt) des Elements in % der Bildschirmbreite wählen."));
    EXPECT_EQ(BuildVisuRowSchema(false, 13).Row(5).hint, Cp1252("Den Drehwinkel des Elements wählen."));
    // Position form: row 3 of the centred kinds and the rectangle, rows 1..3
    // of a kind without its own rows; other 2D kinds keep their labels.
    for (int kind : {6, 11, 15, 16, 17, 18, 21, 29}) {
        // With the flag set, these kinds show the Z position in row 3, where the normal form has
        // the width, the diameter or another size. Kind 11, for example, changes from "Breite [%]"
        // to "Z-Position".
        const TVisuRowSchema s = BuildVisuRowSchema(true, kind);
        EXPECT_EQ(s.Row(3).label, "Z-Position") << kind;
        EXPECT_EQ(s.Row(3).hint, Cp1252("Die Z-Position (Mittelpunkt) des Elements wählen.")) << kind;
        // Row 1 keeps the label with the percent sign, so the switch is confined to the third row
        // for these kinds.
        EXPECT_EQ(s.Row(1).label, "X-Position [%]") << kind;
    }
    // Kinds 7 and 1 are the counterexamples: the flag is set, yet row 3 remains the width.
    EXPECT_EQ(BuildVisuRowSchema(true, 7).Row(3).label, "Breite [%]");
    EXPECT_EQ(BuildVisuRowSchema(true, 1).Row(3).label, "Breite [%]");
    // Kind 59 has no rows of its own, so its position labels change as a group and lose the
    // percent sign.
    const TVisuRowSchema k59 = BuildVisuRowSchema(true, 59);
    EXPECT_EQ(k59.Row(1).label, "X-Position");
    EXPECT_EQ(k59.Row(3).label, "Z-Position");
    // The position form renames rows but does not reveal any: row 10 is hidden in the base form
    // and stays so.
    EXPECT_EQ(k59.Row(10).state, 0);
    EXPECT_FALSE(k59.clearKindLine);
    // The camera: 13 rows, all linkable, row 11 hidden.
    const TVisuRowSchema cam = BuildVisuRowSchema(false, 60);
    int shown = 0;
    // Each comparison adds 0 or 1. Counting state 2 instead of "not hidden" also proves that none
    // of the shown rows is restricted to a value.
    for (int r = 1; r <= 14; ++r) shown += cam.Row(r).state == 2;
    EXPECT_EQ(shown, 13);
    EXPECT_EQ(cam.Row(11).state, 0);
    const auto states = VisuRowStates(cam, false);
    // The result is indexed by row number. Place 0 belongs to no row and reads as hidden.
    EXPECT_EQ(states[0], 0);
    EXPECT_EQ(states[11], 0);
    // Place 15 lies beyond the 14 rows of the schema and still has a state of its own, so the
    // array must not be treated as a mere copy of the rows.
    EXPECT_EQ(states[15], 2);
}

// Tests two separate mappings by row number: to the name used in lists, which depends on the kind,
// and to the entry in the record, which is the same for all kinds.
TEST(VisuRowSchemaTest, ListNamesAndBindings) {
    // The arguments are row and kind. List names are not the grid labels: row 3 of kind 32 reads
    // "Z-Position" in the grid and "Z-Mittelpunkt" here.
    EXPECT_EQ(GetVisuPropertyName(3, 32), "Z-Mittelpunkt");
    EXPECT_EQ(GetVisuPropertyName(4, 54), Cp1252("X-Länge"));
    EXPECT_EQ(GetVisuPropertyName(1, 11), "X-Mittelpunkt[%]");
    // A list name can exist for a row that the grid does not show: kind 11 has no row 13 in its
    // table.
    EXPECT_EQ(GetVisuPropertyName(13, 11), "X-Drehung");
    // No name is an empty text, both for a row in range without a property and for the number 17
    // beyond the rows.
    EXPECT_EQ(GetVisuPropertyName(14, 11), "");
    EXPECT_EQ(GetVisuPropertyName(17, 11), "");
    // Kind 2 is placed by its position and kind 11 by its centre, so the same row has two names.
    // The list form also has no blank before "[%]".
    EXPECT_EQ(GetVisuPropertyName(1, 2), "X-Position[%]");
    EXPECT_EQ(GetVisuPropertyName(8, 3), "Zu setzender Wert");
    EXPECT_EQ(GetVisuPropertyName(6, 17), "Minimum");
    EXPECT_EQ(GetVisuPropertyName(12, 57), "Farbe 2");
    // Index is the row less 1, value is the entry counted from 1. The order of the grid is not the
    // order in the record: row 9, the visibility, is entry 1, and row 1 is entry 3. Entry 12 is
    // missing because it holds the selection mark and belongs to no row.
    const int entries[] = {3, 4, 5, 6, 7, 10, 11, 8, 1, 2, 9, 13, 14, 15};
    // Entries are 18 bytes long and the first starts at 454, so the offset is 454 + 18 * (entry -
    // 1). Row 1 is entry 3: 454 + 36 = 490. Row 6 is entry 10: 454 + 162 = 616.
    const std::size_t offsets[] = {490, 508, 526, 544, 562, 616, 634, 580, 454, 472, 598, 670, 688, 706};
    for (int r = 1; r <= 14; ++r) {
        EXPECT_EQ(GetVisuRowEntryNumber(r), entries[r - 1]);
        EXPECT_EQ(GetVisuRowEntry(r), offsets[r - 1]);
        // PropEntryAt counts entries from 0, the row functions count them from 1. This check ties
        // the two together; without the - 1 each offset would be 18 bytes too high.
        EXPECT_EQ(PropEntryAt(entries[r - 1] - 1), offsets[r - 1]);
    }
    // Rows outside 1 to 14 give 0, which cannot be mistaken for a result: entries count from 1 and
    // the first offset is 454. A caller has to test for 0 before using it as an offset.
    EXPECT_EQ(GetVisuRowEntryNumber(0), 0);
    EXPECT_EQ(GetVisuRowEntry(15), 0u);
}

// Entry e counted from 1.
Extended Entry(const TestElement& e, int entry) { return GetPropValue(e.CSpan(), entry - 1); }

// Starts from a record with some bytes already set, because a new element is made in place: the
// kind decides the defaults and must survive, while leftovers of earlier contents have to go.
TEST(VisuNewElementTest, Defaults) {
    struct Case {
        int kind;
        std::vector<std::pair<int, Extended>> values;  // every other entry 0
    };
    // Pairs are entry and value, so {2, 360} for kind 36 is a full filling angle in row 10. Kind
    // 24 gets 50 and 20 twice, as its position and as its pivot in entries 10 and 11. Kinds 32 and
    // 36 have no 50 and 20 in entries 3 and 4, and kind 59 shows what remains without defaults of
    // its own.
    const Case cases[] = {
        {2, {{1, 1}, {2, 1}, {9, 12}, {3, 50}, {4, 20}, {5, 20}, {6, 5}}},
        {12, {{1, 1}, {2, 1}, {9, 12}, {3, 50}, {4, 20}, {5, 10}, {6, 20}, {8, 90}}},
        {24, {{1, 1}, {2, 1}, {9, 12}, {3, 50}, {4, 20}, {5, 100}, {6, 8}, {10, 50}, {11, 20}}},
        {32, {{1, 1}, {2, 1}, {9, 12}, {5, 20}, {6, 20}, {10, 20}}},
        {36, {{1, 1}, {2, 360}, {9, 12}, {6, 20}, {7, 20}}},
        {8, {{1, 1}, {2, 1}, {9, 12}, {3, 50}, {4, 20}, {5, 30}, {6, 5}, {7, 6}, {10, 10}, {11, 15}, {14, 6}}},
        {59, {{1, 1}, {2, 1}, {9, 12}, {3, 50}, {4, 20}}},
    };
    for (const Case& c : cases) {
        TestElement e(c.kind);
        // Byte 1 is set to a value that the initialisation would not produce by clearing, so the
        // check below can tell "kept" from "zeroed".
        e.Span()[1] = 7;
        e.Span()[40] = 'x';  // cleared
        InitNewVisuObject(e.Span(), 20);
        // Goes through 17 entries, more than the rows bind, so that a default written to a wrong
        // or unbound entry is noticed.
        for (int entry = 1; entry <= 17; ++entry) {
            // Starts at 0 and is replaced if the case lists the entry; an entry that is not listed
            // must therefore be exactly 0.
            Extended want = 0;
            for (const auto& [n, v] : c.values)
                if (n == entry) want = v;
            EXPECT_EQ(Entry(e, entry), want) << "kind " << c.kind << " entry " << entry;
        }
        // The first two bytes are kept while the rest is cleared or given defaults. Losing byte 0
        // would lose the kind from which the defaults are chosen.
        EXPECT_EQ(e.CSpan()[0], c.kind);
        EXPECT_EQ(e.CSpan()[1], 7);
        EXPECT_EQ(e.CSpan()[40], 0);
        // Byte 9 lies in front of the entries and is checked separately. Of the kinds tried here,
        // 32 is the one that gets 255.
        EXPECT_EQ(e.CSpan()[9], c.kind == 32 ? 255 : 0);
    }
}

// The mark is the value 2 in entry index 11. Record 0 is the head of the set and uses the same
// place, so selecting and clearing must both begin at record 1.
TEST(VisuNewElementTest, SelectionLeavesTheHead) {
    VisuDatensatzSlot set{};
    // Given the value of a selected element on purpose: if clearing included record 0, the last
    // check would find 0.
    SetPropValue(VisuRecord(set, 0), 11, 2);
    // The set starts with four ordinary elements; the next two lines take two of them out, each
    // for a different reason.
    for (int n = 1; n <= 4; ++n) VisuRecord(set, n)[0] = 11;
    VisuRecord(set, 3)[0] = 0;   // a definition
    VisuRecord(set, 4)[4] = 3;   // a component
    int selected = 0;
    SelectAllVisuObjects(4, set, selected);
    // Records 1 and 2 count. Record 3 drops out through its kind 0 and record 4 through its byte
    // 4.
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 11), 2);
    // The skipped record is also left unmarked, so the count and the marks agree.
    EXPECT_EQ(GetPropValue(VisuRecord(set, 3), 11), 0);
    ClearVisuObjectSelection(4, set);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 1), 11), 0);
    EXPECT_EQ(GetPropValue(VisuRecord(set, 0), 11), 2);
}

}  // namespace
}  // namespace valdoran
