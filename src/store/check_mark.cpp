/*
 * Decides between mark and empty text by one test for zero, empty or Null, with text and numbers
 * read separately.
 */
#include "store/check_mark.h"

#include "platform/runtime/vb_runtime.h"

namespace store {
namespace {

bool IsZeroEmptyOrNull(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return true;
    if (value.typeId() == QMetaType::Bool)
        return !value.toBool();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text.isEmpty())
            return true;
        const std::optional<double> number = platform::TryCDbl(text);
        return number && *number == 0;
    }
    // A value that does not convert to a number leaves ok false, so it counts as yes and gets the
    // mark.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number == 0;
}

}  // namespace

QString BoolToCheckMark(const QVariant& value) {
    return IsZeroEmptyOrNull(value) ? QString() : QStringLiteral("√");
}

}  // namespace store
