#pragma once
// What the program reads from a Chinese identity number: the holder's sex
// and birth date. An 18-character number holds the birth date as YYYYMMDD
// at characters 7 to 14 and the sex digit at 17; the older 15-character
// number holds YYMMDD (a 19xx year) at 7 to 12 and the sex digit at 15.
#include <QDate>
#include <QString>

#include <optional>

namespace automation {

// `GenderFromIdNumber`(text): "男" for an odd sex digit, "女" for an even
// one (a character that is no digit counts as 0); the text unchanged when
// its first 10 characters read as no number above 999999999 or it is
// shorter than 15 characters.
QString GenderFromIdNumber(const QString& text);

// The birth date of a text of 15 or more characters taken as an identity
// number. Exactly 15 characters: 19YYMMDD from characters 7 to 12, which
// must be six digits. 16 or more: year, month and day read as numbers
// from characters 7-10, 11-12 and 13-14. A month or day beyond its range
// rolls into the following months and years and 0 rolls back (month 13 of
// 1990 is January 1991, day 0 the last day of the month before), as VB's
// DateSerial builds dates. nullopt when the text is shorter, or no date
// between the years 100 and 9999 comes out.
std::optional<QDate> BirthDateFromIdNumber(const QString& text);

}  // namespace automation
