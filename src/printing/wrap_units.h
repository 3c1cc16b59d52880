#pragma once
// Where printed text may break. ASCII words, numbers and the punctuation
// that belongs to them ("12.50", "a-b_c", "abc,") stay together; every
// other character (a Chinese character, a blank, "/") is a unit of its own,
// so a line may break after any of them.
//
// A character is a Unicode code point: a character outside the basic plane
// is one character here, never two halves.
#include <QString>
#include <QStringList>

namespace printing {

// The characters of text, one code point each.
QStringList SplitCharacters(const QString& text);

// How many characters SplitCharacters finds in text, without making them:
// a bill's every line is counted when it is measured and aligned.
qsizetype CharacterCount(const QString& text);

// `IsWordChar`(s): whether the first character of s is A-Z, a-z, 0-9 or one
// of "-", "_", ".", ",", ";". "" gives false.
bool IsWordChar(const QString& s);

// `NextWord`(text, start): the wrap unit beginning at character start
// (1-based). A unit of word characters ends after the first ".", "," or
// ";" it takes, or before the first character that is not a word
// character. A start outside the text gives "".
QString NextWord(const QString& text, int start);

// The same on text already split: how many characters, from index from
// (0-based), make the unit.
qsizetype NextWordLength(const QStringList& characters, qsizetype from);

}  // namespace printing
