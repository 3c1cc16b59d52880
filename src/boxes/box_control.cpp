/*
 * Tells the watcher about a Tag only when its text really differs, and after storing it, so the
 * watcher reads the new value.
 */
#include "boxes/box_control.h"

#include <QObject>

namespace boxes {

void BoxControl::SetTag(const QString& tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    if (tagWatcher_)
        tagWatcher_();
}

BoxControl* AsBoxControl(QObject* control) { return dynamic_cast<BoxControl*>(control); }

const BoxControl* AsBoxControl(const QObject* control) { return dynamic_cast<const BoxControl*>(control); }

}  // namespace boxes
