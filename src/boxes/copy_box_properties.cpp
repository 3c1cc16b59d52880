#include "boxes/copy_box_properties.h"

#include "boxes/get_ctl_clas.h"

#include <QMetaProperty>
#include <QWidget>
#include <cstring>

namespace boxes {

namespace {

// Declared by one of the box classes, not by the Qt widget beneath.
bool IsBoxProperty(const QMetaProperty& property) {
    return property.enclosingMetaObject()->indexOfClassInfo(kControlTypeInfo) >= 0;
}

bool IsOwnedByElement(const QMetaProperty& property) { return std::strcmp(property.name(), "Tag") == 0; }

}  // namespace

void CopyBoxProperties(const QObject* from, QObject* to) {
    const QMetaObject* meta = to->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!IsBoxProperty(property) || !property.isWritable() || IsOwnedByElement(property))
            continue;
        property.write(to, from->property(property.name()));
    }
    const auto* source = qobject_cast<const QWidget*>(from);
    auto* target = qobject_cast<QWidget*>(to);
    if (source && target)
        target->setToolTip(source->toolTip());
}

}  // namespace boxes
