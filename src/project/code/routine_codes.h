#pragma once
// The category and export kind bytes of a routine descriptor
// (TSysRoutineRec, project/code/routine_descriptor.h). Both are stored in project
// files and add-in descriptors: every number here is a file format.
//
// The category groups routines in the statement editor and the lists; the
// system variables carry the same codes. Every routine of add-in library k
// gets category 30 + k, shown as "Addin " and the library's name.

#include <cstdint>
#include <string>
#include <string_view>

namespace valdoran {

enum TSysRoutineCategory : std::uint8_t {
    rcSonstige = 0,
    rcIOProzeduren = 1,
    rcMeldenFragenProtokoll = 2,
    rcProfile = 3,
    rcSpeicherprozesse = 4,
    rcMonitorvariable = 5,
    rcGrafikvariable = 6,
    rcVisualisierung = 7,
    rcDateien = 8,
    rcProzessvariable = 9,
    rcIOPortzugriff = 10,
    rcProzesse = 11,
    rcBitmanipulation = 12,
    rcMinMax = 13,
    rcDatumZeit = 14,
    rcZaehlen = 15,
    rcBerechnen = 16,
    rcProjekt = 17,
    rcFarbkonstanten = 18,  // no built-in routine uses 18, 19, 20 or 25
    rcTaktabstand = 19,
    rcTaktdauer = 20,
    rcTextvariable = 21,
    rcAkteurSteuerung = 22,
    rcKommunikation = 23,
    rcSlavecontrol = 24,
    rcPascalElemente = 25,
    rcKinetra = 26,
    rcVariableIOVariable = 27,
    rcSpracheinAusgabe = 28,
    rcMultimedia = 29,
    rcUnbenannt = 30,  // "??"
};

// The last category with a name of its own; above it the add-in categories.
inline constexpr int kLastNamedCategory = rcUnbenannt;

// The category of the routines of add-in library slot (1..20).
constexpr int AddinCategory(int slot) {
    return kLastNamedCategory + slot;
}

// How the DOS code export treats a routine (offset 401).
enum TSysExportKind : std::uint8_t {
    xkRealCall = 0,     // exported as a real call
    xkDummy = 1,        // exported only as an empty dummy
    xkNotExported = 2,  // every add-in routine
};

// The German name of a category (Windows-1252), untranslated. Above 30:
// "Addin " + the add-in library's name (addInName, Windows-1252).
std::string SysRoutineCategoryName(int category, std::string_view addInName = {});

// The same as the lists and the statement editor show it: through the
// translation hook while a translation is active.
std::string SysRoutineCategoryCaption(int category, std::string_view addInName = {});

}  // namespace valdoran
