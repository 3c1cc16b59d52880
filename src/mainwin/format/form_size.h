#pragma once
// `FormSize` ("修改单据尺寸"): the paper size of the open format, in mm. It
// edits the captions `Wid` and `Hie` of the main window, resizes the page
// canvas and rebuilds the boxes at the new scale; the size reaches the
// database when the format is saved. Modeless, one at a time, destroyed
// when it closes; each opening reads the captions afresh.
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

namespace mainwin {

// A page size the dialog takes: both numbers above 0 and within the
// format's page limits, the width at most 20 times the height and the
// height at most 20 times the width (the bounds included). Each number is
// the leading number of its text ("210mm" is 210); nullopt for a size
// refused.
struct PageSizeMm {
    double width = 0;
    double height = 0;
};
std::optional<PageSizeMm> AcceptedPageSize(const QString& widthText, const QString& heightText);

// What the dialog says for a size it refuses.
inline const QString kPageRatioMessage = QStringLiteral("单据的宽度与高度比例应为1：20到20：1之间！");
// The first of: a side beyond its limit ("“单据宽度”必须在0到100000之间！"),
// the ratio (kPageRatioMessage); empty for a size the dialog takes.
QString PageSizeProblem(const QString& widthText, const QString& heightText);

class FormSize : public QWidget {
    Q_OBJECT
public:
    // Shows the dialog (`COM`(2) of the main window), making it when none
    // is open.
    static FormSize* ShowSingle();

    // `COM_Click`: 0 accepts: a size refused is said and the dialog stays
    // with the texts as typed; a new size goes to `Wid`, `Hie`, the page
    // and the boxes; then the dialog closes, also when nothing changed.
    // Any other index closes it without a change.
    void COM_Click(int index);

    QLineEdit* TX = nullptr;  // width in mm
    QLineEdit* TY = nullptr;  // height in mm
    QPushButton* COM0 = nullptr;
    QPushButton* COM1 = nullptr;

private:
    FormSize();
    void Form_Load();
    void ApplySize(const PageSizeMm& size);
};

}  // namespace mainwin
