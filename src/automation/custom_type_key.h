#pragma once
// The `参数` key under which a format keeps the content of one of its custom
// data types: the list of a custom-list type (124 to 130) or the pattern
// of a custom date type (119, 133).
#include <QString>

namespace automation {

// "<format>=>自定义类型<code>", the code in decimal without leading zeros.
inline QString CustomTypeKey(const QString& format, int code) {
    return format + QStringLiteral("=>自定义类型") + QString::number(code);
}

}  // namespace automation
