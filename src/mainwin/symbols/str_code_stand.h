#pragma once
// `StrCodeStand`: the dialog "条码编码标准设置" that chooses the open
// format's barcode standard. Modeless, one at a time, nobody waits for it;
// its button applies the choice to `CurBarcodeStandard` and closes it, the
// title bar closes it without a change. Storing the standard with the
// format is the format saver's business.
#include <QWidget>

#include <array>

class QPushButton;
class QRadioButton;

namespace symbols {

class StrCodeStand : public QWidget {
    Q_OBJECT
public:
    StrCodeStand();

    // `OP`(0..2): " 39码", " EAN-13码", " 二维码".
    QRadioButton* Option(int index) const { return options_.at(static_cast<size_t>(index)); }
    // `Command1`: "确     定".
    QPushButton* Command1() const { return command1_; }

    // `Command1_Click`: the first selected option becomes the standard (no
    // selection keeps it), StandardApplied is sent and the window closes.
    void Apply();

signals:
    // Sent on every apply, also of the standard already current: the main
    // window then redraws every picture box (`SetPicBoxContent` with its
    // content) and, when the label tab shows, the label preview.
    void StandardApplied(int standard);

private:
    void Load();

    std::array<QRadioButton*, 3> options_{};
    QPushButton* command1_ = nullptr;
};

// Shows the dialog modeless as owner's window, created on first show; a
// dialog already open is raised and returned. Connect to StandardApplied
// with Qt::UniqueConnection, as the same window may come back.
StrCodeStand* ShowStrCodeStand(QWidget* owner);

}  // namespace symbols
