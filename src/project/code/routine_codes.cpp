/*
 * Maps a routine's category number to its German name or its displayed caption. Numbers outside
 * the name table are caught before it is indexed, so any int gives a text.
 */
#include "project/code/routine_codes.h"

#include <array>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

namespace {

// Indexed by TSysRoutineCategory, so the order must follow the enum: entry 15 is rcZaehlen. A
// dropped entry would still compile and leave a null pointer at the end.
constexpr std::array<const char*, kLastNamedCategory + 1> kCategoryNames = {
    "Sonstige",
    "IO-Prozeduren",
    "Melden,Fragen,Protokoll",
    "Profile",
    "Speicherprozesse",
    "Monitorvariable",
    "Grafikvariable",
    "Visualisierung",
    "Dateien",
    "Prozessvariable",
    "IO-Portzugriff",
    "Prozesse",
    "Bitmanipulation",
    "Min-Max",
    "Datum-Zeit",
    "Zählen",
    "Berechnen",
    "Projekt",
    "Farbkonstanten",
    "Taktabstand",
    "Taktdauer",
    "Textvariable",
    "Akteur-Steuerung",
    "Kommunikation",
    "Slavecontrol",
    "Pascal-Elemente",
    "Kinetra",
    "Variable/IO-Variable",
    "Sprachein/-ausgabe",
    "Multimedia",
    "??",
};

}  // namespace

std::string SysRoutineCategoryName(int category, std::string_view addInName) {
    if (category < 0) return Cp1252(kCategoryNames[rcUnbenannt]);
    // Category 31 is add-in library 1; its name is appended without conversion because it is
    // already Windows-1252.
    if (category > kLastNamedCategory) return "Addin " + std::string(addInName);
    return Cp1252(kCategoryNames[static_cast<std::size_t>(category)]);
}

std::string SysRoutineCategoryCaption(int category, std::string_view addInName) {
    const std::string name = SysRoutineCategoryName(category, addInName);
    return TranslationActive ? ApplyTranslateHook(name) : name;
}

}  // namespace valdoran
