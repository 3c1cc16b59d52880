#pragma once
// How unlikely a text is as what this program's users keep in their files:
// Chinese business data, with ASCII digits, names and amounts, now and then
// a Latin-1 symbol or an accented name. Many byte strings decode both as
// UTF-8 and as GB18030 (C2 A5 is ¥ in UTF-8 and 楼 in GBK; the GBK of 元
// is also the UTF-8 of a Cyrillic letter); the reading that costs less is
// the one the writer meant.
//
// The cost of a text is the sum of its characters' costs, each a rough
// number of bits (in quarter bits) of a character of its kind: the less
// often such a character appears, the more it costs. So the reading with
// fewer characters for the same bytes wins where each is as likely (the
// UTF-8 of a hanzi takes three bytes, which GBK reads as one and a half
// characters), and the reading of likelier characters wins where they
// are as many.
#include <QStringView>

namespace platform {

// Linear in the text. Characters and their costs, from cheap to dear:
// ASCII digits, letters and separators; Chinese punctuation; the 3,755
// common hanzi of GB2312; Latin letters of Latin-1 inside a Latin word
// (José, Müller) and a Latin-1 symbol beside an ASCII digit or letter
// (¥961.13, 25°C, m²); a letter of Greek's alphabet alone beside an ASCII
// digit or letter and one of Russian's beside a digit, as units and parts
// lists have them (22μF, 4.7kΩ, α13, С91); an accented letter alone
// beside Latin words (lô ý, Phan Anh Ý); the common traditional
// characters (Big5's first level); GB2312's rarer hanzi; GBK's own
// ideographs; Greek and Cyrillic letters in a word; other scripts, the
// ideographs beyond GBK; and last what no one writes: control codes,
// user-defined and unassigned codes.
qint64 ReadingCost(QStringView text);

}  // namespace platform
