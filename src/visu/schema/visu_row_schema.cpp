/*
 * Works out which property rows the element dialog shows for an element kind, with their labels,
 * hints, value kinds, decimals and link state. BuildVisuRowSchema takes the kind's layer from a
 * constant table, or a few base rows if there is none, then renames, adds hints and converts the
 * texts. That order counts, because the later steps compare labels set by the earlier ones.
 * VisuRowStates and IsVisuEntryLinkable read the result. GetVisuPropertyName uses a separate set
 * of names, and the row entry functions turn a row into the number and position of its entry.
 */
#include "visu/schema/visu_row_schema.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/names/element_kinds.h"
#include "visu/marks/visu_kind_sets.h"

namespace valdoran {
namespace {

// One visible row of a layer. State 1 shows the row, state 2 shows it and makes its entry
// linkable, which is what IsVisuEntryLinkable tests. State 0 stands for hidden and needs no line
// in the table, since a row that is not named stays at 0.
struct RowDef {
    // Counts from 1 and is used as an array index without a check, so it must lie between 1 and
    // kVisuGridRows.
    int row;
    int state;
    // Cast straight to TVisuValueKind, so renumbering that enum would change the meaning of the
    // numbers throughout the table.
    int valueKind;
    // Narrowed to eight bits like the state, so values must stay between 0 and 255.
    int decimals;
    // Held in the encoding of this source and compared in that form; the conversion to code page
    // 1252 comes last. A label that equals one in BaseHint, spaces included, brings that hint with
    // it.
    const char* label;
};
// Replaces the hint that a row would get from its label or its position. It has no effect on a row
// the layer does not show, because the state is tested before the hint is set.
struct HintDef {
    int row;
    const char* hint;
};
// The whole grid for one or more kinds that share it, such as 4 and 5 or 49 to 52. A layer is not
// merged with the base rows but takes their place: kind 9 names rows 1, 2, 3, 5, 9, 11 and 12, so
// rows 4 and 8 are hidden although the base rows have them.
struct KindLayer {
    // A kind belongs in one layer; FindLayer stops at the first that lists it, so a second entry
    // would go unnoticed.
    std::vector<int> kinds;
    std::vector<RowDef> rows;
    std::vector<HintDef> hints;
};

// The rows each kind shows in the element dialog; rows not named are hidden.
const std::vector<KindLayer>& KindLayers() {
    // Built on the first call and constant from then on, so the layer pointers from FindLayer stay
    // valid until the program ends. An entry such as {5, 1, 0, 0, "NK-Stellen"} reads: row 5,
    // visible but not linkable, value kind 0, no decimals. The order of rows within a layer is
    // free, because each is written to the row it names; if a row were named twice, the later
    // entry would win.
    static const std::vector<KindLayer> layers = {
    {{0},
     {{1, 1, 0, 2, "Editier-X-Mittelpunkt[%]"},
      {2, 1, 0, 2, "Editier-Y-Mittelpunkt[%]"},
      {3, 1, 0, 2, "Editier-Größe[%]"}},
     {{1, "Die Editier-X-Position des Elements wählen."},
      {2, "Die Editier-Y-Position des Elements wählen."}}},
    {{1},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite [%]"},
      {4, 1, 0, 2, "Höhe [%]"},
      {5, 1, 0, 0, "NK-Stellen"},
      {6, 1, 0, 2, "Textfeldbreite[%]"},
      {7, 1, 2, 2, "Ist Kennwortfeld"},
      {8, 2, 0, 2, "Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 2, 2, "Aktiv"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{5, "Die Anzahl der Nachkommastellen des Eingabefelds"},
      {6, "Die Breite des Textfelds in % der Bildschirmbreite."},
      {7, "Den eingebenen Wert verbergen."}}},
    {{2},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite [%]"},
      {4, 1, 0, 2, "Höhe [%]"},
      {8, 2, 0, 2, "aktueller Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 2, 2, "Aktiv"}},
     {{8, "Markierung der Checkbox setzt Wert der verknüpften Variable auf 1,Entmarkierung setzt der Wert auf 0"}}},
    {{3},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite [%]"},
      {4, 1, 0, 2, "Höhe [%]"},
      {6, 1, 0, 2, "Buttonstil"},
      {7, 1, 0, 2, "Buttonform"},
      {8, 2, 0, 2, "Zu setzender Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 2, 2, "Aktiv"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Farbe Gedrückt"},
      {13, 1, 0, 2, "Buttonart"},
      {14, 1, 0, 2, "Bitmapfaktor"}},
     {{6, "Stil: 0=Erhaben/Vertieft 1=Erhaben/Eben 2=Eben/Vertieft"},
      {7, "Stil: 0=Rechteck 1=Rund"},
      {8, "Den bei Betätigung des Buttons der Variable übergebenen Wert wählen"},
      {11, "Farbe bei nicht gedrückter Taste"},
      {12, "Farbe bei gedrückter Taste"},
      {13, "Art: 0=Button 1=Taster 2=Rasttaster 3=Radiotaste"},
      {14, "Bitmap-Skalierungsfaktor (1=Originalgröße)"}}},
    {{4, 5},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite [%]"},
      {4, 1, 0, 2, "Höhe [%]"},
      {6, 1, 0, 2, "Minimum"},
      {7, 1, 0, 2, "Maximum"},
      {8, 2, 0, 2, "Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 2, 2, "Aktiv"},
      {14, 1, 2, 2, "Scroll-Position aktualisieren"}},
     {}},
    {{6},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {5, 2, 0, 2, "X-Wert"},
      {6, 1, 0, 2, "X-Bereich"},
      {7, 1, 0, 2, "Y-Bereich"},
      {8, 2, 0, 2, "Y-Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{5, "Die X-Position der Digitalisiermarke"},
      {6, "Der x-Bereich des Digitalisierbretts"},
      {7, "Der y-Bereich des Digitalisierbretts"},
      {8, "Die Y-Position der Digitalisiermarke"}}},
    {{7},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {5, 1, 0, 2, "Richtung"},
      {6, 1, 0, 2, "Form"},
      {8, 2, 0, 2, "Textvar-Nr."},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 1, 2, 2, "Zentriert"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{5, "Richtung des Textes in Grad"},
      {8, "Die Textvariable, deren Daten im Feld gezeigt werden soll"},
      {10, "Den Text im Feld zentrieren"}}},
    {{8},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {5, 1, 0, 0, "Stellen (Gesamt bzw. Nachkomma)"},
      {6, 1, 0, 2, "Textfeldbreite[%]"},
      {7, 2, 3, 2, "Werthintergrund"},
      {8, 2, 0, 2, "auszugebender Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 1, 2, 2, "Gleitkomma"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {13, 1, 0, 2, "Vorkommastellen"},
      {14, 2, 0, 0, "Cursorposition"}},
     {{5, "Die Stellenzahl bei Gleitkommaformat, bzw. die Nachkommastellen bei Festkommaformat"},
      {6, "Die Breite des Textfelds in % der Bildschirmbreite."},
      {7, "Die Hintergrundfarbe des Wertbereichs"},
      {8, "Der im Feld sichtbare Real-Wert"},
      {10, "Wird dieses Feld markiert, so wird der Wert im Gleitkommaformat dargestellt"},
      {13, "Vorkommastellen bei Festkommaformat."}}},
    {{9},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Durchmesser[%]"},
      {5, 2, 0, 2, "Randbr.[Pixel]"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{3, "Der Durchmesser des Kreises"},
      {5, "Die Randbreite des Kreises"}}},
    {{10},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Durchmesser"},
      {8, 2, 0, 2, "Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {}},
    {{11},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {5, 2, 0, 2, "Richtung [°]"},
      {6, 2, 0, 2, "X-Drehpunkt[%]"},
      {7, 2, 0, 2, "Y-Drehpunkt[%]"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {}},
    {{12},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "InnenDurchmesser[%]"},
      {4, 2, 0, 2, "AußenDurchmesser[%]"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{3, "Innendurchmesser des Rings in % der Bildbreite."},
      {4, "Außendurchmesser des Rings in % der Bildbreite."}}},
    {{13},
     {{1, 2, 0, 2, "X1[%]"},
      {2, 2, 0, 2, "Y1[%]"},
      {3, 2, 0, 2, "X2[%]"},
      {4, 2, 0, 2, "Y2[%]"},
      {5, 2, 0, 2, "Winkel [°]"},
      {6, 2, 0, 2, "X-Drehpunkt[%]"},
      {7, 2, 0, 2, "Y-Drehpunkt[%]"},
      {8, 2, 0, 2, "Krümmung"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Breite[%]"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {}},
    {{14},
     {{1, 2, 0, 2, "X1[%]"},
      {2, 2, 0, 2, "Y1[%]"},
      {3, 2, 0, 2, "X2[%]"},
      {4, 2, 0, 2, "Y2[%]"},
      {5, 2, 3, 2, "Farbe2"},
      {6, 2, 0, 2, "Fließfaktor"},
      {8, 2, 0, 2, "Fließgeschwindigkeit"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Breite[%]"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {}},
    {{15, 29},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {5, 1, 2, 2, "Linie dick"},
      {8, 2, 0, 2, "Füllung[%]"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{5, "Umrahmt den Kessel mit einer dicken Linie"},
      {8, "Füllung des Kessels in %."}}},
    {{16},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {5, 2, 0, 2, "Richtung [°]"},
      {8, 2, 0, 2, "Schaltzustand"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {}},
    {{17, 18},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {5, 2, 0, 2, "Richtung [°]"},
      {6, 1, 0, 2, "Minimum"},
      {7, 1, 0, 2, "Maximum"},
      {8, 2, 0, 2, "Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{6, "Das anzeigbare Minimum"},
      {7, "Das anzeigbare Maximum"},
      {8, "Der angezeigte Wert"}}},
    {{19},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "X-Achslänge[%]"},
      {4, 2, 0, 2, "Y-Achslänge[%]"},
      {5, 2, 0, 2, "Richtung [°]"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{3, "Länge der X-Achse in % der Bildbreite."},
      {4, "Länge der Y-Achse in % der Bildbreite."}}},
    {{20},
     {{1, 2, 0, 2, "X1[%]"},
      {2, 2, 0, 2, "Y1[%]"},
      {3, 2, 0, 2, "X2-X1[%]"},
      {4, 2, 0, 2, "Y2-Y1[%]"},
      {6, 2, 0, 2, "X3-X1[%]"},
      {7, 2, 0, 2, "Y3-Y1[%]"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {}},
    {{21},
     {{1, 1, 0, 2, "X-Position [%]"},
      {2, 1, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Minimum"},
      {5, 2, 0, 2, "Maximum"},
      {8, 2, 0, 2, "Wert"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 2, 2, "Autorange"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{4, "Das anzeigbare Minimum des Instruments"},
      {5, "Das anzeigbare Maximum des Instruments"},
      {10, "Wird dieses Feld markiert, so passen sich Minimum und Maximum an."}}},
    {{22},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {5, 2, 0, 2, "Größe(%)"},
      {8, 2, 0, 2, "Bitmapnr"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 1, 2, 2, "Größe relativ"}},
     {{5, "Größe des Bildes"},
      {8, "Bestimmt, welches der beiden dem Feld zugeordneten Bilder gezeigt wird."}}},
    {{23},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite [%]"},
      {4, 1, 0, 2, "Höhe [%]"},
      {5, 2, 0, 2, "Textvar-Nr."},
      {8, 2, 0, 2, "Textchange"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 2, 2, "Aktiv"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{5, "Die Textvariable, die den eingegebenen String aufnehmen soll"},
      {8, "Die mit dieser Eigenschaft verknüpfte Variable erhält den Wert 1, wenn der Text der Textvariable geändert wurde"}}},
    {{24},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Größe[%]"},
      {5, 2, 0, 2, "Richtung [°]"},
      {6, 2, 0, 2, "X-Drehpunkt[%]"},
      {7, 2, 0, 2, "Y-Drehpunkt[%]"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 1, 2, 2, "Drehpunkt verwenden"},
      {11, 2, 3, 2, "Farbe"}},
     {}},
    {{25, 28},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Durchmesser[%]"},
      {5, 2, 0, 2, "Drehung (°)"},
      {8, 2, 0, 2, "Öffnung (°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{3, "Der Durchmesser des Ventils"},
      {5, "Die Drehung des Ventils"},
      {8, "Die Öffnung des Ventils"}}},
    {{26},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Durchmesser[%]"},
      {4, 2, 0, 2, "Geschwindigkeitsfaktor"},
      {8, 2, 0, 2, "Pumpgeschwindigkeit"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{3, "Der Durchmesser der Pumpe"},
      {4, "Geschwindigkeitsfaktor"},
      {8, "Die Drehgeschwindigkeit der Pumpe"}}},
    {{27},
     {{1, 2, 0, 2, "X1[%]"},
      {2, 2, 0, 2, "Y1[%]"},
      {3, 2, 0, 2, "X2[%]"},
      {4, 2, 0, 2, "Y2[%]"},
      {5, 2, 0, 2, "Richtung [°]"},
      {6, 2, 0, 2, "Z1[%]"},
      {7, 2, 0, 2, "Z2[%]"},
      {8, 2, 0, 2, "Höhe"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Breite"}},
     {}},
    {{30},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "InnenDurchmesser[%]"},
      {4, 2, 0, 2, "AußenDurchmesser[%]"},
      {5, 2, 0, 2, "Startwinkel(°)"},
      {8, 2, 0, 2, "Endwinkel(°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{3, "Innendurchmesser des Ringabschnitts in % der Bildbreite."},
      {4, "Außendurchmesser des Ringabschnitts in % der Bildbreite."},
      {5, "Winkel, bei dem der Ringabschnitt beginnt."},
      {8, "Winkel, bei dem der Ringabschnitt endet."}}},
    {{31},
     {{1, 2, 0, 2, "X1"},
      {2, 2, 0, 2, "Y1"},
      {3, 2, 0, 2, "Z1"},
      {4, 2, 0, 2, "X2"},
      {5, 2, 0, 2, "Y2"},
      {6, 2, 0, 2, "Z2"},
      {7, 2, 0, 2, "Breite1"},
      {8, 2, 0, 2, "Breite2"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{1, "Die x-Position des Quaderendes wählen."},
      {2, "Die y-Position des Quaderendes wählen."},
      {3, "Die z-Position des Quaderendes wählen."},
      {4, "Die x-Position des Quaderendes wählen."},
      {5, "Die y-Position des Quaderendes wählen."},
      {6, "Die z-Position des Quaderendes wählen."},
      {7, "Die Breite des Quaders wählen."},
      {8, "Die Breite des Quaders wählen."}}},
    {{32, 54},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "X-Länge"},
      {5, 2, 0, 2, "Y-Länge"},
      {6, 2, 0, 2, "Z-Länge"},
      {7, 2, 0, 2, "Y-Drehung (°)"},
      {8, 2, 0, 2, "Z-Drehung (°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Z-Drehpunkt (%)"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {13, 2, 0, 2, "X-Drehung (°)"}},
     {{4, "Gibt Länge in x-Richtung an."},
      {5, "Gibt Länge in y-Richtung an."},
      {6, "Gibt Länge in z-Richtung an."},
      {7, "Die Drehung um die y-Achse."},
      {8, "Die Drehung um die z-Achse."},
      {10, "Gibt Lage des Z-Drehpunkt in % der Länge an."},
      {13, "Die Drehung um die x-Achse."}}},
    {{33},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "X-Länge"},
      {5, 2, 0, 2, "Y-Länge unten"},
      {6, 2, 0, 2, "Z-Länge"},
      {7, 2, 0, 2, "Y-Drehung (°)"},
      {8, 2, 0, 2, "Z-Drehung (°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Y-Länge oben"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {13, 2, 0, 2, "X-Drehung (°)"}},
     {{4, "Gibt Länge in x-Richtung an."},
      {5, "Gibt Y-Länge der Unterseite des Trapezes an."},
      {6, "Gibt Höhe des Trapezes an."},
      {7, "Gibt Drehung um die Y-Achse des Trapezes an."},
      {8, "Gibt Drehung um die z-Achse des Trapezes an."},
      {10, "Gibt Y-Länge der Oberseite des Trapezes an."},
      {13, "Gibt Drehung um die X-Achse des Trapezes an."}}},
    {{34},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Länge"},
      {5, 2, 0, 2, "Winkel [°]"},
      {6, 2, 0, 2, "Breite"},
      {7, 2, 0, 2, "Höhe"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 3, 2, "Dachfarbe"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{4, "Die Länge des Hauses"},
      {6, "Die Breite des Hauses"},
      {7, "Die Höhe des Hauses"},
      {10, "Die Farbe des Hausdachs"}}},
    {{35},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Höhe"},
      {5, 2, 0, 2, "Radius unten"},
      {6, 2, 0, 2, "Radius oben"},
      {7, 2, 0, 2, "hor. Drehung (°)"},
      {8, 2, 0, 2, "Senk. Drehung (°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Füllwinkel"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {13, 2, 0, 2, "X-Drehung(°)"}},
     {{13, "Die Drehung des Kegels um die x-Achse."}}},
    {{36},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Höhe"},
      {5, 2, 0, 2, "Radius"},
      {6, 1, 0, 2, "Eckenzahl"},
      {7, 2, 0, 2, "hor. Drehung (°)"},
      {8, 2, 0, 2, "Senk. Drehung (°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Füllwinkel"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {13, 2, 0, 2, "X-Drehung (°)"}},
     {{4, "Die Höhe der Säule"},
      {5, "Der Radius der Säule"},
      {7, "Die Drehung der Säule um die Achse."},
      {8, "Die Drehung der Säule um die x-Achse."},
      {10, "Ist der Füllwinkel <>360°, so ist die Grundfläche der Säule ein entsprechender Kreisabschnitt"},
      {13, "Die Drehung der Säule um die x-Achse."}}},
    {{37},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Größe"},
      {5, 2, 0, 2, "Winkel [°]"},
      {6, 2, 0, 2, "Oberkörperwinkel"},
      {7, 2, 0, 2, "Unterkörperwinkel"},
      {8, 2, 0, 2, "Kopfrichtung"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 1, 5, 2, "Geschlecht"},
      {11, 2, 3, 2, "Hose"},
      {12, 2, 3, 2, "Jacke"},
      {13, 2, 0, 2, "Manuellbewegung"}},
     {{4, "Die Größe des Menschen"},
      {8, "Kopfdrehwinkel"},
      {11, "Die Farbe der Hose (des Rocks)"},
      {12, "Die Farbe der Jacke"}}},
    {{38},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Füllung"},
      {5, 2, 0, 2, "Radius"},
      {6, 2, 3, 2, "Beckenfarbe"},
      {8, 2, 0, 2, "Tiefe"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 3, 2, "Verdeckungsfarbe"},
      {11, 2, 3, 2, "Füllungfarbe"},
      {12, 2, 0, 2, "Füllhelligkeit"},
      {13, 2, 0, 2, "Drehung (°)"},
      {14, 2, 0, 2, "Beckenoberlänge"}},
     {{4, "Die Höhe der Füllung des Beckens"},
      {5, "Der Radius des Beckens"},
      {6, "Die Farbe der Beckens (Innen und Außen)"},
      {8, "Die Tiefe des Beckens"},
      {10, "Die Verdeckungsfarbe dient zur Verdeckung des im Erdboden befindlichen Beckenteils"},
      {11, "Die Farbe der Beckenfüllung"},
      {12, "Die Helligkeit der Füllung"},
      {13, "Die Drehung des Beckens"},
      {14, "Die Höhe des oberhalb der Erdoberfläche befindlichen Teils des Beckens"}}},
    {{39},
     {{1, 1, 0, 2, "X-EditPos"},
      {2, 1, 0, 2, "Y-EditPos"},
      {8, 1, 0, 2, "Z-EditPos"},
      {11, 2, 0, 2, "Farbe"},
      {12, 2, 0, 2, "Randfarbe"}},
     {{1, "Die Editier-X-Position des Elements wählen."},
      {2, "Die Editier-Y-Position des Elements wählen."},
      {8, "Die Editier-Z-Position des Elements wählen."}}},
    {{40},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 1, 2, 2, "Kolli-Überwachung Intern"},
      {4, 1, 2, 2, "Kolli-Überwachung Extern"},
      {5, 2, 0, 2, "Z-Drehung (°)"},
      {6, 2, 0, 2, "X-Drehung (°)"},
      {7, 2, 0, 2, "Y-Drehung (°)"},
      {8, 2, 0, 2, "Z-Position"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "E1"},
      {11, 2, 0, 2, "Farbe"},
      {12, 2, 0, 2, "E3"}},
     {{5, "Die Drehung des Elements um die z-Achse."},
      {6, "Die Drehung des Elements um die x-Achse."},
      {7, "Die Drehung des Elements um die y-Achse."}}},
    {{41},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite [%]"},
      {4, 1, 0, 2, "Höhe [%]"},
      {5, 1, 0, 2, "FeldArt"},
      {6, 2, 0, 2, "Textvar-Nr1"},
      {7, 2, 0, 2, "Textvar-Nr2"},
      {8, 2, 0, 2, "Auswahl"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 2, 2, "Aktiv"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {14, 2, 0, 2, "Profilnr./Speicherproznr."}},
     {{6, "Anfangsnummer des im Auswahlfeld gezeigten Textfeldbereichs."},
      {7, "Endnummer des im Auswahlfeld gezeigten Textfeldbereichs."},
      {14, "Nummer des Speicherprozesses bzw. des Profils, wenn die Feldart>1 ist"}}},
    {{42},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {8, 2, 0, 2, "Variable"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{8, "Die Variable, deren Name im Feld gezeigt werden soll"}}},
    {{43},
     {{1, 2, 0, 2, "X-Position [%]"},
      {2, 2, 0, 2, "Y-Position [%]"},
      {3, 2, 0, 2, "Breite [%]"},
      {4, 2, 0, 2, "Höhe [%]"},
      {6, 2, 0, 2, "Textvar-Nr1"},
      {7, 2, 0, 2, "Textvar-Nr2"},
      {9, 2, 2, 2, "Sichtbar"}},
     {{6, "Anfangsnummer des im Listenfeld gezeigten Textfeldbereichs."},
      {7, "Endnummer des im Listenfeld gezeigten Textfeldbereichs."}}},
    {{44},
     {{1, 1, 0, 2, "X-Position [%]"},
      {2, 1, 0, 2, "Y-Position [%]"},
      {3, 1, 0, 2, "Breite[%]"},
      {4, 1, 0, 2, "Höhe [%]"},
      {5, 2, 0, 2, "Status"},
      {8, 2, 0, 2, "Play"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 1, 2, 2, "Originalgröße"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{3, "Größe des Videobereichs bezogen auf die Originalgröße"},
      {4, "Größe des Videobereichs bezogen auf die Originalgröße"},
      {5, "Während das Video läuft, enthält die mit dieser Eigenschaft verknüpfte Variable den Wert 1"},
      {8, "Startet das Video und Play auf 0,wenn Status=0 und der Play=1 ist."},
      {10, "Video in Originalgröße zeigen"}}},
    {{45},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Füllung"},
      {5, 2, 0, 2, "Länge"},
      {6, 2, 3, 2, "Beckenfarbe"},
      {7, 2, 0, 2, "Breite"},
      {8, 2, 0, 2, "Tiefe"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 3, 2, "Verdeckungsfarbe"},
      {11, 2, 3, 2, "Füllungfarbe"},
      {12, 2, 0, 2, "Füllhelligkeit"},
      {13, 2, 0, 2, "Drehung (°)"},
      {14, 2, 0, 2, "Beckenoberlänge"}},
     {{4, "Die Höhe der Füllung des Beckens"},
      {5, "Die Länge der Beckens"},
      {6, "Die Farbe der Beckens (Innen und Außen)"},
      {7, "Die Breite der Beckens"},
      {8, "Die Tiefe des Beckens"},
      {10, "Die Verdeckungsfarbe dient zur Verdeckung des im Erdboden befindlichen Beckenteils"},
      {11, "Die Farbe der Beckenfüllung"},
      {12, "Die Helligkeit der Füllung"},
      {13, "Die Drehung des Beckens"},
      {14, "Die Höhe des oberhalb der Erdoberfläche befindlichen Teils des Beckens"}}},
    {{46},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Größe"},
      {5, 2, 0, 2, "Schriftart"},
      {6, 2, 2, 2, "auf Schild zeigen"},
      {7, 2, 0, 2, "vertikale Richtung (°)"},
      {8, 2, 0, 2, "horizontale Richtung (°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 3, 2, "Schildfarbe"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {13, 2, 0, 2, "Schilddrehung (°)"},
      {14, 2, 2, 2, "beidseitig sichtbar"}},
     {{5, "Die Schriftart (1 oder 2) wählen"},
      {10, "Die Farbe des Schildes "}}},
    {{47},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Länge"},
      {5, 2, 0, 2, "Winkel [°]"},
      {6, 2, 0, 2, "Breite"},
      {7, 2, 0, 2, "Höhe"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 3, 2, "Dachfarbe"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {14, 2, 0, 2, "Giebellänge"}},
     {{4, "Die Länge des Hauses"},
      {6, "Die Breite des Hauses"},
      {7, "Die Höhe des Hauses"},
      {10, "Die Farbe des Hausdachs"},
      {14, "Die Länge des Giebelschräge"}}},
    {{48, 58},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Länge"},
      {5, 2, 0, 2, "Winkel [°]"},
      {6, 2, 0, 2, "Breite"},
      {7, 2, 0, 2, "Höhe"},
      {8, 2, 0, 2, "Beindurch"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 3, 2, "Farbe"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {14, 2, 0, 2, "Plattehöhe"}},
     {{14, "Die Länge des Giebelschräge"}}},
    {{49, 50, 51, 52},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Größe"},
      {5, 2, 0, 2, "Winkel [°]"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 3, 2, "Farbe 2"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{4, "Die Größe des Fahrzeugs"},
      {10, "Die 2. Farbe des Fahrzeugs"}}},
    {{53},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Radius"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {}},
    {{55},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Höhe"},
      {5, 2, 0, 2, "AußenRadius"},
      {6, 2, 0, 2, "Breite"},
      {7, 2, 0, 2, "hor. Drehung (°)"},
      {8, 2, 0, 2, "Senk. Drehung (°)"},
      {9, 2, 2, 2, "Sichtbar"},
      {10, 2, 0, 2, "Füllwinkel"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"},
      {13, 2, 0, 2, "X-Drehung(°)"},
      {14, 2, 0, 2, "Radius2"}},
     {{13, "Die Drehung des Kegels um die x-Achse."}}},
    {{56},
     {{1, 2, 0, 2, "X-Position"},
      {2, 2, 0, 2, "Y-Position"},
      {3, 2, 0, 2, "Z-Position"},
      {4, 2, 0, 2, "Höhe [%]"},
      {6, 2, 0, 2, "Radius"},
      {7, 2, 0, 2, "Höhe"},
      {8, 2, 0, 2, "KronenRadius"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Randfarbe"}},
     {{6, "raadius"}}},
    {{57},
     {{1, 2, 0, 2, "X1"},
      {2, 2, 0, 2, "Y1"},
      {3, 2, 0, 2, "Z1"},
      {4, 2, 0, 2, "X2"},
      {5, 2, 0, 2, "Y2"},
      {6, 2, 0, 2, "Z2"},
      {7, 2, 0, 2, "Radius"},
      {8, 2, 0, 2, "Geschwindigkeit"},
      {9, 2, 2, 2, "Sichtbar"},
      {11, 2, 3, 2, "Farbe"},
      {12, 2, 3, 2, "Farbe 2"}},
     {{1, "Die x-Position des Anfangs wählen."},
      {2, "Die y-Position des Anfangs wählen."},
      {3, "Die z-Position des Anfangs wählen."},
      {4, "Die x-Position des Endes wählen."},
      {5, "Die y-Position des Endes wählen."},
      {6, "Die z-Position des Endes wählen."},
      {7, "Radius der Leitung wählen."},
      {8, "Die Fließgeschwindigkeit wählen."},
      {12, "Die Farbe 2 wählen."}}},
    {{60},
     {{1, 2, 0, 2, "X-Pos"},
      {2, 2, 0, 2, "Y-Pos"},
      {3, 2, 0, 2, "Kippwinkel(°)"},
      {4, 2, 0, 2, "Blickwinkel(°)"},
      {5, 2, 0, 2, "Blickrichtung (°)"},
      {6, 2, 0, 2, "Zoomfaktor"},
      {7, 2, 0, 2, "X- Projektionszentrum (%)"},
      {8, 2, 0, 2, "Z-Pos"},
      {9, 2, 0, 2, "LQ-XPos"},
      {10, 2, 0, 2, "Y- Projektionszentrum (%)"},
      {12, 2, 0, 2, "Lichtstärke(%)"},
      {13, 2, 0, 2, "LQ-YPos"},
      {14, 2, 0, 2, "LQ-ZPos"}},
     {{1, "Die X-Position der Kamera."},
      {2, "Die Y-Position der Kamera."},
      {3, "Die Kippung der Kamera."},
      {4, "Die vertikale Blickrichtung der Kamera."},
      {5, "Die horizontale Blickrichtung der Kamera."},
      {6, "Die Kameravergrößerung."},
      {7, "Die X-Position des Projektionszentrum in % der Bildschirmbreite wählen."},
      {8, "Die Z-Position der Kamera."},
      {9, "Die X-Position der Lichtquelle."},
      {10, "Die y-Position des Projektionszentrum in % der Bildschirmbreite wählen."},
      {12, "Lichtstärke"},
      {13, "Die Y-Position der Lichtquelle."},
      {14, "Die Z-Position der Lichtquelle."}}},
    };
    return layers;
}

// A null result is a normal case, not an error: kind 59, for example, is in no layer, and
// BuildVisuRowSchema then shows the base rows. The same holds for negative kinds and for those
// above 60.
const KindLayer* FindLayer(int kind) {
    for (const auto& layer : KindLayers())
        for (int k : layer.kinds)
            if (k == kind) return &layer;
    return nullptr;
}

// The hints that go with the labels of the base layer.
const char* BaseHint(std::string_view label) {
    // Found by exact match, so spelling counts: "Breite [%]" has a hint here, while "Breite[%]"
    // without the space has none and takes what its row inherits. The position labels with and
    // without [%] are separate entries because their hints name different units.
    static const std::pair<const char*, const char*> hints[] = {
        {"X-Position [%]", "Die X-Position (Mittelpunkt) des Elements in % der Bildschirmbreite wählen."},
        {"Y-Position [%]", "Die Y-Position (Mittelpunkt) des Elements in % der Bildschirmbreite wählen."},
        {"Breite [%]", "Die Breite des Elements in % der Bildschirmbreite wählen."},
        {"Höhe [%]", "Die Höhe des Elements in % der Bildschirmbreite wählen."},
        {"Richtung [°]", "Den Drehwinkel des Elements wählen."},
        {"Winkel [°]", "Den Drehwinkel des Elements wählen."},
        {"X-Position", "Die X-Position (Mittelpunkt) des Elements wählen."},
        {"Y-Position", "Die Y-Position (Mittelpunkt) des Elements wählen."},
        {"Z-Position", "Die Z-Position (Mittelpunkt) des Elements wählen."},
        {"Sichtbar", "Bestimmt, ob das Feld sichtbar ist."},
        {"Aktiv", "Bestimmt, ob Benutzer Eingaben in das Feld vornehmen kann."},
        {"Farbe", "Die Farbe des Elements ändern"},
        {"Randfarbe", "Die Randfarbe des Elements ändern"},
    };
    // The comparison is by content, as label is a string_view. The result points to a string
    // literal and so needs no copy to stay valid.
    for (const auto& [l, h] : hints)
        if (label == l) return h;
    return nullptr;
}

// Serves three steps of BuildVisuRowSchema: labels for kinds without a layer, the source of
// inherited hints, and the test whether a row still has its base label and may be renamed. Index 0
// is unused so that rows count from 1. Rows 13 and 14 are empty and therefore inherit no hint.
constexpr const char* kBaseLabels[kVisuGridRows + 1] = {
    "", "X-Position [%]", "Y-Position [%]", "Breite [%]", "Höhe [%]", "Richtung [°]",
    "X-Drehpunkt[%]", "Y-Drehpunkt[%]", "Wert", "Sichtbar", "Aktiv", "Farbe", "Randfarbe", "", ""};
// Also indexed by row from 1. These texts must equal the entries in BaseHint, otherwise a renamed
// row would lose its matching hint.
constexpr const char* kPositionLabels[4] = {"", "X-Position", "Y-Position", "Z-Position"};

// Rows 1..3 of these kinds keep the base labels in the element dialog and
// are renamed in the position form.
bool TakesPositionForm(int kind) {
    // These kinds are ruled out first, because the next line would let in any of them that is not
    // a 2D kind.
    if (kind == 60 || IsVisuDefOrRef(kind) || IsVisuInputKind(kind)) return false;
    // Kinds outside the 2D group pass; of the 2D kinds just the centred ones and kind 11 do. What
    // is then renamed differs between the two groups, see the loop in BuildVisuRowSchema.
    return !IsVisu2DKind(kind) || IsVisuCentredKind(kind) || kind == 11;
}

}  // namespace

// Runs in fixed stages: collect inherited hints, set the visible rows, rename for the position
// form, choose hints, convert. Row 3 of kind 9 shows the hint stages: its label "Durchmesser[%]"
// is not in BaseHint, so the row first gets the hint inherited for row 3, and the layer's own "Der
// Durchmesser des Kreises" then replaces it. An unknown kind is no failure; it gives the base
// rows.
TVisuRowSchema BuildVisuRowSchema(bool positionForm, int kind) {
    TVisuRowSchema s;
    const bool threeD = IsVisu3DKind(kind);
    // What a row inherits when a layer names it without a hint.
    std::array<std::string, kVisuGridRows + 1> inherited{};
    // Filled by row position, not by the layer's label, so a row that a layer names differently
    // still has a hint to fall back on.
    for (int r = 1; r <= kVisuGridRows; ++r) {
        const char* label = kBaseLabels[r];
        // For 3D kinds the third row is a depth, not a width. Without this, an unlisted label in
        // row 3 would inherit the hint about the element's width in percent.
        if (threeD && r <= 3) label = kPositionLabels[r];
        // Rows whose base label has no hint, such as "Wert" in row 8, keep an empty string here,
        // and the final hint is then empty unless the layer gives one.
        if (const char* h = BaseHint(label)) inherited[static_cast<std::size_t>(r)] = h;
    }
    const KindLayer* layer = FindLayer(kind);
    for (int r = 1; r <= kVisuGridRows; ++r) {
        auto& row = s.rows[static_cast<std::size_t>(r)];
        row.state = 0;
        // With a layer, this loop does nothing beyond hiding the row; the layer's own rows are
        // switched on afterwards.
        if (layer) continue;
        // A kind without its own layer: the base rows 1..5, 8 and 9.
        if (r <= 5 || r == 8 || r == 9) {
            // The seven fallback rows are linkable as well as visible. For kind 59 this gives rows
            // 1 to 5, 8 and 9 with state 2, and rows 6, 7 and 10 upward with state 0.
            row.state = 2;
            row.label = kBaseLabels[r];
            // Row 9 is "Sichtbar", a yes or no value, so it is set apart from the numeric rows
            // around it.
            if (r == 9) row.valueKind = TVisuValueKind::Check;
        }
    }
    if (layer) {
        // Must follow the loop above, which sets the states to 0. Rows the layer leaves out keep
        // that 0 and are cleaned up further down.
        for (const RowDef& d : layer->rows) {
            auto& row = s.rows[static_cast<std::size_t>(d.row)];
            row.state = static_cast<std::uint8_t>(d.state);
            row.valueKind = static_cast<TVisuValueKind>(d.valueKind);
            row.decimals = static_cast<std::uint8_t>(d.decimals);
            row.label = d.label;
        }
    }
    // Renaming comes before the hints are chosen, so that a row turned into "Z-Position" also gets
    // the hint about the Z position and not the one about the width.
    if (positionForm && TakesPositionForm(kind)) {
        for (int r = 1; r <= 3; ++r) {
            auto& row = s.rows[static_cast<std::size_t>(r)];
            // In a 2D kind, rows 1 and 2 keep their percent labels and row 3 alone can change:
            // "Breite [%]" becomes "Z-Position". Other kinds can have rows 1 to 3 renamed.
            if (IsVisu2DKind(kind) && r != 3) continue;
            // A row with a label of its own is left alone. Row 3 of kind 12,
            // "InnenDurchmesser[%]", differs from the base label and stays, as does a 3D row that
            // already reads "X-Position". Hidden rows are skipped too.
            if (row.state != 0 && row.label == kBaseLabels[r]) row.label = kPositionLabels[r];
        }
    }
    for (int r = 1; r <= kVisuGridRows; ++r) {
        auto& row = s.rows[static_cast<std::size_t>(r)];
        if (row.state == 0) {
            // A hidden row carries no label and, through the continue, gets no hint either, so a
            // reader of the schema finds no leftover text in it.
            row.label.clear();
            continue;
        }
        // The row's final label is asked first and its position second. Kind 21 shows the
        // difference: row 8, "Wert", finds nothing in either place and has an empty hint, while
        // row 3, "Breite [%]", finds its hint by label.
        if (const char* h = BaseHint(row.label)) row.hint = h;
        else row.hint = inherited[static_cast<std::size_t>(r)];
    }
    if (layer) {
        // The layer's hints run last among the hint sources and so win over both the label's hint
        // and the inherited one.
        for (const HintDef& h : layer->hints) {
            auto& row = s.rows[static_cast<std::size_t>(h.row)];
            // Hints for hidden rows are dropped, which keeps the rule that a row with state 0 has
            // no text.
            if (row.state != 0) row.hint = h.hint;
        }
    }
    // Conversion has to come after the comparisons above. Labels with umlauts or a degree sign,
    // such as "Höhe [%]", would otherwise be compared in converted form with the unconverted
    // tables. Row 0 is run through as well and has no text at this point.
    for (auto& row : s.rows) {
        row.label = Cp1252(row.label);
        row.hint = Cp1252(row.hint);
    }
    // Follows from row 1 alone: a layer that leaves out row 1 turns this on for its kinds, so that
    // row should be dropped from a layer with this effect in mind.
    s.clearKindLine = s.rows[1].state == 0;
    return s;
}

// Index r of the result is the state of grid row r, which is why kVisuGridRows must stay below 21.
// Index 0 stands apart from the property rows: it is 0 without link columns and 2 with them. The
// flag changes nothing in the other entries.
std::array<std::uint8_t, 21> VisuRowStates(const TVisuRowSchema& s, bool linkColumns) {
    std::array<std::uint8_t, 21> states{};
    // The fill reaches past the grid rows, so the entries after kVisuGridRows keep the value 2,
    // while those from 1 on are overwritten by the schema's states.
    states.fill(2);
    if (!linkColumns) states[0] = 0;
    for (int r = 1; r <= kVisuGridRows; ++r) states[static_cast<std::size_t>(r)] = s.Row(r).state;
    return states;
}

// Builds a full list of names for the kind and then picks one. Later assignments overwrite earlier
// ones, so the order runs from general to special. The list is independent of the schema: kind 9
// yields "Höhe[%]" for row 4 even though the dialog hides that row, so a name returned here does
// not mean that the row is visible.
std::string GetVisuPropertyName(int row, int kind) {
    if (row < 1 || row > 17) return {};
    // Rows up to 17 are accepted, but names are given for 1 to 13 alone. Rows 14 to 17 stay empty
    // and return an empty string, the same as a row outside the range.
    std::array<std::string, 18> n{};
    const char* base[] = {"", "X-Mittelpunkt[%]", "Y-Mittelpunkt[%]", "Breite[%]", "Höhe[%]",
                          "Richtung (°)", "X-Drehpunkt[%]", "Y-Drehpunkt[%]", "Wert", "Sichtbar",
                          "Aktiv", "Farbe", "Randfarbe", "X-Drehung"};
    for (int r = 1; r <= 13; ++r) n[static_cast<std::size_t>(r)] = base[r];
    // Overwrites just the rows it is given and leaves the others with the name they had. The row
    // numbers are not checked and must be below 18.
    auto put = [&](std::initializer_list<std::pair<int, const char*>> names) {
        for (const auto& [r, t] : names) n[static_cast<std::size_t>(r)] = t;
    };
    auto is = [&](std::initializer_list<int> kinds) {
        for (int k : kinds)
            if (k == kind) return true;
        return false;
    };
    // The first put gives the three centre names to this whole group, and the lines after it
    // replace or add names per kind. For kind 31 in this group, row 1 goes from "X-Mittelpunkt[%]"
    // to "X-Mittelpunkt" and ends as "X1". Kinds without a line of their own keep the base names
    // from row 4 on.
    if (IsVisu3DAny(kind)) {
        put({{1, "X-Mittelpunkt"}, {2, "Y-Mittelpunkt"}, {3, "Z-Mittelpunkt"}});
        if (is({31})) put({{1, "X1"}, {2, "Y1"}, {3, "Z1"}, {4, "X2"}, {5, "Y2"}, {6, "Z2"}, {7, "Breite1"}, {8, "Breite2"}});
        if (is({32, 54})) put({{4, "X-Länge"}, {5, "Y-Länge"}, {6, "Z-Länge"}, {7, "hor. Drehung (°)"}, {8, "Senk. Drehung (°)"}, {10, "Z-Drehpunkt (%) von Z-Länge"}});
        if (is({33})) put({{4, "X-Länge"}, {5, "Y-Länge unten"}, {6, "Z-Länge"}, {7, "hor. Drehung (°)"}, {8, "Senk. Drehung(°)"}, {10, "Y-Länge oben"}});
        if (is({35, 55})) put({{4, "Höhe"}, {5, "Radius unten"}, {6, "Radius oben"}, {7, "hor. Drehung (°)"}, {8, "Senk. Drehung (°)"}, {10, "Füllwinkel"}});
        if (is({36})) put({{4, "Höhe"}, {5, "Radius"}, {7, "hor. Drehung (°)"}, {8, "Senk. Drehung (°)"}});
        if (is({37})) put({{1, "X"}, {2, "Y"}, {3, "Z"}, {4, "Größe"}, {5, "Drehung"}, {8, "Blickrichtung"}, {11, "Farbe1"}, {12, "Farbe2"}});
        if (is({38})) put({{4, "Höhe"}, {5, "Radius"}, {7, "hor.Drehung (°)"}, {8, "Tiefe"}});
        // Kind 39 has its Z value in row 8, as kind 40 does, and not in row 3. Row 3 still carries
        // the group's "Z-Mittelpunkt" for kind 39, whereas kind 40 replaces it.
        if (is({39})) put({{8, "Z-Mittelpunkt"}});
        if (is({40})) put({{3, "Kolli-Überwachung Intern"}, {4, "Kolli-Überwachung Extern"}, {5, "Z-Drehwinkel"}, {6, "X-Drehwinkel"}, {7, "Y-Drehwinkel"}, {8, "Z-Mittelpunkt"}});
        if (is({45})) put({{4, "Höhe"}, {5, "Länge"}, {7, "Breite"}, {8, "Tiefe"}});
        if (is({46})) put({{4, "Höhe"}, {5, "Länge"}, {7, "Senk.Drehung°"}, {8, "Hor.Drehung°"}});
        if (is({53})) put({{4, "Radius"}});
        if (is({56})) put({{6, "Stammrad"}, {7, "Höhe"}, {8, "Kronrad"}, {11, "Stammfarbe"}, {12, "Kronenfarbe"}});
        if (is({57})) put({{1, "X1"}, {2, "Y1"}, {3, "Z1"}, {4, "X2"}, {5, "Y2"}, {6, "Z2"}, {7, "Radius"}, {8, "Fließgeschwindigkeit"}, {12, "Farbe 2"}});
    } else if (IsVisuInputKind(kind)) {
        // Input elements use "Position" where the base list says "Mittelpunkt"; the two lines
        // below add names for single kinds. This branch is skipped for a kind that was already
        // handled as 3D.
        put({{1, "X-Position[%]"}, {2, "Y-Position[%]"}, {3, "Breite[%]"}, {4, "Höhe[%]"}});
        if (kind == 3) put({{8, "Zu setzender Wert"}});
        if (kind == 4 || kind == 5) put({{6, "Minimum"}, {7, "Maximum"}, {8, "Wert"}});
    }
    // Stands outside the branches, so kinds 17 and 18 get these two names whichever group they
    // fall into. They replace the pivot names that the base list has in rows 6 and 7.
    if (kind == 17 || kind == 18) put({{6, "Minimum"}, {7, "Maximum"}});
    const std::string& name = n[static_cast<std::size_t>(row)];
    // Tested before the translation, so the hook is not called for a row without a name.
    if (name.empty()) return {};
    // The hook receives the text already converted to code page 1252, so its lookup has to work
    // with that form and not with the spelling in this source.
    std::string t = ApplyTranslateHook(Cp1252(name));
    // The limit applies after translation, since a translated name can be longer than the German
    // one. It counts bytes; in code page 1252 a character is one byte, so the cut does not split
    // an umlaut as long as the hook returns that encoding.
    if (t.size() > 80) t.resize(80);
    return t;
}

namespace {
// Maps a grid row to its entry number; the two orders differ. Row 9 has entry 1, row 10 has entry
// 2 and row 1 has entry 3, while row 8 happens to have entry 8. No two rows share an entry, which
// the backward search in IsVisuEntryLinkable relies on. Entry 12 belongs to no row, and the 0 at
// the front is for the unused row 0.
constexpr int kRowEntries[kVisuGridRows + 1] = {0, 3, 4, 5, 6, 7, 10, 11, 8, 1, 2, 9, 13, 14, 15};
}

int GetVisuRowEntryNumber(int row) {
    // The range test guards the array access. A result of 0 means no entry and cannot be confused
    // with a real one, because the entries start at 1.
    return row >= 1 && row <= kVisuGridRows ? kRowEntries[row] : 0;
}

// Entries lie 18 bytes apart, the first at 454. Row 9 with entry 1 gives 454, row 1 with entry 3
// gives 454 + 36 = 490, and row 14 with entry 15 gives 454 + 252 = 706. The 0 for a row outside
// the grid is a marker and must be tested before the result is used as a position.
std::size_t GetVisuRowEntry(int row) {
    const int e = GetVisuRowEntryNumber(row);
    // Without the test for 0, the unsigned arithmetic would wrap round to 454 - 18 = 436, which
    // looks like a valid position but lies before the first entry.
    return e == 0 ? 0 : 454 + 18 * static_cast<std::size_t>(e - 1);
}

// Goes from entry back to row and asks for state 2. For kind 1, entry 8 is row 8 with state 2 and
// gives true; entry 5 is row 3, "Breite [%]", with state 1 and gives false.
bool IsVisuEntryLinkable(int kind, int entry) {
    // The position form changes labels and hints but no states, so false serves for both forms.
    // The call builds the complete schema with its texts, so a caller that checks many entries of
    // one kind does better to build the schema once.
    const TVisuRowSchema s = BuildVisuRowSchema(false, kind);
    for (int r = 1; r <= kVisuGridRows; ++r)
        if (GetVisuRowEntryNumber(r) == entry) return s.Row(r).state == 2;
    // Reached for numbers that no row maps to, such as 0, 12 or anything above 15; they count as
    // not linkable.
    return false;
}

}  // namespace valdoran
