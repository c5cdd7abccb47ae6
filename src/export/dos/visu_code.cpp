/*
 * Turns the elements of the visualisation and the control panel into Pascal: text functions, input
 * procedures, output calls and the dispatchers the target runs. Both data sets take the same path,
 * from texts through inputs to outputs, and differ in their name prefixes and in the ZeigBedfeld
 * procedures of the panel. An element is known throughout by its position in the list counted from
 * 1; text functions, procedure names and painter calls rely on that number, so filtering must not
 * renumber. Pieces are written in the order Pascal needs, callee before caller. Missing fonts and
 * bitmaps end up in the notes of the generation and do not stop it.
 */
#include "export/dos/visu_code.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/language/model_element_directory.h"
#include "engine/language/tokens.h"
#include "export/dos/monitor_code.h"
#include "foundation/files/files.h"
#include "foundation/files/paths.h"
#include "foundation/messages/messages.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/strings.h"
#include "foundation/text/record_text.h"
#include "project/model/message_shortcuts.h"
#include "project/names/element_kinds.h"
#include "project/names/operand_texts.h"
#include "project/names/project_text_helpers.h"
#include "project/names/project_translation.h"
#include "project/visu/visu_element_helpers.h"

namespace valdoran {

namespace {

constexpr int kClassTextVar = 63;
constexpr int kKindBitmap = 22;
constexpr int kKindButton = 3;
constexpr int kKindTextOutput = 7;
constexpr int kKindTextInput = 23;
constexpr int kKindSelection = 41;
constexpr std::size_t kFileNameAt = 73;  // String[80]: the picture file of a bitmap element
constexpr std::size_t kDosFontNumbersAt = 2954;  // byte per entry i at 2954 + i
constexpr std::size_t kDosFontDescsAt = 2965;    // 47-byte descriptions

// Property k as the text of the painters' argument lists counts them (from 1).
const TVisuPropRec& Prop(const visibobjekt& e, int k) {
    // k has to be 1 or more: 0 would wrap around to a huge index.
    return e.props[static_cast<std::size_t>(k - 1)];
}

// A linked property takes its value from a variable at run time; otherwise its stored value is
// written into the source as a constant.
bool Linked(const TVisuPropRec& p) {
    return p.linkActive > 0;
}

std::string Num(long v) {
    return std::to_string(v);
}

// A view onto the element itself, without a copy, so it must not outlive the element.
ConstVisuRecordSpan Bytes(const visibobjekt& e) {
    return ConstVisuRecordSpan(reinterpret_cast<const std::uint8_t*>(&e), sizeof(visibobjekt));
}

// A number as the painters take it: the project's number format, in
// Pascal's form (a decimal point, no blanks).
std::string RealText(const ProjectModel& m, Extended v) {
    std::string s = FormatRealValue(m.param, v);
    std::string out;
    for (char c : s) {
        if (c == ' ') continue;
        out += c == ',' ? '.' : c;
    }
    // This test comes first because front() and back() below need a text that is not empty. After
    // it ".5" becomes "0.5" and "3." becomes "3.0", as Pascal wants digits on both sides of the
    // point.
    if (out.empty() || out == "-" || out == ".") return "0";
    if (out.front() == '.') out.insert(0, "0");
    if (out.back() == '.') out += "0";
    return out;
}

// The Pascal expression of a linked variable's value.
std::string LinkedName(const ProjectModel& m, int operandClass, int number) {
    // Unlike VariableValueText this also names text variables, and an unknown class gives
    // "realdummy", the same name the painter call uses for an element without a linked value.
    const ModelElementDirectory dir(m);
    switch (operandClass) {
        case kRefSysVar: return "sysvar(" + Num(number) + ")";
        case kRefUserVar: return dir.UserVarName(number);
        case kRefIOVar: return dir.IOVarName(number);
        case kClassTextVar: return dir.TextVarName(number);
        default: return "realdummy";
    }
}

// Input may go to user variables that are not constants and to IO variables. The number is checked
// before the table is read; system and text variables fall through to false.
bool IsAssignable(const ProjectModel& m, const TVisuPropRec& p) {
    if (p.linkClass == kRefUserVar)
        return p.linkNumber >= 1 && p.linkNumber <= m.variablen.Count() &&
               m.variablen[p.linkNumber].istKonstante == 0;
    return p.linkClass == kRefIOVar && p.linkNumber >= 1 && p.linkNumber <= m.iovars.Count();
}

bool IsConstant(const ProjectModel& m, const TVisuPropRec& p) {
    return p.linkClass == kRefUserVar && p.linkNumber >= 1 && p.linkNumber <= m.variablen.Count() &&
           m.variablen[p.linkNumber].istKonstante != 0;
}

std::string RealExpression(const ProjectModel& m, const TVisuPropRec& p) {
    if (Linked(p)) return LinkedName(m, p.linkClass, p.linkNumber);
    return RealText(m, p.value.ToExtended());
}

// Whatever is known at export is rounded here: an unlinked 2.6 is written as "3", and a constant
// with the value 4 as "4". Text variables are named as they are, since realtolongint converts a
// number; other links are wrapped in it.
std::string IntegerExpression(const ProjectModel& m, const TVisuPropRec& p) {
    if (!Linked(p)) return Num(std::lround(p.value.ToExtended()));
    if (IsConstant(m, p)) return Num(std::lround(m.variablen[p.linkNumber].wert.ToExtended()));
    if (p.linkClass == kClassTextVar) return LinkedName(m, p.linkClass, p.linkNumber);
    return "realtolongint(" + LinkedName(m, p.linkClass, p.linkNumber) + ")";
}

// Two pairs of codes share an operator: 0 and 6 give ">", 1 and 4 give "=". An unknown code gives
// "?", which is not a Pascal operator.
std::string CompareOperator(int code) {
    switch (code) {
        case 0:
        case 6: return ">";
        case 1:
        case 4: return "=";
        case 2: return "<";
        case 3: return "<=";
        case 5: return ">=";
        case 7: return "<>";
        default: return "?";
    }
}

// Unlinked elements match whatever their fixed values are, since their condition is "true" anyway.
// Linked ones are compared by code and not by operator, so codes 0 and 6 count as different and
// merely end up in separate blocks.
bool SameCondition(const visibobjekt& a, const visibobjekt& b) {
    const TVisuPropRec& p = Prop(a, 1);
    const TVisuPropRec& q = Prop(b, 1);
    if (Linked(p) != Linked(q)) return false;
    if (!Linked(p)) return true;
    return p.linkClass == q.linkClass && p.linkNumber == q.linkNumber &&
           p.compareCode == q.compareCode && p.compareValue == q.compareValue;
}

// Kinds outside this list get no font lookup and pass "fontnr0" to the painter.
bool HasFont(int kind) {
    return (kind >= 1 && kind <= 5) || kind == 7 || kind == 8 || kind == 17 || kind == 18 ||
           kind == 21 || kind == 23 || kind == 41 || kind == 42 || kind == 43;
}

// ElementTexts and TextReference both ask this, so a kind without a text has no entry in the text
// function and passes '' in the call.
bool IsTextless(int kind) {
    return (kind >= 9 && kind <= 14) || kind == 19 || kind == 20 || kind == 30;
}

bool IsNumberedKind(int kind) {
    return kind == 1 || kind == 23 || kind == 41;
}

// Braces would end a comment early.
std::string CommentSafe(std::string s) {
    for (char& c : s) {
        if (c == '{') c = '(';
        if (c == '}') c = ')';
    }
    return s;
}

// Pascal doubles an apostrophe inside a string: it's becomes 'it''s'.
std::string Quoted(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

std::string BitmapFileName(const visibobjekt& e) {
    return ShortStrAt(e, kFileNameAt, 80);
}

// The name is used twice, as the element's text in the text function and as the file
// WriteDosBitmaps creates, so both have to come from here. Without a picture file it stays empty,
// which keeps a bare ".DBM" out of the source.
std::string DbmName(const visibobjekt& e) {
    const std::string file = BitmapFileName(e);
    if (file.empty()) return "";
    return GetFileNameBare(file) + ".DBM";
}

// The target font number of the element's font: the last entry of the
// project's DOS font assignment that holds it; 1 when none does.
int DosFontNumber(TDosGeneration& g, const visibobjekt& e, TFontDesc& font) {
    const ProjectModel& m = g.model;
    font = GetVisuObjectFont(m, Bytes(e));
    const auto* param = reinterpret_cast<const std::uint8_t*>(&m.param);
    // The clamp keeps the loop within list[10].
    const int count = std::clamp<int>(m.param.codeExportFeld, 0, 10);
    TFontDesc list[10];
    for (int i = 0; i < count; ++i)
        std::memcpy(&list[i], param + kDosFontDescsAt + 47 * static_cast<std::size_t>(i), sizeof(TFontDesc));
    const int at = FindFontDesc(font, list, count);
    // Positions count from 1, and 0 means not found. The note is added once per generation,
    // however many elements lack a font; font is filled in either case, because the caller prints
    // it in a comment.
    if (at == 0) {
        if (!g.fontNotFoundShown) g.notes.push_back("Font not found");
        g.fontNotFoundShown = true;
        return 1;
    }
    // With at from 1 to 10 this reads bytes 2955 to 2964, right up to the descriptions that begin
    // at 2965.
    return param[kDosFontNumbersAt + static_cast<std::size_t>(at)];
}

// The displayed elements' running numbers among the numbered kinds.
std::vector<int> RunningNumbers(std::span<const visibobjekt> elements) {
    // Elements left out keep the number 0. Displayed elements of the kinds 1, 7 and 23 get 1, 0
    // and 2.
    std::vector<int> numbers(elements.size(), 0);
    int next = 0;
    for (std::size_t k = 0; k < elements.size(); ++k)
        if (IsExportedElementDisplayed(elements[k]) && IsNumberedKind(elements[k].kind))
            numbers[k] = ++next;
    return numbers;
}

// index is the position in the element list from 1, the same number TextReference passes to the
// text function as nr.
struct TElementText {
    int index;
    std::string text;
};

// The texts of the displayed elements in one language (0: the project's
// own, translated into the project language).
std::vector<TElementText> ElementTexts(const TDosGeneration& g, std::span<const visibobjekt> elements,
                                       int language) {
    std::vector<TElementText> texts;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const visibobjekt& e = elements[k];
        if (!IsExportedElementDisplayed(e)) continue;
        std::string text;
        // A bitmap carries its DOS file name as text, which must not be translated. A button keeps
        // its own name in each language too; the remaining input and output kinds that have a text
        // go through the translation.
        if (e.kind == kKindBitmap) {
            text = DbmName(e);
        } else if (IsVisuInOutKind(e.kind)) {
            if (e.kind == kKindButton)
                text = e.name.str();
            else if (!IsTextless(e.kind))
                text = language == 0 || !g.translate ? TranslateProjektText(e.name.str())
                                                     : g.translate(language, e.name.str());
        }
        if (!text.empty()) texts.push_back({static_cast<int>(k + 1), text});
    }
    return texts;
}

void WriteTextFunction(TSourceFile& f, const std::string& name, const std::vector<TElementText>& texts) {
    f.Raw("Function " + name + "(nr:word):string;");
    f.Code("begin");
    // The result is set before the case, so a number without a branch returns an empty text. That
    // is why empty and blank entries can be left out below.
    f.Raw(name + ":='';");
    std::vector<const TElementText*> shown;
    for (const TElementText& t : texts)
        if (!t.text.empty() && t.text != " ") shown.push_back(&t);
    // An empty case is no Pascal.
    if (!shown.empty()) {
        f.Code("case nr of");
        for (const TElementText* t : shown) f.Raw(Num(t->index) + ":" + name + ":=" + Quoted(t->text) + ";");
        f.Code("end;");
    }
    f.Code("end;");
    f.Empty();
}

// The text functions of a data set under the base name.
void WriteTextFunctions(TDosGeneration& g, TSourceFile& f, std::span<const visibobjekt> elements,
                        std::string_view base) {
    const std::string b(base);
    // With one language the function bears the base name itself. With several, the base name
    // belongs to a dispatcher over numbered functions, so the callers' code is the same in both
    // cases.
    if (g.param.mehrereSprachen == 0) {
        WriteTextFunction(f, b, ElementTexts(g, elements, 0));
        return;
    }
    std::vector<int> written;
    for (int n = 0; n <= 5; ++n) {
        if (n > 0) {
            ShowStatusText("Visu Exporting Language " + Num(n));
            // Function 0 is written before this can happen, so the dispatcher below has its
            // fallback even without dictionaries.
            if (!g.translate) continue;  // no dictionaries: only the project's texts
        }
        WriteTextFunction(f, b + Num(n), ElementTexts(g, elements, n));
        written.push_back(n);
    }
    f.Raw("Function " + b + "(nr:word):string;");
    f.Code("begin");
    // The project's own text is assigned first and then replaced by the branch of the chosen
    // language. A language without a branch therefore shows the project text.
    f.Raw(b + ":=" + b + "0(nr);");
    f.Code("case language of");
    for (int n : written) f.Raw(Num(n) + ":" + b + ":=" + b + Num(n) + "(nr);");
    f.Code("end;");
    f.Code("end;");
    f.Empty();
}

std::string TextReference(const visibobjekt& e, int index, std::string_view base) {
    if (IsTextless(e.kind)) return "''";
    return std::string(base) + "(" + Num(index) + ")";
}

// The value type code of a linked variable.
int ValueTypeCode(const ProjectModel& m, const TVisuPropRec& p) {
    // The code is the variable's displayKind. Text variables and numbers outside their table give
    // 0, the same code an element without a linked value passes.
    switch (p.linkClass) {
        case kRefSysVar:
            return p.linkNumber >= 1 && p.linkNumber <= m.sysvars.Count() ? m.sysvars[p.linkNumber].displayKind : 0;
        case kRefUserVar:
            return p.linkNumber >= 1 && p.linkNumber <= m.variablen.Count() ? m.variablen[p.linkNumber].displayKind
                                                                          : 0;
        case kRefIOVar:
            return p.linkNumber >= 1 && p.linkNumber <= m.iovars.Count() ? m.iovars[p.linkNumber].displayKind : 0;
        default: return 0;
    }
}

std::vector<int> ControlElements(std::span<const visibobjekt> elements) {
    // One list drives both the input procedures and the dispatcher that calls them, so no call can
    // name a procedure that was not written.
    std::vector<int> list;
    for (std::size_t k = 0; k < elements.size(); ++k)
        if (IsExportedElementDisplayed(elements[k]) && IsVisuControlKind(elements[k].kind))
            list.push_back(static_cast<int>(k + 1));
    return list;
}

// The procedure is written even when its body stays empty, because the dispatcher calls it by
// number regardless. An InputVOFeld call appears only if property 8 is linked to a variable that
// can be assigned.
void WriteInputProcedure(TDosGeneration& g, TSourceFile& f, const visibobjekt& e, int index,
                         std::string_view prefix, std::string_view base) {
    const ProjectModel& m = g.model;
    f.Code("Procedure " + std::string(prefix) + Num(index) + ";");
    f.Code("begin");
    const TVisuPropRec& value = Prop(e, 8);
    if (Linked(value)) {
        f.Code("{" + CommentSafe(GetVisuKindName(e.kind) + ": " + e.name.str() + "<-" +
                                 GetOperandText(m, value.linkClass, value.linkNumber)) +
               "}");
        const TVisuPropRec& visible = Prop(e, 1);
        if (Linked(visible))
            f.Code("{Sichtbar:" + CommentSafe(GetOperandText(m, visible.linkClass, visible.linkNumber)) + "}");
        if (!IsAssignable(m, value)) {
            f.Code("{nicht eingebbar}");
        } else {
            const TVisuPropRec& active = Prop(e, 2);
            // This line ends in "then" and the InputVOFeld call is its statement, so no other
            // statement may be written between the two. Visibility is not tested here but handed
            // to the call as its first argument.
            if (Linked(active)) f.Code("if " + LinkedName(m, active.linkClass, active.linkNumber) + ">0 then ");
            f.Long("InputVOFeld(" + VisuVisibilityCondition(m, e) + "," + RealText(m, value.value.ToExtended()) +
                   "," + Num(index) + "," + Num(e.kind) + "," + std::string(base) + "(" + Num(index) + ")" + "," +
                   LinkedName(m, value.linkClass, value.linkNumber) + ");");
        }
    }
    f.Code("end;");
    f.Empty();
}

// The element outputs of the displayed non-control elements, those of one
// visibility condition in one block.
void WriteGroupedOutputs(TDosGeneration& g, TSourceFile& f, std::span<const visibobjekt> elements,
                         const std::vector<int>& running, std::string_view base) {
    // Marking hidden and control elements as written at the start keeps them out of both loops.
    // Grouping pulls later elements forward: with conditions X, Y, X the order becomes first,
    // third, second. Position and running number still come from the full list and do not shift.
    std::vector<bool> written(elements.size(), false);
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const visibobjekt& e = elements[k];
        if (!IsExportedElementDisplayed(e) || IsVisuControlKind(e.kind)) written[k] = true;
    }
    for (std::size_t k = 0; k < elements.size(); ++k) {
        if (written[k]) continue;
        const visibobjekt& e = elements[k];
        std::vector<std::size_t> same;
        for (std::size_t j = k + 1; j < elements.size(); ++j)
            if (!written[j] && SameCondition(e, elements[j])) same.push_back(j);
        const bool linked = Linked(Prop(e, 1));
        const std::string condition = VisuVisibilityCondition(g.model, e);
        written[k] = true;
        if (same.empty()) {
            // Works without begin and end because WriteVisuElementOutput writes comments and
            // exactly one statement. If it ever writes a second one, that statement would run
            // whatever the condition says.
            if (linked) f.Code("if " + condition + " then ");
            WriteVisuElementOutput(g, f, elements, static_cast<int>(k + 1), running[k], base);
            continue;
        }
        if (linked)
            f.Code("if " + condition + " then ");
        else
            f.Empty();
        f.Begin();
        WriteVisuElementOutput(g, f, elements, static_cast<int>(k + 1), running[k], base);
        for (std::size_t j : same) {
            written[j] = true;
            WriteVisuElementOutput(g, f, elements, static_cast<int>(j + 1), running[j], base);
        }
        f.End();
    }
}

// The generated procedure redraws if a watched variable changed or VisuDatchanged was raised, and
// clears that flag before drawing. It calls visuchanged, which therefore has to be declared ahead
// of it. Control elements count as displayed here, so a data set with nothing else still gets the
// clearing and updating of the display, with no painter calls between.
void WriteOutputDispatcher(TDosGeneration& g, TSourceFile& f, std::span<const visibobjekt> elements,
                           std::string_view name, std::string_view base) {
    f.Code("Procedure " + std::string(name) + "(m:word);far;");
    f.Code("var cha:byte;");
    f.Code("begin");
    const bool any = std::any_of(elements.begin(), elements.end(), IsExportedElementDisplayed);
    if (any) {
        f.Code("visuchanged(cha);");
        f.Code("if (cha>0) or (VisuDatchanged>0) then");
        f.Begin();
        f.Code("VisuDatchanged:=0;");
        f.Code("cleardisplay;");
        WriteGroupedOutputs(g, f, elements, RunningNumbers(elements), base);
        f.Code("aktudisplay;");
        f.End();
    }
    f.Code("end;");
    f.Empty();
}

void WriteDosBitmaps(TDosGeneration& g, std::span<const visibobjekt> elements, std::string_view exportFolder) {
    for (const visibobjekt& e : elements) {
        if (!IsExportedElementDisplayed(e) || e.kind != kKindBitmap) continue;
        const std::string source = BitmapFileName(e);
        if (source.empty()) continue;
        const std::string name = DbmName(e);
        const std::string target = AddBackslash(std::string(exportFolder)) + name;
        // An existing bitmap in the export folder is kept, without a question. The check looks
        // there even when new files go to the staging folder, since that is where the finished
        // bitmap is expected.
        if (FileExists(target)) continue;
        if (!AskFrage("DosBitmap erzeugen:" + source + "\r" + target)) continue;
        const std::string folder = g.bitmapFolder.empty() ? std::string(exportFolder) : g.bitmapFolder;
        const std::string written = AddBackslash(folder) + name;
        // Without a converter the export goes on, and the note names the final target and not the
        // staging path.
        if (!g.writeDbm) {
            g.notes.push_back("DosBitmap nicht erzeugt, der Bitmap-Wandler fehlt: " + target);
            continue;
        }
        if (!g.writeDbm(source, written)) g.notes.push_back("DosBitmap nicht erzeugt: " + target);
    }
}

}  // namespace

