#pragma once
// What the open format's boxes show at one moment, put back exactly later:
// each text box's text (with the caret of one being edited) and frame, each
// check box's tick, each picture box's content with the picture and drawing
// it shows. Work that runs records through the boxes out of the clerk's
// sight (the contents of a label sheet's records) takes it before and puts
// it back after, so the bill keeps what the clerk typed into it.
//
// Putting back runs no conversion, link or click handler: a box shows
// again what it showed, and what followed from that was there already.
// A box gone meanwhile (the canvas rebuilt) is skipped.
#include <QImage>
#include <QPointer>
#include <QString>

#include <vector>

namespace boxes {

class BoxArrays;
class CheckBox;
class PictureBox;
class TextBox;

class ShownContents {
public:
    explicit ShownContents(const BoxArrays& boxes);
    void Restore() const;

private:
    struct Text {
        QPointer<TextBox> box;
        QString text;
        int borderStyle;
        int anchor;
        int position;
    };
    struct Tick {
        QPointer<CheckBox> box;
        int value;
    };
    struct Picture {
        QPointer<PictureBox> box;
        QString linkItem;
        QImage picture;
        QImage surface;
        QString toolTip;
    };
    std::vector<Text> texts_;
    std::vector<Tick> ticks_;
    std::vector<Picture> pictures_;
};

}  // namespace boxes
