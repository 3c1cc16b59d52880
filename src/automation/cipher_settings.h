#pragma once
// `CipherZoneSettings`: how the invoice cipher zone (密码区) of the open
// format is filled: the characters to draw from, the length and number of
// its segments, and what stands between them. They travel with the format
// as item 12 of its `FormatOptions`, in the stored form below.
#include <QString>
#include <QtGlobal>

namespace automation {

struct CipherSettings {
    QString charset = QStringLiteral("0123456789+-*/><");
    qint16 charsPerSegment = 21;
    qint16 segmentCount = 4;
    QString separator = QStringLiteral("\r\n");

    friend bool operator==(const CipherSettings&, const CipherSettings&) = default;
};

// Joins the four fields in the stored form; nothing is escaped.
inline const QString kCipherFieldSeparator = QStringLiteral("{[]}");

// The settings of the open format, program-wide.
inline CipherSettings CipherZoneSettings;

// The stored form read back: the defaults, overridden by each field the
// text holds (charset, characters per segment, segment count, separator).
// A number is the one at the start of its field, rounded halves to even;
// one that does not fit 16 bits keeps that field's default.
CipherSettings ParsedCipherSettings(const QString& text);

// The stored form: charset{[]}characters{[]}segments{[]}separator.
QString CipherSettingsText(const CipherSettings& settings);

// `ParseCipherSettings`: sets `CipherZoneSettings` from a stored form; ""
// gives the defaults.
void ParseCipherSettings(const QString& text);

// `CipherSettingsString`: the stored form of `CipherZoneSettings`.
QString CipherSettingsString();

// True when the settings read back unchanged from their stored form inside
// the format's option list: neither text holds "|" or "{[]}". The
// cipher-zone dialog refuses other input.
bool IsStorableCipherSettings(const CipherSettings& settings);

}  // namespace automation