// A linked visibility counts as displayed whatever its current value, because the target decides
// it at run time. With a fixed value the choice is made here: 0 or less drops the element from the
// program. Kind 255 is left out in any case.
bool IsExportedElementDisplayed(const visibobjekt& e) {
    if (e.kind == 255) return false;
    const TVisuPropRec& visible = Prop(e, 1);
    return visible.value.ToExtended() > 0 || Linked(visible);
}

// A link to system variable 4 with compare code 5 and compare value 1 gives "sysvar(4)>=1".
// Without a link the text is "true", which also serves as an argument in the input calls.
std::string VisuVisibilityCondition(const ProjectModel& m, const visibobjekt& e) {
    const TVisuPropRec& p = Prop(e, 1);
    if (!Linked(p)) return "true";
    return LinkedName(m, p.linkClass, p.linkNumber) + CompareOperator(p.compareCode) + Num(p.compareValue);
}

// index counts from 1 and is not checked. The lines before the call are Pascal comments, so the
// whole output is one statement, which WriteGroupedOutputs relies on when it puts an "if" in
// front.
void WriteVisuElementOutput(TDosGeneration& g, TSourceFile& f, std::span<const visibobjekt> elements,
                            int index, int runningNr, std::string_view base) {
    const ProjectModel& m = g.model;
    const visibobjekt& e = elements[static_cast<std::size_t>(index - 1)];
    const int kind = e.kind;
    f.Code("{" + CommentSafe(GetVisuKindName(kind) + ": " + e.name.str()) + "}");
    const TVisuPropRec& value = Prop(e, 8);
    if (Linked(value))
        f.Code("{Wert<-" + CommentSafe(GetOperandText(m, value.linkClass, value.linkNumber)) + "}");
    if (Linked(Prop(e, 1))) f.Code("{Sichtbar:" + CommentSafe(VisuVisibilityCondition(m, e)) + "}");

    // Kind 9 takes its fourth geometry value from property 9; its property 7 goes into the
    // argument a further down.
    const int fourth = kind == 9 ? 9 : 6;
    const std::string geometry = RealExpression(m, Prop(e, 3)) + "," + RealExpression(m, Prop(e, 4)) + "," +
                                 RealExpression(m, Prop(e, 5)) + "," + RealExpression(m, Prop(e, fourth));
    int fontNr = 0;
    if (HasFont(kind)) {
        TFontDesc font;
        fontNr = DosFontNumber(g, e, font);
        f.Code("{Font:" + CommentSafe(font.name.str()) + " " + Num(font.size) + " Fontnr:" + Num(fontNr) + "}");
    }

    // These defaults stand for the kinds the switch does not name. Each case changes just the
    // arguments its kind needs, so the call below keeps one fixed layout.
    std::string a = RealText(m, 0);
    std::string b = "0";
    std::string c = "0";
    int artArg = kind;
    switch (kind) {
        case kKindTextOutput: c = IntegerExpression(m, Prop(e, 8)); break;
        case kKindTextInput: c = IntegerExpression(m, Prop(e, 7)); break;
        case 9: a = RealExpression(m, Prop(e, 7)); break;
        // Properties 5 and 6 are passed twice for this kind: rounded to integers here and as real
        // values within the geometry.
        case 13:
            a = RealExpression(m, Prop(e, 2));
            b = IntegerExpression(m, Prop(e, 5));
            c = IntegerExpression(m, Prop(e, 6));
            break;
        case kKindSelection: {
            a = RealExpression(m, Prop(e, 6));
            const Extended direction = Prop(e, 7).value.ToExtended();
            // A direction above 1 takes b from property 15 as a real and replaces the kind in the
            // call: 2 gives 70, anything else above 1 gives 71. Up to 1, b is the integer of
            // property 10 and the kind stays 41.
            if (direction > 1) {
                b = RealExpression(m, Prop(e, 15));
                artArg = direction == 2 ? 70 : 71;
            } else {
                b = IntegerExpression(m, Prop(e, 10));
            }
            c = IntegerExpression(m, Prop(e, 11));
            break;
        }
        default: break;
    }
    const bool textKind = kind == kKindTextOutput || kind == kKindTextInput;
    // The first argument is a fixed "true" because the output dispatcher already wraps the call in
    // the visibility test. The value's type code and its name come from the same link, or are 0
    // and "realdummy" together.
    const std::string call =
        std::string(textKind ? "ZeigVoTextFeld" : "ZeigVoFeld") + "(" + "true" + "," + a + "," + b + "," + c + "," +
        Num(index) + "," + "fontnr" + Num(fontNr) + "," + "0" + "," + Num(runningNr) + "," + Num(artArg) + "," +
        geometry + "," + Num(Linked(value) ? ValueTypeCode(m, value) : 0) + "," + TextReference(e, index, base) +
        "," + (Linked(value) ? LinkedName(m, value.linkClass, value.linkNumber) : std::string("realdummy")) + ");";
    f.Long(call);
}

