#include "boxes/box_control.h"

#include "boxes/box_cross_cast.h"

#include <QObject>

namespace boxes {

void BoxControl::SetTag(const QString& tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    if (tagWatcher_)
        tagWatcher_();
}

BoxControl* AsBoxControl(QObject* control) { return CrossCast<BoxControl>(control); }

const BoxControl* AsBoxControl(const QObject* control) { return CrossCast<BoxControl>(control); }

}  // namespace boxes
