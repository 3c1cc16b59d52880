/*
 * Reads and writes box properties by name, whether the class declares them or they were added at
 * run time. A declared property takes precedence in both the check and the write, and a name found
 * in neither place is refused.
 */
#include "designer/box_properties.h"

#include <QMetaProperty>
#include <QObject>

namespace designer {

namespace {

// Inherited properties are found too; -1 means the class declares none of that name.
int DeclaredIndex(const QObject* box, const char* name) {
    return box->metaObject()->indexOfProperty(name);
}

bool HasDynamic(const QObject* box, const char* name) {
    return box->dynamicPropertyNames().contains(QByteArray(name));
}

}  // namespace

QVariant ReadBoxProperty(const QObject* box, const char* name) {
    if (!box) return {};
    return box->property(name);
}

bool CanWriteBoxProperty(const QObject* box, const char* name) {
    if (!box) return false;
    const int index = DeclaredIndex(box, name);
    if (index >= 0) return box->metaObject()->property(index).isWritable();
    return HasDynamic(box, name);
}

bool WriteBoxProperty(QObject* box, const char* name, const QVariant& value) {
    if (!box) return false;
    if (DeclaredIndex(box, name) >= 0) return box->setProperty(name, value);
    // Without this test setProperty would create a new dynamic property under a mistyped or
    // unsupported name.
    if (!HasDynamic(box, name)) return false;
    // Qt reports a dynamic property write as false; it took the value.
    box->setProperty(name, value);
    return true;
}

std::optional<int> BoxKindOf(const QObject* box) {
    const QVariant kind = ReadBoxProperty(box, prop::kBoxKind);
    bool ok = false;
    const int value = kind.toInt(&ok);
    // Kind 0 is a real kind, the text box, and a failed conversion also yields 0, so ok has to
    // tell the two apart.
    if (!kind.isValid() || !ok) return std::nullopt;
    return value;
}

}  // namespace designer
