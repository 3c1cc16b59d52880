/*
 * Chooses one property by the kind of the control and compares it with the value that kind has
 * when selected, reading the control afresh on every call.
 */
#include "designer/selected_look.h"

#include "designer/box_properties.h"

namespace designer {

namespace {

bool PropertyEquals(const QObject* ctl, const char* name, qint64 expected) {
    const QVariant value = ReadBoxProperty(ctl, name);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // A failed conversion leaves number at 0, which equals kFlatAppearance, so without ok an
    // unreadable Appearance would count as selected.
    return value.isValid() && ok && number == expected;
}

}  // namespace

bool IsCtlSelected(const QObject* ctl) {
    const std::optional<int> kind = BoxKindOf(ctl);
    if (!kind) return false;
    switch (*kind) {
    case 0: return PropertyEquals(ctl, prop::kBackColor, kSelectedLookColor);
    case 1: return PropertyEquals(ctl, prop::kAppearance, kFlatAppearance);
    case 2:
    case 4: return PropertyEquals(ctl, prop::kBorderStyle, kFramedBorder);
    case 3: return ReadBoxProperty(ctl, kLineSelected).toBool();
    default: return false;
    }
}

}  // namespace designer
