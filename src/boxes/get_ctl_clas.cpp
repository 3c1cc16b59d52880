#include "boxes/get_ctl_clas.h"

#include "boxes/box_kind.h"

#include <QMetaClassInfo>
#include <QMetaObject>
#include <QObject>

namespace boxes {

QString ControlTypeName(const QObject* control) {
    if (!control)
        return {};
    const QMetaObject* meta = control->metaObject();
    // The search takes in base classes, so a subclass without an entry of its own has its base's
    // type.
    const int info = meta->indexOfClassInfo(kControlTypeInfo);
    if (info < 0)
        return {};
    return QString::fromLatin1(meta->classInfo(info).value());
}

qint16 GetCtlClas(const QObject* control) {
    const QString type = ControlTypeName(control);
    if (type == QLatin1String("CheckBox"))
        return kCheckBox;
    if (type == QLatin1String("PictureBox"))
        return kPictureBox;
    if (type == QLatin1String("Line"))
        return kLineBox;
    if (type == QLatin1String("Label"))
        return kLabelBox;
    // A null control arrives here with an empty type name; this result alone does not prove that a
    // cast to `TextBox` is valid.
    return kTextBox;
}

}  // namespace boxes
