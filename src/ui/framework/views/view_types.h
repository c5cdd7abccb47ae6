#pragma once
// What a window shows: its view type, and the predicates over view types
// that the painter, the view commands and the input handlers share.

#include <cstdint>

namespace valdoran {

// The 16-bit view-type code of a window; 0 is no view.
using TViewKind = std::uint16_t;

inline constexpr TViewKind kViewNone = 0;
inline constexpr TViewKind kViewProzesse = 1;
inline constexpr TViewKind kViewProgstart = 2;
inline constexpr TViewKind kViewTitle = 3;
inline constexpr TViewKind kViewAblaufplan = 4;
inline constexpr TViewKind kViewAnweisungen = 5;
inline constexpr TViewKind kViewBedingungen = 6;
inline constexpr TViewKind kViewSysVars = 12;
inline constexpr TViewKind kViewVariablen = 13;
inline constexpr TViewKind kViewIOVariablen = 14;
inline constexpr TViewKind kViewStandardLayout = 15;
inline constexpr TViewKind kViewTextVariablen = 15;
inline constexpr TViewKind kViewProzeduren = 16;
inline constexpr TViewKind kViewFunktionen = 17;
inline constexpr TViewKind kViewTreiber = 20;
inline constexpr TViewKind kViewIOKarten = 21;
inline constexpr TViewKind kViewIOKarteInfo = 22;
inline constexpr TViewKind kViewIOKarteDaten = 23;
inline constexpr TViewKind kViewIOEingaenge = 24;
inline constexpr TViewKind kViewTest = 25;
inline constexpr TViewKind kViewRun = 29;
inline constexpr TViewKind kViewComVarInfo = 108;
inline constexpr TViewKind kViewVisuDisplay = 32;
inline constexpr TViewKind kViewKalibrieren = 33;
inline constexpr TViewKind kViewVersionen = 40;
inline constexpr TViewKind kViewFehlerliste = 45;
inline constexpr TViewKind kViewProzessVariablen = 62;
inline constexpr TViewKind kViewMax = 66;
inline constexpr TViewKind kViewAnweisungsPool = 70;
inline constexpr TViewKind kViewPascalElemente = 71;
inline constexpr TViewKind kViewRecordSizes = 103;
inline constexpr TViewKind kViewHeapInfo = 106;
inline constexpr TViewKind kViewAutoplayList = 107;
inline constexpr TViewKind kViewRoInfo = 112;
inline constexpr TViewKind kViewCodeText = 523;
inline constexpr TViewKind kViewProtokoll = 524;
inline constexpr TViewKind kViewOpenGLDisplay = 528;
inline constexpr TViewKind kViewDisplay3D = 530;

// The visualisation object lists: 31 and 48..50.
constexpr bool IsObjectListView(TViewKind code) {
    return code == 31 || (code >= 48 && code <= 50);
}
// The visualisation displays: 32, 528 and 530.
constexpr bool IsVisuDisplayView(TViewKind code) {
    return code == kViewVisuDisplay || code == kViewOpenGLDisplay || code == kViewDisplay3D;
}
constexpr bool IsVisuView(TViewKind code) {
    return IsObjectListView(code) || IsVisuDisplayView(code);
}
// The menus of the three visualisation displays.
constexpr bool IsVisuDisplayMenu(std::uint16_t menuNumber) {
    return menuNumber == 124 || menuNumber == 135 || menuNumber == 197;
}

}  // namespace valdoran
