#pragma once
// The scanner of the statement language: cuts a source text into lexemes.
//
// Positions are 0-based character indices. The source length is the index
// of the last character (0 for an empty text). Rules by the character at the
// position, after blanks are skipped:
//
//   digit        a number: digits and "." up to (not including) the last
//                character of the text, then an upper-case "E", an optional
//                "-" and digits; so a number that is the last character of
//                the text gives an empty lexeme
//   '            a text constant up to and including the next ' (or the end)
//   "            an add-in variable up to and including the next " (or the end)
//   delimiter    one character; "<=", "<>" and ">=" are two
//   otherwise    an identifier, returned only when a delimiter follows it: an
//                identifier that runs up to the end of the text is no lexeme
//
// Line ends are not skipped: a carriage return is a one-character lexeme.

#include <string>
#include <string_view>

namespace valdoran {

// Carriage return, blank, ! ( ) * + , - / : ; < = > [ ] { }
bool IsScannerDelimiter(char c);
// The scanner's delimiters and line feed: the characters around a whole word.
bool IsWholeWordDelimiter(char c);

// The index of the last character of a text; 0 for an empty text.
int LastCharIndex(std::string_view source);

// The next lexeme from position on; found is false when the text holds no
// further lexeme. The position ends behind the lexeme.
void NextLexeme(std::string_view source, int& position, std::string& lexeme, bool& found);

}  // namespace valdoran