// The order is binding: input procedures call the text function and the dispatcher calls the input
// procedures, and Pascal needs each declared before its caller.
int WriteVisuInputCode(bool farFlag, TDosGeneration& g, TSourceFile& f) {
    const std::span<const visibobjekt> elements = g.visuElements;
    WriteTextFunctions(g, f, elements, kVisuTextBase);
    const std::vector<int> controls = ControlElements(elements);
    for (int index : controls)
        WriteInputProcedure(g, f, elements[static_cast<std::size_t>(index - 1)], index, "VisuInput", kVisuTextBase);
    return WriteAllVisuInput(farFlag, f, controls);
}

// elements is a view into g.visuElements, so that list must not grow or shrink while the code is
// written. The bitmaps come last and add nothing to the source.
void WriteVisuCode(bool farFlag, TDosGeneration& g, TSourceFile& f, std::string_view exportFolder) {
    const std::span<const visibobjekt> elements = g.visuElements;
    g.visuInputCount = WriteVisuInputCode(farFlag, g, f);
    WriteOutputDispatcher(g, f, elements, "VisuOutput", kVisuTextBase);
    WriteDosBitmaps(g, elements, exportFolder);
}

// Takes the same steps as WriteVisuInputCode and WriteVisuCode, with one more piece: a ZeigBedfeld
// procedure per displayed element, controls included. BedfeldOutput does not call these but writes
// the painter calls of the non-control elements again, grouped by visibility.
void WriteBedfeldCode(bool farFlag, TDosGeneration& g, TSourceFile& f, std::string_view exportFolder) {
    const std::span<const visibobjekt> elements = g.bedfeldElements;
    WriteTextFunctions(g, f, elements, kBedfeldTextBase);
    const std::vector<int> controls = ControlElements(elements);
    for (int index : controls)
        WriteInputProcedure(g, f, elements[static_cast<std::size_t>(index - 1)], index, "BedfeldInput",
                            kBedfeldTextBase);
    const std::vector<int> running = RunningNumbers(elements);
    for (std::size_t k = 0; k < elements.size(); ++k) {
        // Skipped elements leave gaps in the names: if the second of three is hidden, ZeigBedfeld1
        // and ZeigBedfeld3 are written.
        if (!IsExportedElementDisplayed(elements[k])) continue;
        f.Code("Procedure ZeigBedfeld" + Num(long(k + 1)) + ";");
        f.Code("begin");
        WriteVisuElementOutput(g, f, elements, static_cast<int>(k + 1), running[k], kBedfeldTextBase);
        f.Code("end;");
        f.Empty();
    }
    f.Code(std::string("Procedure AllBedfeldInput(m:word;var nr:word);") + (farFlag ? "far;" : ""));
    f.Code("begin");
    // Without controls the body stays empty, and bedfeldgetinputdata is not called either. Unlike
    // AllVisuInput there is no test of inputch, so the input procedures run on each call.
    if (!controls.empty()) {
        f.Code("bedfeldgetinputdata;");
        for (int index : controls) f.Code("BedfeldInput" + Num(index) + ";");
    }
    f.Code("end;");
    f.Empty();
    g.bedfeldInputCount = static_cast<int>(controls.size());
    WriteOutputDispatcher(g, f, elements, "BedfeldOutput", kBedfeldTextBase);
    WriteDosBitmaps(g, elements, exportFolder);
}

}  // namespace valdoran
