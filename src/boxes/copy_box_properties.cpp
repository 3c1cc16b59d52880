#include "boxes/copy_box_properties.h"

#include "boxes/box_face.h"
#include "boxes/get_ctl_clas.h"

#include <QHash>
#include <QMetaProperty>
#include <QWidget>
#include <cstring>

namespace boxes {

namespace {

QByteArray NameOf(const QMetaProperty& property) {
    return QByteArray::fromRawData(property.name(), qsizetype(std::strlen(property.name())));
}

// The properties the box classes declare come after those of the Qt widget
// beneath (some sixty): the first of them, by class. The topmost class
// carrying a control type declares them.
int FirstBoxProperty(const QMetaObject* meta) {
    static QHash<const QMetaObject*, int> first;
    const auto found = first.constFind(meta);
    if (found != first.constEnd())
        return *found;
    const QMetaObject* top = meta;
    while (top->superClass() && top->superClass()->indexOfClassInfo(kControlTypeInfo) >= 0)
        top = top->superClass();
    const int index = top->indexOfClassInfo(kControlTypeInfo) >= 0 ? top->propertyOffset() : meta->propertyCount();
    first.insert(meta, index);
    return index;
}

bool IsOwnedByElement(const QMetaProperty& property) { return std::strcmp(property.name(), "Tag") == 0; }

// Place, size, font and colours, which `BoxFace::CopyFace` copies at once.
bool IsFaceProperty(const QMetaProperty& property) {
    static const QSet<QByteArray> face = {"Left",          "Top",           "Width",     "Height",
                                          "FontName",      "FontSize",      "FontBold",  "FontItalic",
                                          "FontUnderline", "FontStrikethru", "ForeColor", "BackColor"};
    return face.contains(NameOf(property));
}

// What the user put into the box.
bool IsHeldByBox(const QMetaProperty& property) {
    static const QSet<QByteArray> held = {"Text", "Value", "LinkItem"};
    return held.contains(NameOf(property));
}

// Writes every writable box property of from onto to where the two differ,
// but those skip names: most of a new box is as its template's already, and
// each change written may lay the box out again.
template <class Skip>
void CopyDiffering(const QObject* from, QObject* to, Skip skip) {
    const QMetaObject* meta = to->metaObject();
    const bool sameClass = from->metaObject() == meta;
    for (int i = FirstBoxProperty(meta); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || IsOwnedByElement(property) || skip(property))
            continue;
        const QVariant value = sameClass ? property.read(from) : from->property(property.name());
        if (property.read(to) != value)
            property.write(to, value);
    }
}

}  // namespace

void CopyBoxProperties(const QObject* from, QObject* to) {
    const auto* model = dynamic_cast<const BoxFace*>(from);
    auto* face = dynamic_cast<BoxFace*>(to);
    const bool faces = model && face;
    if (faces)
        face->CopyFace(*model);
    CopyDiffering(from, to, [faces](const QMetaProperty& property) { return faces && IsFaceProperty(property); });
    const auto* source = qobject_cast<const QWidget*>(from);
    auto* target = qobject_cast<QWidget*>(to);
    if (source && target)
        target->setToolTip(source->toolTip());
}

void RenewBoxProperties(const QObject* from, QObject* to, const QSet<QByteArray>& rowGiven) {
    CopyDiffering(from, to, [&rowGiven](const QMetaProperty& property) {
        return IsHeldByBox(property) || rowGiven.contains(NameOf(property));
    });
}

}  // namespace boxes
