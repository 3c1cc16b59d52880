#pragma once
// Keeps the document's record of what the boxes hold (document/
// box_contents.h) in step with the canvas's boxes, both ways: each box made
// is registered with its row, what a box comes to show (typed, set, put
// back) is written into the document, and a content the document is given
// is shown by its box, which then runs its own handlers as a typed change
// would. Unloading the boxes clears the document's record.
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace document {
class BoxContents;
}

namespace boxes {

class BoxArrays;
class NameLabel;

class ContentsMirror {
public:
    explicit ContentsMirror(const BoxArrays& arrays) : arrays_(arrays) {}
    ~ContentsMirror();
    ContentsMirror(const ContentsMirror&) = delete;
    ContentsMirror& operator=(const ContentsMirror&) = delete;

    // From now on the boxes show contents (null: none): its record is made
    // anew from the live boxes.
    void Show(document::BoxContents* contents);
    document::BoxContents* Contents() const { return contents_; }

    // A box just made, before anything else hears of it: its content is
    // recorded and followed from now on, so that every handler of the box
    // finds the document as the box shows it.
    void BoxMade(QWidget* box, int index);
    // The prompt label of the box of that index, just made.
    void LabelMade(NameLabel* label, int index);
    // The box's Tag changed.
    void TagChanged(int index, const QString& tag);
    // Every box unloaded.
    void Cleared();
    // What the box of that index shows is written into the document: for
    // a box that came to show it with its signals held back.
    void Record(int index) const;

private:
    void Follow(QWidget* box, int index);
    void RecordFrame(int index) const;
    void ShowContent(int index) const;
    void ShowFrame(int index) const;
    void Register();
    void Reconnect();
    // The document is shown by these boxes (and by no newer ones).
    bool Showing() const;

    const BoxArrays& arrays_;
    document::BoxContents* contents_ = nullptr;
    // The context of the connections to the boxes of one canvas and to the
    // document: unloading or showing anew ends them all.
    std::unique_ptr<QObject> guard_;
    // While a box's own content is written into the document.
    mutable bool recording_ = false;
};

}  // namespace boxes
