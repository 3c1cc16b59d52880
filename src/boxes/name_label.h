#pragma once
// `NameLabel`: the prompt label of a text, check or picture box (array
// `LL`, same index as its box), telling the user what to type where. It
// is not a box: it has no `BoxKind` and no row; its caption is the box's
// `LBL`. With AutoSize (the design value) its width and height follow its
// caption and font, measured in the font's metrics, so the label stands
// flush against its box whatever it says.
#include "boxes/label_base.h"

#include <QFont>
#include <QString>

#include <optional>

namespace boxes {

class NameLabel : public LabelBase {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
public:
    explicit NameLabel(QWidget* parent = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

signals:
    // After every caption set, changed or not.
    void CaptionSet();

protected:
    void CaptionChanged() override;

private:
    void FitCaption();
    bool FitsAlready(const QFont& font) const;

    // What the last fit measured and the size it gave: applying a row
    // re-sets caption and font, mostly to what they were, and measuring
    // again would only give the same size. Empty until the first fit.
    struct Fitted {
        QString caption;
        QFont font;
        int frame = 0;
        double width = 0;
        double height = 0;
    };
    std::optional<Fitted> fitted_;
    bool autoSize_ = false;
};

}  // namespace boxes
