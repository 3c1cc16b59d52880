/*
 * Builds settings from the dialog's four texts and checks them in a fixed order, the first failure
 * giving the message: count range, total length, then storability.
 */
#include "automation/cipher_fields.h"

#include "automation/cipher_text.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_options.h"

namespace automation {

CipherFieldsReading ReadCipherFields(const QString& charset, const QString& perSegment, const QString& segments,
                                     const QString& separator) {
    const std::optional<qint16> chars = platform::TryCInt(platform::Val(perSegment));
    const std::optional<qint16> count = platform::TryCInt(platform::Val(segments));
    if (!chars || !count)
        return {std::nullopt, kCipherCountRangeMessage};
    const CipherSettings settings{charset, *chars, *count, separator};
    // The length is computed in 64 bits, so two counts of 32767 give a true product instead of
    // overflowing.
    if (CipherTextLength(settings) > kMaxCipherTextLength)
        return {std::nullopt, kCipherTooLongMessage};
    if (!IsStorableCipherSettings(settings))
        return {std::nullopt, store::kInvalidOptionTextMessage};
    return {settings, QString()};
}

}  // namespace automation
