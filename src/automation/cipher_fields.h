#pragma once
// The four fields of the cipher-zone dialog (`PsdParaSet`) read as
// `CipherZoneSettings`, or refused with the reason the user is told.
#include "automation/cipher_settings.h"
#include "automation/cipher_text.h"

#include <QString>

#include <optional>

namespace automation {

inline const QString kCipherCountRangeMessage = QStringLiteral("每段字符数或段数超出范围，请重新输入！");
inline const QString kCipherTooLongMessage = QStringLiteral("密码区总字符数不能超过9999个，请重新输入！");

struct CipherFieldsReading {
    std::optional<CipherSettings> settings;  // nothing when refused
    QString refusal;                         // the message when refused
};

// charset and separator are taken exactly; the counts are the numbers at
// the start of their fields, to the nearest whole number, halves to even
// (no number gives 0, and 0 or less gives empty segments). Refused: a
// count beyond 16 bits (e.g. "1e10"), a text longer than
// kMaxCipherTextLength, a charset or separator holding "|" or "{[]}"
// (it would not read back from the format's option list).
CipherFieldsReading ReadCipherFields(const QString& charset, const QString& perSegment, const QString& segments,
                                     const QString& separator);

}  // namespace automation
