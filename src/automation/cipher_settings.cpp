/*
 * Turns the cipher-zone settings into one string and back, with ParseCipherSettings and
 * CipherSettingsString doing so on the shared CipherZoneSettings; field order must agree in both
 * directions, since fields are known by position alone.
 */
#include "automation/cipher_settings.h"

#include "platform/runtime/vb_runtime.h"
#include "store/format_options.h"

#include <QStringList>
#include <optional>

namespace automation {
namespace {

// A count field: the number at the start of the text, halves to even;
// nothing when it does not fit 16 bits.
std::optional<qint16> CountField(const QString& text) { return platform::TryCInt(platform::Val(text)); }

}  // namespace

CipherSettings ParsedCipherSettings(const QString& text) {
    CipherSettings settings;
    // Splitting "" would yield one empty part and so wipe the default charset.
    if (text.isEmpty())
        return settings;
    const QStringList parts = text.split(kCipherFieldSeparator);
    settings.charset = parts.at(0);
    // Only a count beyond 16 bits falls back to the default; a field without a number reads as 0.
    if (parts.size() > 1)
        settings.charsPerSegment = CountField(parts.at(1)).value_or(settings.charsPerSegment);
    if (parts.size() > 2)
        settings.segmentCount = CountField(parts.at(2)).value_or(settings.segmentCount);
    if (parts.size() > 3)
        settings.separator = parts.at(3);
    return settings;
}

QString CipherSettingsText(const CipherSettings& settings) {
    return settings.charset + kCipherFieldSeparator + platform::NumText(settings.charsPerSegment) +
           kCipherFieldSeparator + platform::NumText(settings.segmentCount) + kCipherFieldSeparator +
           settings.separator;
}

void ParseCipherSettings(const QString& text) { CipherZoneSettings = ParsedCipherSettings(text); }

QString CipherSettingsString() { return CipherSettingsText(CipherZoneSettings); }

// The counts need no check, as their decimal text cannot contain either mark.
bool IsStorableCipherSettings(const CipherSettings& settings) {
    return store::IsValidOptionText(settings.charset) && store::IsValidOptionText(settings.separator);
}

}  // namespace automation
