#pragma once
// What every control of the canvas's box arrays has besides its widget:
// its array index (`BoxIndex`; a `NameLabel` shares its box's) and its
// `Tag`, the row of its `BoxParamRow` as text. Each box class derives from
// its Qt widget first and from this second.
//
// The box arrays find a box by its row in constant time; they keep that
// look-up in step by watching every change of a Tag.
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace boxes {

class BoxControl {
public:
    explicit BoxControl(QWidget* self) : self_(self) {}
    virtual ~BoxControl() = default;
    BoxControl(const BoxControl&) = delete;
    BoxControl& operator=(const BoxControl&) = delete;

    QWidget* Widget() { return self_; }
    const QWidget* Widget() const { return self_; }

    int Index() const { return index_; }
    // Given once, by the box arrays, when the element is made.
    void SetIndex(int index) { index_ = index; }

    // The row number of the box's `BoxParamRow`, as text; empty while the
    // box has no row.
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag);

    // Called after every change of the Tag; one watcher, the box arrays.
    void SetTagWatcher(std::function<void()> watcher) { tagWatcher_ = std::move(watcher); }

    // Called after every change of what the box holds (a text box's text or
    // frame, a check box's tick, a picture box's content), before any of
    // the box's signals and whether or not they are blocked: one watcher,
    // the document's mirror (contents_mirror.h), which thus holds the
    // change before any handler of the box runs.
    void SetContentWatcher(std::function<void()> watcher) { contentWatcher_ = std::move(watcher); }

    // The grid's row generation when the box last noted its row
    // (box_row_identity.h); 0 while it never did.
    int RowGeneration() const { return rowGeneration_; }
    void SetRowGeneration(int generation) { rowGeneration_ = generation; }

protected:
    // The box's content changed: tells the watcher.
    void ContentSet() const {
        if (contentWatcher_)
            contentWatcher_();
    }

private:
    QWidget* self_;
    int index_ = 0;
    QString tag_;
    std::function<void()> tagWatcher_;
    std::function<void()> contentWatcher_;
    int rowGeneration_ = 0;
};

// The box side of a control of the box arrays; null for any other object.
BoxControl* AsBoxControl(QObject* control);
const BoxControl* AsBoxControl(const QObject* control);

}  // namespace boxes
