#include "designer/font_dialog.h"

#include "designer/box_properties.h"
#include "platform/tell/common_dialog.h"
#include "store/format_value_limits.h"

#include <QString>
#include <QVariant>

#include <array>
#include <exception>
#include <utility>

namespace designer {

namespace {

platform::CommonDialog& CMD() { return platform::SharedCommonDialog(); }

// Each preset step takes the property only when the box has it in a usable
// form, so a missing one leaves the dialog's setting alone.
void TakeString(const QObject* box, const char* name, QString& into) {
    const QVariant value = ReadBoxProperty(box, name);
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty())
        into = value.toString();
}

void TakeDouble(const QObject* box, const char* name, double& into) {
    bool ok = false;
    const double value = ReadBoxProperty(box, name).toDouble(&ok);
    if (ok) into = value;
}

void TakeBool(const QObject* box, const char* name, bool& into) {
    const QVariant value = ReadBoxProperty(box, name);
    if (value.isValid() && value.canConvert<bool>()) into = value.toBool();
}

void TakeColor(const QObject* box, const char* name, qint32& into) {
    bool ok = false;
    const qint32 value = ReadBoxProperty(box, name).toInt(&ok);
    if (ok) into = value;
}

// What the box takes from the dialog, in the order the box takes it.
using FontValues = std::array<std::pair<const char*, QVariant>, 7>;

FontValues ChosenFont(const platform::CommonDialog& dialog) {
    // A size of 0 would leave the box without a usable font; one above the
    // format's limit could not be exported: the platform's dialog offers
    // no message of ours, so the size stops at the limit, as Ctrl+Right does.
    const double size =
        dialog.FontSize == 0 ? 0.1 : store::ClampToLimit(store::FormatValue::FontSize, dialog.FontSize);
    return {{{prop::kFontName, dialog.FontName},
             {prop::kFontSize, size},
             {prop::kFontBold, dialog.FontBold},
             {prop::kFontItalic, dialog.FontItalic},
             {prop::kForeColor, dialog.Color},
             {prop::kFontStrikethru, dialog.FontStrikethru},
             {prop::kFontUnderline, dialog.FontUnderline}}};
}

// Writes every value or none: a box that lacks one of the properties is
// left alone, and a value refused half-way puts the earlier ones back.
bool PutFont(QObject* box, const FontValues& values) {
    for (const auto& [name, value] : values)
        if (!CanWriteBoxProperty(box, name)) return false;
    FontValues before = values;
    for (auto& [name, value] : before) value = ReadBoxProperty(box, name);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (WriteBoxProperty(box, values[i].first, values[i].second)) continue;
        for (std::size_t j = 0; j < i; ++j)
            WriteBoxProperty(box, before[j].first, before[j].second);
        return false;
    }
    return true;
}

}  // namespace

void LoadFontDialog(const QObject* box) {
    platform::CommonDialog& dialog = CMD();
    dialog.Flags = kBoxFontFlags;
    dialog.FontName = QStringLiteral("宋体");
    TakeString(box, prop::kFontName, dialog.FontName);
    TakeDouble(box, prop::kFontSize, dialog.FontSize);
    TakeBool(box, prop::kFontBold, dialog.FontBold);
    TakeBool(box, prop::kFontItalic, dialog.FontItalic);
    TakeColor(box, prop::kForeColor, dialog.Color);
    TakeBool(box, prop::kFontStrikethru, dialog.FontStrikethru);
    TakeBool(box, prop::kFontUnderline, dialog.FontUnderline);
}

bool ApplyFontDialog(QObject* box, bool show, bool apply, QWidget* owner) {
    platform::CommonDialog& dialog = CMD();
    try {
        if (show) {
            dialog.CancelError = true;
            if (!dialog.ShowFont(owner)) return false;
        }
    } catch (const std::exception&) {
        return false;  // the cancel error, or the dialog failed
    }
    if (apply && !PutFont(box, ChosenFont(dialog))) return false;
    return true;
}

bool ChooseBoxFont(QObject* box, QWidget* owner) {
    LoadFontDialog(box);
    return ApplyFontDialog(box, true, true, owner);
}

qint32 PickColor(qint32 color, QWidget* owner) {
    platform::CommonDialog& dialog = CMD();
    dialog.Color = color;
    try {
        dialog.ShowColor(owner);
    } catch (const std::exception&) {
        // A cancel leaves Color at the preset, which is the answer then.
    }
    return dialog.Color;
}

}  // namespace designer
