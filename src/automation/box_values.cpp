#include "automation/box_values.h"

#include "automation/convert_box_text.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "store/program_globals.h"

#include <exception>
#include <optional>

namespace automation {
namespace {

// The kind of the open box of that index; nullopt when there is none.
std::optional<int> KindOfOpenBox(int index) {
    return IsOpenBox(index) ? boxes::KindOfBoxIndex(index) : std::nullopt;
}

// The marker users type for a line break becomes a real one. An empty
// marker marks nothing (replacing "" would put a break between every
// character).
QString WithLineBreaks(QString text) {
    if (!store::CrlfChr.isEmpty())
        text.replace(store::CrlfChr, QStringLiteral("\r\n"), Qt::CaseSensitive);
    return text;
}

// Blanks are spaces only, as the stored values have always been trimmed: a
// tab or a line break counts as content.
bool HasContent(const QString& value) {
    for (const QChar c : value) {
        if (c != QLatin1Char(' '))
            return true;
    }
    return false;
}

// A check box's `Value`, as the document holds it, as it is stored.
QString CheckValueText(const QString& content) {
    switch (int(platform::Val(content))) {
    case 1:
        return QStringLiteral("1");
    case 2:
        return QStringLiteral("2");
    default:
        return QString();
    }
}

}  // namespace

QString OpenBoxValue(int index) {
    switch (KindOfOpenBox(index).value_or(-1)) {
    case boxes::kTextBox:
    case boxes::kPictureBox:
        return OpenBoxText(index);
    case boxes::kCheckBox:
        return CheckValueText(OpenBoxText(index));
    default:
        return QString();
    }
}

void SetOpenBoxValue(int index, const QString& value) {
    try {
        switch (KindOfOpenBox(index).value_or(-1)) {
        case boxes::kTextBox:
            SetOpenBoxText(index, ConvertBoxText(index, WithLineBreaks(value)));
            break;
        case boxes::kCheckBox:
            SetOpenBoxText(index, HasContent(value) ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case boxes::kPictureBox:
            SetOpenBoxText(index, value);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A stored value that cannot go back leaves the box as it was; the
        // rest of the bill still comes back.
        platform::Warn(QStringLiteral("SetCtlValue: %1").arg(QString::fromUtf8(e.what())));
    }
}

}  // namespace automation
