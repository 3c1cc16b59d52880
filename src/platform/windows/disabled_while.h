#pragma once
// A widget that takes no input while something runs that keeps events
// going (a menu, a progress window): disabled for the scope, enabled again
// when it ends, even by an exception, unless the widget is gone by then.
#include <QPointer>
#include <QWidget>

namespace platform {

class DisabledWhile {
public:
    explicit DisabledWhile(QWidget* widget) : widget_(widget) {
        if (widget_)
            widget_->setEnabled(false);
    }
    ~DisabledWhile() {
        if (widget_)
            widget_->setEnabled(true);
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QPointer<QWidget> widget_;
};

}  // namespace platform
