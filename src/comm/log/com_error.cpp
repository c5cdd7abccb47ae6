/*
 * Turns numeric error codes into the texts shown for them, German for the most part. The full
 * lookup has fixed texts for 0 to 21, 30, 40 and 41; the short one borrows its first entries and
 * otherwise gives the bare number.
 */
#include "comm/log/com_error.h"

#include "foundation/text/cp1252.h"

namespace valdoran {

std::string ComErrorText(int code) {
    switch (code) {
        case 0: return "OK";
        case 1: return "Comport nicht frei";
        case 2: return "Timeout";
        case 3: return "Nibble>15";
        case 4: return "String zu lang";
        case 5: return "Word-Repeatfehler";
        // The texts with umlauts go through Cp1252; the rest are plain ASCII and have the same
        // bytes in either encoding.
        case 6: return "Datasize>Arraysize";
        case 7: return "Recfile: Datei nicht anlegbar";
        case 8: return "Sendfile: Datei nicht vorhanden";
        case 9: return "Startbyteecho falsch";
        case 10: return "Echo-Fehler";
        case 11: return "Abbruch durch Benutzer";
        case 12: return "Datei nicht vorhanden";
        case 13: return "keine (Telefon-)Verbindung";
        case 14: return "Unbek. Befehl";
        case 15: return "Kennwort falsch";
        case 16: return Cp1252("Befehl nicht ausführbar");
        case 17: return "Rec-File not open";
        case 18: return "Verify-Error";
        case 19: return "Falscher Parameter";
        case 20: return Cp1252("Nicht während Projekt aktiv ist");
        case 21: return "Pfad konnte nicht angelegt werden.";
        case 30: return "RTS-CTS-Handshakefehler(kein CTS).";
        case 40: return Cp1252("Prüfsumme.");
        case 41: return "Illegal REC.";
        // Reached also by codes that have a constant but no text, so ceNoRoom gives "Fehler 31".
        default: return "Fehler " + std::to_string(code);
    }
}

std::string ComErrorTextShort(int code) {
    // The parameter is signed, hence the lower bound: -1 gives "Fehler -1".
    if (code >= 0 && code <= 8) return ComErrorText(code);
    return "Fehler " + std::to_string(code);
}

}  // namespace valdoran
