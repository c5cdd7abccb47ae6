/*
 * Supplies the German window titles: a fixed table gives each child number its base text, and the
 * program's role and the translation hook shape the caption built on it.
 */
#include "ui/mainwindow/windows/child_kinds.h"

#include <array>

#include "foundation/text/short_string.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

std::string ChildBaseCaption(int n) {
    static const std::array<const char*, kChildWindowCount + 1> kCaptions = {
        "",
        "Variable",
        "IO-Variable",
        "Prozeduren",
        "Funktionen",
        "Anweisungen",
        "Bedingungen",
        "Systemelemente",
        "Systemprozeduren",
        "Systemfunktionen",
        "??",
        "Ablaufplan",
        "Bedienfeld",
        "Tabelle",
        "Monitor",
        "Grafik",
        "Prozessvariable",
        "Codegrafik",
        "Textvariable",
    };
    // Entry 0 of the table is an empty placeholder, so n serves as the index directly; 0 and 19
    // both end here.
    if (n < 1 || n > kChildWindowCount) return {};
    return kCaptions[std::size_t(n)];
}

std::string MakeChildCaption(int n, std::uint8_t programKind) {
    std::string caption = ChildBaseCaption(n);
    if (programKind == kProgramMaster) caption += "(M)";
    if (programKind == kProgramSlave) caption += "(S)";
    // The suffix goes on before translating, so the hook receives "Variable(M)", not "Variable".
    return TranslationActive ? ApplyTranslateHook(caption) : caption;
}

std::string GraphWindowCaption(int n) {
    return ClipText("Grafikfenster " + std::to_string(n), 40);
}

}  // namespace valdoran
