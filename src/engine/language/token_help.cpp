/*
 * Supplies what is known about a token besides its spelling: help text, a title with a parameter
 * pattern, and the parameter counts and kinds. All of it is chosen by token number through
 * switches and range tests, with an empty result for a token that has no entry. Keyword names are
 * looked up at each call, so the texts follow the keyword table in force. Help is built in German
 * first and then passes through the translation hook as one finished string.
 */
#include "engine/language/token_help.h"

#include "engine/language/keywords.h"
#include "engine/language/tokens.h"
#include "foundation/text/cp1252.h"
#include "foundation/text/text_hooks.h"

namespace valdoran {

namespace {

// Short form for the help texts below, which insert keywords by number instead of spelling them
// out. A keyword written literally would be wrong as soon as another keyword language is active.
std::string K(int t) {
    return GetTokenName(t);
}

// Returns the untranslated text. Literals with characters outside ASCII, such as umlauts or the
// degree sign, carry the _cp suffix, and a new text with such characters needs it too. In a
// literal split over several lines, one suffix at the end covers all the joined pieces.
std::string HelpOf(int t) {
    switch (t) {
        case tkOr:
            return K(tkOr) + ":  Dient zur Oder-Verknüpfung von Bedingungen."_cp;
        case tkAnd:
            return K(tkAnd) + ": Dient zur Und-Verknüpfung von Bedingungen."_cp;
        case tkXor:
            return K(tkXor) + ":  Dient zur Exclusiv-Oder-Verknüpfung von Bedingungen."_cp;
        case tkAbs:
            return "Liefert den Absolutwert des Arguments";
        case tkArcSin:
            return "Liefert den Arcussinus des Arguments";
        case tkCos:
            return "Liefert den Cosinus des Arguments";
        case tkExp:
            return "Exponentialfunktion. Liefert e^x des Arguments x";
        case tkFrac:
            return "Liefert den Nachkommaanteil des Arguments";
        case tkInt:
            return "Liefert den Vorkommaanteil des Arguments";
        case tkLn:
            return "Liefert den natürlichen Logarithmus des Arguments"_cp;
        case tkTan:
            return "Liefert den Tangens des Arguments";
        case tkRound:
            return "Liefert das ganzahlig gerundete des Arguments";
        case tkSin:
            return "Liefert den Sinus des Arguments";
        case tkZufall:
            return "Liefert einen Zufallswert >=0 und <x, wobei x das Argument ist";
        // The order of the arguments matters to the reader of the help: the signature shows (x,y),
        // while the quotient is y/x.
        case tkArcusTan:
            return "Liefert den arcustangens von y/x, wobei das Ergebnis im Bereich von 0 bis "
                   "360 ° liegt"_cp;
        case tkSqr:
            return "Liefert das Quadrat von x";
        case tkSqrt:
            return "Liefert die Quadratwurzel von x";
        // The rounding named in the text comes before the division: 7.6 and 2.4 become 8 and 2,
        // which gives 4, whereas dividing first would give 3.
        case tkGDiv:
            return "Liefert den Wert x div y, wobei x und y vor Ausführung der Operation "
                   "ganzzahlig gerundet werden"_cp;
        case tkModulo:
            return "Liefert den Wert x modulo y, wobei x und y vor Ausführung der Operation "
                   "ganzzahlig gerundet werden"_cp;
        // The letters a, b and c in the texts of the list statements are those shown by
        // GetTokenSignature and stand in the order of the kinds in GetListStatementParams. A
        // change to one of the three has to be carried into the others.
        case tkWaehle:
            return "Führt die in Zeile a der Anweisungsliste der Länge b stehende Anweisung "
                   "aus und springt dann zur ersten Anweisung hinter der Liste"_cp;
        case tkMachBis:
            return "Führt die Anweisungen der Anweisungsliste der Länge b aus, solange die "
                   "Bedingung a erfüllt ist."_cp;
        case tkWennSonst:
            return "Wenn die Bedingung a erfüllt ist, so werden die Anweisungen des If-Teils "
                   "der Länge b ausgeführt. Andernfalls werden die Anweisungen des Else-Teils "
                   "der Länge c ausgeführt."_cp;
        // Keywords that belong to one construct share one text, so help on any of them shows the
        // complete syntax. The text is assembled from pieces because its keywords vary; pieces
        // with umlauts need their own _cp, as each is a separate literal.
        case tkIf:
        case tkElse:
        case tkThen:
            return "Syntax: " + K(tkIf) + " <Bedingung> " + K(tkThen) + " <Codeblock1> [ " +
                   K(tkElse) + " <Codeblock2> ]." +
                   " Wenn die Bedingung erfüllt ist, so werden die Anweisungen von Codeblock1 "
                   "ausgeführt."_cp +
                   " Wenn " + K(tkElse) +
                   " angebenen ist, werden andernfalls die Anweisungen von Codeblock2 "
                   "ausgeführt."_cp;
        case tkWhile:
        case tkDo:
            return "Syntax: " + K(tkWhile) + " <Bedingung> " + K(tkDo) + " <Codeblock> " +
                   " Solange die Bedingung erfüllt ist, werden die Anweisungen von Codeblock "
                   "ausgeführt."_cp;
        case tkRepeat:
        case tkUntil:
            return "Syntax: " + K(tkRepeat) + " <Codezeilen> " + K(tkUntil) + " <Bedingung>;" +
                   " Die Anweisungen von Codeblock werden ausgeführt bis die Bedingung nicht "
                   "erfüllt ist."_cp;
        // tkDo is not listed here although the syntax contains it: a token can have only one case,
        // and it already stands with tkWhile.
        case tkFor:
        case tkTo:
            return "Syntax: " + K(tkFor) + " <Variable> =<Ausdruck1> " + K(tkTo) + " <Ausdruck2> " +
                   K(tkDo) + " <Codeblock> . <Variable> muss nicht ganzzahlig sein." +
                   " Der Wert von <Ausdruck2> wird nur einmal berechnet.";
        case tkBegin:
        case tkEnd:
            return "Syntax: " + K(tkBegin) + " <Codezeilen> " + K(tkEnd) + ";" +
                   " Erzeugt einen Codeblock, der behandelt wird wie eine einzelne Codezeile.";
        // The three index forms each show two uses, reading an element into a variable and
        // assigning to an element.
        case tkPVar:
            return "Syntax: <Variable>=" + K(tkPVar) + " [<Ausdruck>]; oder:" + K(tkPVar) +
                   " [<Ausdruck>]=<Ausdruck>;" +
                   " Kann anstelle des Namens der Prozessvariablen verwendet werden.";
        case tkAVar:
            return "Syntax: <Variable>=" + K(tkAVar) + " [<Ausdruck>]; oder:" + K(tkAVar) +
                   " [<Ausdruck>]=<Ausdruck>;" +
                   " Kann anstelle des Namens der Variablen verwendet werden.";
        case tkIOVar:
            return "Syntax: <Variable>=" + K(tkIOVar) + " [<num. Ausdruck>]; oder:" + K(tkIOVar) +
                   " [<Ausdruck>]=<Ausdruck>;" +
                   " Kann anstelle des Namens der IO-Variablen verwendet werden.";
        default:
            return {};
    }
}

}  // namespace

std::string GetTokenHelpText(int t) {
    std::string text = HelpOf(t);
    // A token without help returns before the hook, so the hook is not asked to translate an empty
    // string and the caller can rely on emptiness as the sign for no help.
    if (text.empty()) return text;
    return ApplyTranslateHook(text);
}

// Example: tkGDiv lies in the built-in range and has two arguments, so the result is "Funktion "
// with its current name and "(x,y)"; tkSin gives "(x)". A token outside the range gives two empty
// strings.
TTokenSignature GetFunctionSignature(int t) {
    if (!IsBuiltinFunctionToken(t)) return {};
    return {"Funktion " + GetTokenName(t), GetFunctionArgCount(t) == 2 ? "(x,y)" : "(x)"};
}

// The range tests for list statements and built-in functions come before the switch, which then
// only has to name the syntax elements. Some tokens with a help text, such as tkThen, tkDo and
// tkUntil, get no signature of their own.
TTokenSignature GetTokenSignature(int t) {
    if (IsListStatementToken(t)) {
        return {"Prozedur " + GetTokenName(t), t == tkWennSonst ? "(a,b,c)" : "(a,b)"};
    }
    if (IsBuiltinFunctionToken(t)) return GetFunctionSignature(t);
    switch (t) {
        case tkIf:
        case tkElse:
        case tkWhile:
        case tkRepeat:
        case tkFor:
        case tkTo:
        case tkPVar:
        case tkAVar:
        case tkIOVar:
            // The parameter text is a single blank, not empty, which sets a syntax element apart
            // from a token without signature.
            return {"Syntaxelement " + GetTokenName(t), " "};
        default:
            return {};
    }
}

// Answers 1 for every other number, even one that is no function, so the caller has to make sure
// of the token first, as GetFunctionSignature does.
int GetFunctionArgCount(int t) {
    return t == tkArcusTan || t == tkGDiv || t == tkModulo ? 2 : 1;
}

// The kinds stand in source order, and the constants are the lengths of the statement lists that
// follow. For tkWennSonst these are the condition, the length of the If part and the length of the
// Else part. Kinds beyond count are only default values and must not be read as parameters.
TListStatementParams GetListStatementParams(int t) {
    switch (t) {
        case tkWaehle:
            return {2, {pkVar, pkConstant}};
        case tkMachBis:
            return {2, {pkCondition, pkConstant}};
        case tkWennSonst:
            return {3, {pkCondition, pkConstant, pkConstant}};
        default:
            return {};
    }
}

}  // namespace valdoran
