/*
 * Adapts Indicator widgets to the interface through which the progress module drives its window.
 * Installing registers one static factory, whose Open builds a widget, gives it an owner and hands
 * back a wrapper that forwards calls to it. The widget can vanish before its wrapper, so the
 * wrapper holds it weakly, and Alive has to be asked before the forwarding calls, which
 * dereference it unchecked.
 */
#include "mainwin/store/progress_windows.h"

#include "mainwin/store/indicator_window.h"
#include "platform/windows/window_helpers.h"
#include "platform/windows/window_owner.h"
#include "platform/windows/window_system.h"
#include "store/progress_window.h"

#include <QPointer>

namespace store {
namespace {

class ShownIndicator : public ProgressWindow {
public:
    explicit ShownIndicator(IndicatorWindow* window) : window_(window) {}
    // deleteLater keeps the widget standing until control is back in the event loop, so the
    // wrapper can be dropped from within the widget's own closeEvent.
    ~ShownIndicator() override {
        if (window_)
            window_->deleteLater();
    }

    bool Alive() const override { return !window_.isNull(); }
    void SetCaption(const QString& text) override { window_->SetCaption(text); }
    void SetPercent(const QString& text) override { window_->SetPercent(text); }
    void SetCount(const QString& text) override { window_->SetCount(text); }
    void SetTimes(const QString& text) override { window_->SetTimes(text); }
    void ClearBar() override { window_->Bar()->Clear(); }
    void DrawBar(double fraction) override { window_->Bar()->Draw(fraction); }
    void Show() override { window_->show(); }
    void Hide() override { window_->hide(); }
    void SetVisible(bool visible) override { window_->setVisible(visible); }
    // repaint draws at once, without waiting for the event loop that a long operation keeps from
    // running.
    void RepaintIfVisible() override {
        if (window_->isVisible())
            window_->repaint();
    }
    bool OwnedBy(const QObject* owner) const override { return window_->parentWidget() == owner; }
    // close() sends a close event, so closedByUser runs just as it does for the title bar.
    void CloseAsUser() override { window_->close(); }

private:
    QPointer<IndicatorWindow> window_;
};

class IndicatorWindows : public ProgressWindows {
public:
    std::unique_ptr<ProgressWindow> Open(QObject* owner, std::function<void()> closedByUser) override {
        if (!platform::HasWidgets())
            return nullptr;
        auto* window = new IndicatorWindow(std::move(closedByUser));
        // Owned, so a click on the window whose work it shows cannot hide
        // it; a modal window in front would block one of the main window's,
        // title bar and all.
        auto* ownerWindow = qobject_cast<QWidget*>(owner);
        // An owner that is null or no widget falls back to the current work owner.
        platform::OwnWindow(window, ownerWindow ? ownerWindow : platform::WorkOwner());
        return std::make_unique<ShownIndicator>(window);
    }
    QObject* WorkOwner() const override { return platform::WorkOwner(); }
};

}  // namespace

void InstallIndicatorWindow() {
    static IndicatorWindows windows;
    SetProgressWindows(&windows);
}

}  // namespace store
