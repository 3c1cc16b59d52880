#include "designer/copy_label.h"

#include "platform/runtime/vb_runtime.h"

namespace designer {

QString CopyLabelText(const QString& label, int k) {
    qsizetype cut = label.size();
    while (cut > 0 && label.at(cut - 1) >= QLatin1Char('0') && label.at(cut - 1) <= QLatin1Char('9'))
        --cut;
    // Val reads a run of any length without failing; a run too long for an
    // exact whole number is no label anyone numbers.
    const double number = platform::Val(label.mid(cut));
    return label.left(cut) + platform::NumText(number + k);
}

}  // namespace designer
