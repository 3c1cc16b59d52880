#pragma once
// Where the label tab keeps its settings: the five numbers per user in the
// registry store, the separator option in `参数`. The tab's entry reads
// them back (mf_tabs.cpp) under the names its boxes store them by
// (mf_label_tab.cpp).
#include "platform/runtime/vb_runtime.h"

#include <QString>

namespace mainwin {

inline const QString kLabelApplication = QStringLiteral("KV01");
inline const QString kLabelSection = QStringLiteral("TagPrintSet");
inline const QString kLabelArrayLineKey = QStringLiteral("LabelArrayLine");

// The key of `TNum`(index): "Index" and the digit.
inline QString LabelNumberKey(int index) {
    return QStringLiteral("Index") + platform::NumText(index);
}

}  // namespace mainwin
