#include "boxes/box_value_codec.h"

#include "boxes/check_box.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "platform/program/warn.h"
#include "store/program_globals.h"

namespace boxes {
namespace {

ConvertBoxTextFn& ConvertHook() {
    static ConvertBoxTextFn convert;
    return convert;
}

QString ConvertForBox(TextBox& box, const QString& text) {
    const ConvertBoxTextFn& convert = ConvertHook();
    return convert ? convert(box.Index(), text) : text;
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

QString CheckValueText(int value) {
    switch (value) {
    case 1:
        return QStringLiteral("1");
    case 2:
        return QStringLiteral("2");
    default:
        return QString();
    }
}

}  // namespace

QString GetCtlValue(const QWidget* box) {
    if (const auto* text = qobject_cast<const TextBox*>(box))
        return text->Text();
    if (const auto* check = qobject_cast<const CheckBox*>(box))
        return CheckValueText(check->Value());
    if (const auto* picture = qobject_cast<const PictureBox*>(box))
        return picture->LinkItem();
    return QString();
}

void SetCtlValue(QWidget* box, const QString& value) {
    try {
        if (auto* text = qobject_cast<TextBox*>(box)) {
            text->SetText(ConvertForBox(*text, WithLineBreaks(value)));
        } else if (auto* check = qobject_cast<CheckBox*>(box)) {
            check->SetValue(HasContent(value) ? 1 : 0);
        } else if (auto* picture = qobject_cast<PictureBox*>(box)) {
            SetPicBoxContent(*picture, value);
        }
    } catch (const std::exception& e) {
        // A stored value that cannot go back leaves the box as it was; the
        // rest of the bill still comes back.
        platform::Warn(QStringLiteral("SetCtlValue: %1").arg(QString::fromUtf8(e.what())));
    }
}

void SetConvertBoxText(ConvertBoxTextFn convert) { ConvertHook() = std::move(convert); }

}  // namespace boxes
