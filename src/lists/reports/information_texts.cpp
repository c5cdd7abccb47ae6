/*
 * Builds a project's description as one multi-line string and draws the position of a replay
 * straight to the text screen. The two functions are independent and keep no state between calls.
 */
#include "lists/reports/information_texts.h"

#include <algorithm>
#include <cmath>

#include "foundation/drawing/text_screen.h"
#include "foundation/numbers/real_text.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/time/date_text.h"
#include "lists/text/list_text.h"

namespace valdoran {

std::string GetProjektFileInfo(std::string_view path, const TProjektParamRec& settings) {
    std::string text = "Pfad: " + std::string(path);
    text += "\r\nName: " + settings.projektname.str();
    if (!settings.beschreibung.empty())
        text += "\r\nBeschreibung:\r\n" + settings.beschreibung.str();
    text += "\r\nVersion:" + PadStrLeft(8, std::to_string(settings.projektVersion));
    // A stored date of 0 counts as no date, so the line ends after its colon.
    text += "\r\nzuletzt geändert:"_cp +
            (settings.speicherDatum != 0 ? DateToStr(TPackedDate(settings.speicherDatum))
                                         : std::string());
    return text;
}

void ShowReplayInfo(const TReplayInfo& info) {
    static constexpr int kLabel = 2;
    static constexpr int kValue = 15;
    // A label longer than the value column moves its value behind it.
    const auto row = [](int r, std::string_view label, const std::string& value) {
        WriteTextAt(kLabel, r, label);
        const ElementDataScope data;
        // "Abstand vor(Min):" has 17 characters, so its value starts at 2 + 17 + 1 = 20;
        // "Zeitpunkt:" would give 13 and stays at 15.
        WriteTextAtRaw(std::max(kValue, kLabel + int(label.size()) + 1), r, value);
    };
    row(1, "Zeitpunkt:",
        LinZeitToDateStr(info.position) + " " + LinZeitToTimeStr(info.position));
    row(2, "ZustandsNr:", std::to_string(info.stateNumber));
    row(3, "Zeitraffer:", RealToStrFixedTrim(info.timeLapse, 10, 2, true));
    WriteTextAt(kLabel, 4, "Richtung:");
    WriteTextAt(kValue, 4, info.direction > 0   ? "Vorwärts"_cp
                           : info.direction < 0 ? "Rückwärts"_cp
                                                : std::string("Stop"));
    // A stopped replay leaves here, so rows 5 and 6 are not written.
    if (info.direction == 0) return;
    row(5, "Abstand vor(Min):", std::to_string((info.position - info.start) / 60));
    row(6, "Abstand nach(Min):", std::to_string((info.end - info.position) / 60));
}

}  // namespace valdoran
