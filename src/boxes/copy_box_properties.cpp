#include "boxes/copy_box_properties.h"

#include "boxes/box_face.h"
#include "boxes/get_ctl_clas.h"

#include <QHash>
#include <QMetaProperty>
#include <QWidget>
#include <cstring>
#include <unordered_map>
#include <vector>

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

bool IsOwnedByElement(const char* name) { return std::strcmp(name, "Tag") == 0; }

// Place, size, font and colours, which `BoxFace::CopyFace` copies at once.
bool IsFaceProperty(const QByteArray& name) {
    static const QSet<QByteArray> face = {"Left",          "Top",           "Width",     "Height",
                                          "FontName",      "FontSize",      "FontBold",  "FontItalic",
                                          "FontUnderline", "FontStrikethru", "ForeColor", "BackColor"};
    return face.contains(name);
}

// What the user put into the box.
bool IsHeldByBox(const QByteArray& name) {
    static const QSet<QByteArray> held = {"Text", "Value", "LinkItem"};
    return held.contains(name);
}

// A box property a copy may write, with what the copies need to know of it.
struct CopiedProperty {
    QMetaProperty property;
    QByteArray name;
    bool face;
    bool held;
};

// The writable box properties of a class but the element's own Tag, found
// once per class: a rebuild copies them onto hundreds of boxes, and looking
// each one up again by name for every box cost more than the copying.
const std::vector<CopiedProperty>& CopiedProperties(const QMetaObject* meta) {
    // Nodes stay where they are as others are added: a list in use stays valid.
    static std::unordered_map<const QMetaObject*, std::vector<CopiedProperty>> lists;
    if (const auto found = lists.find(meta); found != lists.end())
        return found->second;
    std::vector<CopiedProperty> list;
    for (int i = FirstBoxProperty(meta); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || IsOwnedByElement(property.name()))
            continue;
        const QByteArray name = NameOf(property);
        list.push_back({property, name, IsFaceProperty(name), IsHeldByBox(name)});
    }
    return lists.emplace(meta, std::move(list)).first->second;
}

// Writes every writable box property of from onto to where the two differ,
// but those skip names: most of a new box is as its template's already, and
// each change written may lay the box out again.
template <class Skip>
void CopyDiffering(const QObject* from, QObject* to, Skip skip) {
    const QMetaObject* meta = to->metaObject();
    const bool sameClass = from->metaObject() == meta;
    for (const CopiedProperty& copied : CopiedProperties(meta)) {
        if (skip(copied))
            continue;
        const QVariant value = sameClass ? copied.property.read(from) : from->property(copied.name.constData());
        if (copied.property.read(to) != value)
            copied.property.write(to, value);
    }
}

}  // namespace

void CopyBoxProperties(const QObject* from, QObject* to) {
    const auto* model = AsBoxFace(from);
    auto* face = AsBoxFace(to);
    const bool faces = model && face;
    if (faces)
        face->CopyFace(*model);
    CopyDiffering(from, to, [faces](const CopiedProperty& copied) { return faces && copied.face; });
    const auto* source = qobject_cast<const QWidget*>(from);
    auto* target = qobject_cast<QWidget*>(to);
    if (source && target && target->toolTip() != source->toolTip())
        target->setToolTip(source->toolTip());
}

void RenewBoxProperties(const QObject* from, QObject* to, const QSet<QByteArray>& rowGiven) {
    CopyDiffering(from, to, [&rowGiven](const CopiedProperty& copied) {
        return copied.held || rowGiven.contains(copied.name);
    });
}

}  // namespace boxes
