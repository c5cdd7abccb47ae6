/*
 * Names flow-chart objects for the status bar, the error box and the confirmation questions, and
 * sets, reads and clears the highlight marks kept in the process record. RefOf turns a hit-test
 * result into a TAblaufObjektRef, which the text and mark functions check against the process
 * before they index with it. Steps, actions and inputs count from 1, gates from 0, and for branch
 * kinds the step field holds a branch number instead. Marks are bytes inside the records
 * themselves, so SetFlowMark clears the value-1 marks before it writes new ones, and FlowMarkOf
 * reads back what it wrote.
 */
#include "editing/flow/flow_objects.h"

#include <algorithm>
#include <cstdio>

#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"
#include "project/code/source_text.h"
#include "project/model/message_shortcuts.h"

namespace valdoran {

namespace {

using K = TAblaufObjektKind;

// Pads to at least two digits without cutting longer numbers: 3 gives "03", 100 gives "100".
std::string TwoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

bool ValidStep(const Prozess& p, int s) { return s >= 1 && s <= p.UsedSteps(); }

// lastGate is an index, not a count, so lastGate 0 means one gate. The cap keeps loops inside the
// gates array even when the stored value is too large.
int GateCount(const TLogikblockRec& b) { return std::min<int>(b.lastGate, kLogikbausteine - 1) + 1; }

int InputCount(const TLogikbausteinRec& g) { return std::min<int>(g.inputCount, kMaxLBEingaenge); }

// Marks gate g and every gate and input reachable from it.
void MarkGateTree(TLogikblockRec& b, int g, int value, int depth) {
    // The range test also covers gate numbers taken from an input's source, so callers may pass
    // them unchecked. The depth limit ends the recursion when gates feed each other in a circle.
    if (g < 0 || g >= kLogikbausteine || depth > kLogikbausteine) return;
    auto& gate = b.gates[g];
    gate.mark = static_cast<std::uint8_t>(value);
    for (int i = 0; i < InputCount(gate); ++i) {
        gate.inputs[i].mark = static_cast<std::uint8_t>(value);
        // A source from kGateInputBase upward names the gate that feeds this input; a smaller one
        // is a condition number and gives a negative k. For example kGateInputBase + 2 leads on to
        // gate 2.
        const int k = gate.inputs[i].source - kGateInputBase;
        if (k >= 0 && k != g) MarkGateTree(b, k, value, depth + 1);
    }
}

void MarkLogikblock(TLogikblockRec& b, int value) {
    b.mark = static_cast<std::uint8_t>(value);
    // Starts from each used gate rather than from gate 0 alone, so that gates no input refers to
    // are marked too. Gates reached more than once just get the same value again.
    for (int g = 0; g < GateCount(b); ++g) MarkGateTree(b, g, value, 0);
}

void MarkActionBlock(TSchrittRec& s, int value) {
    s.mark = static_cast<std::uint8_t>(value);
    for (int k = 0; k < std::clamp<int>(s.actionCount, 0, kMaxAktionen); ++k)
        s.actions[k].mark = static_cast<std::uint8_t>(value);
}

// Every mark below `limit` cleared (limit 256: all).
void ClearMarksBelow(Prozess& p, int limit) {
    // With limit 2 a mark of 1 becomes 0 and a mark of 2 stays. Limit 256 lies above every byte
    // value, so nothing is kept.
    const auto kept = [limit](std::uint8_t mark) -> std::uint8_t { return mark < limit ? 0 : mark; };
    // Runs over the whole step range, not just the used steps, and over every action, gate and
    // input slot, so no mark stays behind in a slot that is currently unused.
    for (int s = 1; s <= kMaxSchritte; ++s) {
        auto& step = p.Schritt(s);
        step.mark = kept(step.mark);
        for (auto& a : step.actions) a.mark = kept(a.mark);
        auto& b = p.Logikblock(s);
        b.mark = kept(b.mark);
        for (auto& g : b.gates) {
            g.mark = kept(g.mark);
            for (auto& in : g.inputs) in.mark = kept(in.mark);
        }
    }
    for (auto& z : p.branches) {
        if (limit > 255) {
            z.colourMark = 0;
        } else {
            // colourMark packs two marks: the high nibble belongs to the branch start, the low
            // nibble to the branch end. Each is tested by itself, so 0x21 becomes 0x20: the start
            // keeps its 2 while the end loses its 1.
            if ((z.colourMark >> 4) == 1) z.colourMark = static_cast<std::uint8_t>(z.colourMark & 0x0f);
            if ((z.colourMark & 0x0f) == 1) z.colourMark = static_cast<std::uint8_t>(z.colourMark & 0xf0);
        }
    }
    if (limit > 255 || p.markerKind < limit) {
        p.markerKind = 0;
        p.markerStep = 0;
    }
}

}  // namespace

TAblaufObjektRef RefOf(const TFlowHit& hit) {
    // Clamps instead of casting, because a cast would wrap: 256 would turn into 0 and -1 into 255,
    // which name other objects.
    const auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return {hit.kind, byte(hit.step), byte(hit.index), byte(hit.input)};
}

std::string FlowEditErrorText(int code) {
    // The order must match TAblaufEditErrorKind: code n shows entry n - 1, so kFlowErrMaxSteps (1)
    // reads the first text. A new code needs its text at the same place in this table.
    static const char* const kTexts[] = {
        "Maximale Schrittzahl erreicht! Befehl nicht ausgeführt!",
        "Schritt kann nicht gelöscht werden, da sonst die Zweiglänge Null wird!",
        "Schritt kann nicht gelöscht werden, da sonst die Verzweig.-länge Null wird!",
        "Schritt kann nicht verschoben werden, da sonst die Zweiglänge Null wird!",
        "Schritt kann nicht verschoben werden, da sonst die Verzweig.-länge Null wird!",
        "Maximale Zweigzahl erreicht! Befehl nicht ausgeführt!",
        "Zweiganfang liegt hinter Zweigende! Befehl nicht ausgeführt!",
        "Zweig endet an verschiedenen Zweigen! Befehl nicht ausgeführt!",
        "Aktion kann nicht gelöscht werden! Befehl nicht ausgeführt!",
        "Maximalzahl der Aktionen erreicht! Befehl nicht ausgeführt!",
        "Kopieren einer Aktion innerhalb eines Schritts ist unmöglich!",
        "An das Ziel kann kein Eingang mehr angefügt werden",
        "Ziel:Anzahl der Logikbausteine zu groß",
        "Verschieben an dies Ziel ist unmöglich",
        "Quelle besitzt nur einen Eingang",
        "Letzter Eingang des Logikbausteins kann nicht gelöscht werden!",
        "Maximalzahl der Eingänge erreicht! Kein neuer Eingang angefügt!",
        "Maximalzahl der Eingänge überschritten! Logikbaustein nicht gelöscht!",
        "Erster Logikbaustein kann nicht gelöscht werden!",
        "Maximalzahl der Logikbausteine erreicht!",
        "Eingang ist Logikbaustein - Ändern nicht möglich!",
        "Operation nicht implementiert!",
        "Fehler in den Daten!",
        "Es existiert bereits ein Parallelzweig!",
    };
    if (code < 1 || code > int(std::size(kTexts))) return "??";
    return Cp1252(kTexts[code - 1]);
}

void ShowFlowEditError(int code) { ShowFehlerMeldung(FlowEditErrorText(code)); }

std::string GetAblaufObjektKindName(TAblaufObjektKind kind) { return FlowObjectKindName(kind); }

std::string GetStepLabel(const Prozess& p, int step) {
    // A step number outside the used steps gets the same wording as a step without a name, so the
    // caller always receives a label.
    if (ValidStep(p, step)) {
        const std::string name = p.Schritt(step).name.str();
        if (!name.empty()) return std::to_string(step) + " " + name;
    }
    return "Schritt " + std::to_string(step) + " ";
}

std::string GetStepLabelMarked(const Prozess& p, int step) {
    std::string label = GetStepLabel(p, step);
    // The test for step > 0 keeps a step number of 0 from matching an abort or end step that is 0.
    // A step that is both gets " A E".
    if (step > 0 && step == p.abortStep) label += " A";
    if (step > 0 && step == p.endStep) label += " E";
    return label;
}

std::string GetConditionText(const ProjectModel& m, int /*width*/, int nr) {
    const TBedingungTable& t = *m.bedingungen;
    // An index equal to t.count is still accepted, so count is the highest valid number here. The
    // slot limit guards the array should count be larger than the table.
    if (nr < 0 || nr > t.count || nr >= kBedingungSlots) return "Bedingungnr. falsch";
    const std::string name = t.items[nr].name.str();
    return nr <= 1 ? ApplyTranslateHook(name) : name;
}

std::string GetActionText(const ProjectModel& m, int width, int nr) {
    const TAnweisungTable& t = *m.anweisungen;
    if (nr < 0 || nr > t.count || nr > kMaxAnweisungIndex)
        return "Anweisungsnummer falsch:" + TwoDigits(nr);
    const anweisung& a = t.items[nr];
    const std::string name = a.name.str();
    if (nr == 0) return ApplyTranslateHook(name.empty() ? std::string("Keine Anweisung") : name);
    // Only a name shorter than the width gives way to the source text, which is not cut to the
    // width afterwards. An empty source text falls through to the name.
    if (a.nameFollowsText != 0 && int(name.size()) < width) {
        const std::string source = GetCodeTextStart(100, RoutineText(a.text));
        if (!source.empty()) return source;
    }
    // The width is raised to at least 0 because a negative one would turn into a huge size_t and
    // leave the name uncut.
    return ClipText(name, std::size_t(std::max(width, 0)));
}

std::string GetFlowObjectText(const Prozess& p, const TAblaufObjektRef& r) {
    std::string text = GetAblaufObjektKindName(r.kind) + ": ";
    if (r.kind == K::KeinObjekt) return text;
    // For these kinds r.step is a branch number, so they must return before the step label is
    // built: branch 3 ends in "P-Zweig03", not in the name of step 3.
    if (r.kind == K::Zweiganfang || r.kind == K::Zweigende || r.kind == K::Zweig)
        return text + "P-Zweig" + TwoDigits(r.step);
    text += GetStepLabelMarked(p, r.step);
    switch (r.kind) {
        case K::Aktion: text += "  Aktion " + std::to_string(r.index); break;
        case K::LBEingang:
            text += " LB " + std::to_string(r.index) + " Eingang " + std::to_string(r.input);
            break;
        case K::Logikbaustein: text += " LB " + std::to_string(r.index); break;
        default: break;
    }
    return text;
}

std::string GetFlowObjectElementText(const Prozess& p, const TAblaufObjektRef& r,
                                     const TFlowElementTexts& texts) {
    if (!ValidStep(p, r.step)) return {};
    std::string text;
    if (r.kind == K::Aktion && r.index >= 1 && r.index <= kMaxAktionen && texts.action) {
        // Action numbers start at 1 and the array at 0, so action 1 is actions[0]. The same holds
        // for inputs below, whereas gate numbers index directly. A callback that is not set leaves
        // the text empty.
        text = texts.action(p.Schritt(r.step).actions[r.index - 1].statementNr);
    } else if (r.kind == K::LBEingang && r.index < kLogikbausteine && r.input >= 1 &&
               r.input <= kMaxLBEingaenge && texts.condition) {
        const int source = p.Logikblock(r.step).gates[r.index].inputs[r.input - 1].source;
        text = source < kGateInputBase ? texts.condition(source)
                                       : "Logikbaustein " + std::to_string(source - kGateInputBase);
    }
    if (text.size() > 20) text.resize(20);
    return text;
}

std::string AskDeleteFlowObjectText(const Prozess& p, TAblaufObjektKind kind, int step) {
    switch (kind) {
        case K::Logikbaustein: return Cp1252("Logikbaustein löschen?");
        case K::Aktion: return Cp1252("Aktion löschen?");
        case K::LBEingang: return Cp1252("Eingang und alle daran hängenden Bausteine löschen?");
        case K::Schritt: return "Schritt " + GetStepLabel(p, step) + Cp1252(" löschen?");
        case K::Zweiganfang:
        case K::Zweigende:
        case K::Zweig: return Cp1252("Parallelzweig löschen?");
        default: return "??";
    }
}

std::string AskInsertFlowObjectText(TAblaufObjektKind kind, bool behind) {
    const std::string where = behind ? "hinter" : "vor";
    switch (kind) {
        case K::Logikbaustein: return "neuen Logikbaustein " + where + Cp1252(" dem gewählten Baustein einfügen?");
        case K::Aktion: return "neue Aktion " + where + Cp1252(" der gewählten Aktion einfügen?");
        case K::LBEingang: return "neuen Eingang " + where + Cp1252(" dem gewählten Eingang einfügen?");
        case K::Schritt: return "neuen Schritt " + where + Cp1252(" dem gewählten Schritt einfügen?");
        case K::Zweig: return Cp1252("Parallelzweig einfügen?");
        default: return "??";
    }
}

std::string FlowPlacementWord(int placement) {
    switch (placement) {
        case 0: return " hinter ";
        case 1: return " vor ";
        default: return " ersetzen ";
    }
}

std::string AskCopyFlowObjectText(const TAblaufObjektRef& source, const TAblaufObjektRef& target,
                                  int placement, bool move) {
    const std::string word = FlowPlacementWord(placement);
    const std::string end = move ? " verschieben?" : " kopieren?";
    // Source and target are kept as a pair because the German endings change with the object's
    // gender. An action with placement 0 and no move gives "markierte Aktion hinter gewählte
    // Aktion kopieren?".
    const auto phrase = [](const char* marked, const char* chosen) {
        return std::make_pair(Cp1252(marked), Cp1252(chosen));
    };
    std::pair<std::string, std::string> p;
    switch (source.kind) {
        case K::Logikbaustein: p = phrase("markierten Logikbaustein", "gewählten Logikbaustein"); break;
        case K::Aktion: p = phrase("markierte Aktion", "gewählte Aktion"); break;
        case K::LBEingang: p = phrase("markierten Eingang", "gewählten Eingang"); break;
        case K::Aktionsblock: p = phrase("markierten Aktionsblock", "gewählten Aktionsblock"); break;
        case K::Logikblock: p = phrase("markierten Logikblock", "gewählten Logikblock"); break;
        case K::Schritt:
            // Steps are asked about by number, as in "markierten Schritt 03 vor den gewählten
            // Schritt 05 verschieben?".
            return "markierten Schritt " + TwoDigits(source.step) + word + Cp1252("den gewählten Schritt ") +
                   TwoDigits(target.step) + end;
        // A branch start or end is asked about without placement word or target.
        case K::Zweiganfang: return "markierten Zweiganfang" + end;
        case K::Zweigende: return "markiertes Zweigende" + end;
        default: return {};
    }
    return p.first + word + p.second + end;
}

void SetFlowMark(Prozess& p, int value, const TAblaufObjektRef& r) {
    // Runs before the reference is checked, so even a reference that marks nothing removes the
    // value-1 marks of the previous operation. Marks of 2 survive.
    ClearMarksBelow(p, 2);
    const auto v = static_cast<std::uint8_t>(value);
    if (r.kind == K::Zweiganfang || r.kind == K::Zweigende || r.kind == K::Zweig) {
        if (r.step < 1 || r.step > p.UsedLastBranch()) return;
        auto& z = p.branches[r.step];
        // Zweig passes both tests and marks both ends, while a start or an end leaves the other
        // nibble alone. Setting the start to 1 on 0x02 gives 0x12; Zweig with 2 gives 0x22.
        if (r.kind != K::Zweigende) z.colourMark = static_cast<std::uint8_t>((z.colourMark & 0x0f) | (v << 4));
        if (r.kind != K::Zweiganfang) z.colourMark = static_cast<std::uint8_t>((z.colourMark & 0xf0) | (v & 0x0f));
        return;
    }
    if (!ValidStep(p, r.step)) return;
    auto& step = p.Schritt(r.step);
    auto& block = p.Logikblock(r.step);
    switch (r.kind) {
        case K::Logikbaustein: MarkGateTree(block, r.index, value, 0); break;
        case K::LBEingang:
            if (r.index < kLogikbausteine && r.input >= 1 && r.input <= kMaxLBEingaenge) {
                auto& in = block.gates[r.index].inputs[r.input - 1];
                in.mark = v;
                // An input fed by a gate takes that gate and everything below it along, so the
                // highlighted part is the whole subtree hanging on the input.
                const int k = in.source - kGateInputBase;
                if (k >= 0) MarkGateTree(block, k, value, 0);
            }
            break;
        case K::Aktion:
            if (r.index >= 1 && r.index <= kMaxAktionen) step.actions[r.index - 1].mark = v;
            break;
        case K::Aktionsblock: MarkActionBlock(step, value); break;
        case K::Logikblock: MarkLogikblock(block, value); break;
        case K::Schritt:
            // Both blocks get the same value because FlowMarkOf reports a step as marked only when
            // the two block marks agree.
            MarkActionBlock(step, value);
            MarkLogikblock(block, value);
            break;
        case K::Schrittlinie:
            // There is one step-line marker for the whole process, so setting it on another step
            // moves it.
            p.markerKind = v;
            p.markerStep = r.step;
            break;
        default: break;
    }
}

void ClearFlowMarks(Prozess& p) { ClearMarksBelow(p, 256); }

int FlowMarkOf(const Prozess& p, const TAblaufObjektRef& r) {
    if (r.kind == K::Zweiganfang || r.kind == K::Zweigende) {
        if (r.step < 1 || r.step > p.UsedLastBranch()) return 0;
        const int m = p.branches[r.step].colourMark;
        return r.kind == K::Zweiganfang ? m >> 4 : m & 0x0f;
    }
    if (!ValidStep(p, r.step)) return 0;
    const auto& step = p.Schritt(r.step);
    const auto& block = p.Logikblock(r.step);
    switch (r.kind) {
        case K::Logikbaustein: return r.index < kLogikbausteine ? block.gates[r.index].mark : 0;
        case K::LBEingang:
            return r.index < kLogikbausteine && r.input >= 1 && r.input <= kMaxLBEingaenge
                       ? block.gates[r.index].inputs[r.input - 1].mark
                       : 0;
        case K::Aktion: return r.index >= 1 && r.index <= kMaxAktionen ? step.actions[r.index - 1].mark : 0;
        case K::Aktionsblock: return step.mark;
        case K::Logikblock: return block.mark;
        // Compares just the two block marks; marks on single actions or gates do not make the step
        // count as marked.
        case K::Schritt: return step.mark == block.mark ? step.mark : 0;
        case K::Schrittlinie: return p.markerStep == r.step ? p.markerKind : 0;
        default: return 0;
    }
}

}  // namespace valdoran
