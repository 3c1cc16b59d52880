/*
 * Moves one box's settings between its row in the parameter grid and the controls of a form with a
 * label, a position, an optional size, and a font and colour sample. The constructor builds the
 * groups from top to bottom, LoadRow fills them from the row, and the change handlers mark
 * whichever control was edited. CheckMarkedFields tests the marked numbers and WriteMarkedFields
 * stores marked fields, so an untouched field leaves its cell alone. The marks are the shared
 * state: a handler and WriteMarkedFields have to agree on which control carries the mark for a
 * setting.
 */
#include "mainwin/designer/pro_chk_dialog.h"
#include "mainwin/mf.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/label_side.h"
#include "designer/font_dialog.h"
#include "designer/property_protocol.h"
#include "mainwin/designer/mf_control_factory.h"
#include "mainwin/mf_twips.h"
#include "mainwin/designer/property_sample_box.h"
#include "platform/windows/center_form.h"
#include "platform/windows/single_dialog.h"
#include "store/format_value_limits.h"
#include "store/grid_colors.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace mainwin {

namespace {

// The columns of `TT(0)`-`TT(4)`.
constexpr std::array<int, 5> kFieldColumns = {boxes::kColLBL, boxes::kColX, boxes::kColY, boxes::kColW,
                                              boxes::kColH};
// Side, font name and colour stand outside kFieldColumns because no single TT field holds them:
// the side comes from the POS options, the other two from Sample.
constexpr int kSideColumn = boxes::kColDir;
constexpr int kFontNameColumn = boxes::kColFName;
constexpr int kColorColumn = boxes::kColColor;

const std::array<QString, 4> kSideCaptions = {QStringLiteral("控件上边"), QStringLiteral("控件左边"),
                                              QStringLiteral("控件右边"), QStringLiteral("控件下边")};
const QString kBoxTip = QStringLiteral("修改输入框内的字体/字号/颜色等。");

// The preview's model box, in twips of `Picture1`.
constexpr double kTxtLeft = 780, kTxtTop = 480, kTxtWidth = 600, kTxtHeight = 300;

// Describes one number field. The entry for TT(k) sits at index k - 1, so TT(3), the width, uses
// kNumberFields[2]. TT(0) holds free text and has no entry here.
struct NumberField {
    const char* caption;
    const char* tip;
    designer::NumberRule rule;
    store::FormatValue limit;
};
// `TT(1)`-`TT(4)`: positions may be 0, sizes must be above it.
const std::array<NumberField, 4> kNumberFields = {{
    {"横向坐标：", "输入框的横向位置。", designer::NumberRule::NotNegative, store::FormatValue::BoxX},
    {"纵向坐标：", "输入框的纵向位置。", designer::NumberRule::NotNegative, store::FormatValue::BoxY},
    {"宽：", "输入框的横向宽度。", designer::NumberRule::Positive, store::FormatValue::BoxWidth},
    {"高：", "输入框的纵向高度。", designer::NumberRule::Positive, store::FormatValue::BoxHeight},
}};

QString Cell(const boxes::BoxParamGrid& grid, int row, int col) { return grid.TextMatrix(row, col); }

// The picture of an OK or Cancel button: its sign and its word.
QIcon ButtonPicture(bool ok) {
    // The sign takes the left 24 pixels and the word the remaining 40. BuildButtons sets the icon
    // size to the same 64 by 24, so a change of size here has to be made there too.
    QPixmap pixmap(64, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ok ? QColor(0, 128, 0) : QColor(192, 0, 0), 3));
    if (ok) {
        painter.drawLine(QPointF(3, 12), QPointF(9, 19));
        painter.drawLine(QPointF(9, 19), QPointF(20, 4));
    } else {
        painter.drawLine(QPointF(4, 5), QPointF(18, 19));
        painter.drawLine(QPointF(18, 5), QPointF(4, 19));
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(24, 0, 40, 24), Qt::AlignVCenter | Qt::AlignLeft,
                     ok ? QStringLiteral("确定") : QStringLiteral("取消"));
    return QIcon(pixmap);
}

}  // namespace

// withSize decides whether TT(3) and TT(4) are created. Without it they stay null, which is why
// loading, checking and writing test each pointer before using it.
LabelledBoxDialog::LabelledBoxDialog(boxes::BoxArrays& boxes, int kind, const QString& caption, bool withSize)
    : PropertyDialogBase(boxes, kind, caption), withSize_(withSize) {
    // The order of the four calls matters: BuildPlaceGroup sets formHeight_ to its lower edge, and
    // the font group and the buttons each start from that value and move it down.
    BuildLabelGroup();
    BuildPlaceGroup();
    BuildFontGroup();
    BuildButtons();
    // formHeight_ is final only now. With a size it runs 3040, 4060, 4720 twips through the last
    // three builders; without one it runs 2620, 3640, 4300.
    setFixedSize(twips::ToPixels(5400), twips::ToPixels(formHeight_));
    // The design values: the label to the left of its box.
    POS[boxes::kSideLeft]->setChecked(true);
    // setChecked does not emit clicked, so POS_Click has not run and the preview label must be
    // placed by hand. Calling PlacePreviewLabel directly also leaves the side unmarked.
    PlacePreviewLabel(boxes::kSideLeft);
}

void LabelledBoxDialog::BuildLabelGroup() {
    QGroupBox* group = ctl::MakeFrame(this, QStringLiteral("Frame1"), QStringLiteral("标签内容/位置"),
                                      {120, 60, 5160, 1740});
    ctl::MakeLabel(group, QStringLiteral("Label1"), QStringLiteral("内容："), {180, 330, 600, 255});
    TT[0] = ctl::MakeTextBox(group, ctl::ControlName("TT", 0), QString(), {780, 280, 2100, 300});
    TT[0]->setToolTip(QStringLiteral("输入框的提示标签内容。"));
    for (int side = 0; side < 4; ++side) {
        POS[side] = new QRadioButton(kSideCaptions[side], group);
        POS[side]->setObjectName(ctl::ControlName("POS", side));
        POS[side]->setToolTip(QStringLiteral("输入框的提示标签所在位置。"));
        // Lays the options out two by two in side order: side 3 gets column 1 and row 1, so left
        // is 180 + 1380 = 1560 and top is 760 + 420 = 1180.
        twips::Place(POS[side], 180 + (side % 2) * 1380, 760 + (side / 2) * 420, 1320, 300);
        // A click, by the user or by loading, places the preview label.
        connect(POS[side], &QRadioButton::clicked, this, [this, side] { POS_Click(side); });
    }
    Picture1 = ctl::MakePanel(group, QStringLiteral("Picture1"), {3000, 240, 2040, 1380});
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setToolTip(QStringLiteral("标签位置示例显示。"));
    TXT = ctl::MakeTextBox(Picture1, QStringLiteral("TXT"), QStringLiteral("示例"),
                           {kTxtLeft, kTxtTop, kTxtWidth, kTxtHeight});
    // The model box is there to be looked at: it takes no typing and no focus, so Tab passes over
    // it.
    TXT->setReadOnly(true);
    TXT->setFocusPolicy(Qt::NoFocus);
    LBL = ctl::MakeLabel(Picture1, QStringLiteral("LBL"), QStringLiteral("标签"), {0, 0, 600, 240});
    // Connected after LBL exists, because TT_Change(0) copies the text into LBL straight away.
    connect(TT[0], &QLineEdit::textChanged, this, [this] { TT_Change(0); });
}

void LabelledBoxDialog::BuildPlaceGroup() {
    const int fields = withSize_ ? 4 : 2;
    const double height = withSize_ ? 1180 : 760;
    QGroupBox* group = ctl::MakeFrame(this, QStringLiteral("Frame2"), QStringLiteral("内容框位置/大小(毫米)"),
                                      {120, 1860, 5160, height});
    for (int k = 1; k <= fields; ++k) {
        const NumberField& field = kNumberFields[k - 1];
        // Two fields to a line: k = 4 gives left 180 + 2520 = 2700 and top 300 + 420 = 720. The
        // text box itself starts 1000 twips further right, after its caption.
        const double left = 180 + ((k - 1) % 2) * 2520;
        const double top = 300 + ((k - 1) / 2) * 420;
        ctl::MakeLabel(group, ctl::ControlName("Label", 10 + k), QString::fromUtf8(field.caption),
                       {left, top + 40, 1000, 255});
        TT[k] = ctl::MakeTextBox(group, ctl::ControlName("TT", k), QStringLiteral("0"), {left + 1000, top, 1260, 300});
        TT[k]->setToolTip(QString::fromUtf8(field.tip));
        // The starting "0" is handed over before this connection, so creating the field does not
        // mark it as edited.
        connect(TT[k], &QLineEdit::textChanged, this, [this, k] { TT_Change(k); });
    }
    formHeight_ = int(1860 + height);
}

void LabelledBoxDialog::BuildFontGroup() {
    const double top = formHeight_ + 60;
    QGroupBox* group =
        ctl::MakeFrame(this, QStringLiteral("Frame3"), QStringLiteral("输入框"), {120, top, 5160, 960});
    COM[2] = ctl::MakeButton(group, ctl::ControlName("COM", 2), QStringLiteral("字体设置"), {180, 300, 1000, 360});
    COM[4] = ctl::MakeButton(group, ctl::ControlName("COM", 4), QStringLiteral("字体"), {1240, 300, 700, 360});
    COM[5] = ctl::MakeButton(group, ctl::ControlName("COM", 5), QStringLiteral("颜色"), {2000, 300, 700, 360});
    // The indexes are listed one by one because COM has a null entry at 3.
    for (int index : {2, 4, 5})
        COM[index]->setToolTip(kBoxTip);
    Sample = new PropertySampleBox(QStringLiteral("示例Aa"), group);
    // The sample is named as number 7 of the TT controls but is not stored in the TT array, which
    // ends at 4.
    Sample->setObjectName(ctl::ControlName("TT", 7));
    Sample->setToolTip(QStringLiteral("输入框字体/字号/颜色等示例显示。"));
    twips::Place(Sample, 2820, 240, 2220, 600);
    connect(Sample, &QLineEdit::textChanged, this, [this] { TT_Change(7); });
    connect(COM[2], &QPushButton::clicked, this, [this] { COM_Click(2); });
    connect(COM[4], &QPushButton::clicked, this, [this] { COM_Click(4); });
    connect(COM[5], &QPushButton::clicked, this, [this] { COM_Click(5); });
    formHeight_ = int(top + 960);
}

void LabelledBoxDialog::BuildButtons() {
    const double top = formHeight_ + 120;
    for (int index : {0, 1}) {
        COM[index] = ctl::MakeButton(this, ctl::ControlName("COM", index), QString(),
                                     {index == 0 ? 2520.0 : 3960.0, top, 1320, 420});
        // The word is painted into the icon and the button's own text is empty, so the accessible
        // name is what gives a screen reader something to read.
        COM[index]->setIcon(ButtonPicture(index == 0));
        COM[index]->setIconSize(QSize(64, 24));
        COM[index]->setAccessibleName(index == 0 ? QStringLiteral("确定") : QStringLiteral("取消"));
    }
    COM[0]->setDefault(true);
    connect(COM[0], &QPushButton::clicked, this, [this] { COM_Click(0); });
    connect(COM[1], &QPushButton::clicked, this, [this] { COM_Click(1); });
    formHeight_ = int(top + 420 + 120);
}

// ---- Handlers ------------------------------------------------------------

void LabelledBoxDialog::TT_Change(int index) {
    // A new label text changes the label's width, so the preview is placed again on the side
    // chosen at present.
    if (index == 0) {
        LBL->setText(TT[0]->text());
        PlacePreviewLabel(ChosenSide());
    }
    // Index 7 stands for Sample and must not reach TT[index], which has five entries. The cast
    // gives both branches a common pointer type.
    MarkEdited(index == 7 ? static_cast<QObject*>(Sample) : TT[index]);
}

void LabelledBoxDialog::POS_Click(int side) {
    PlacePreviewLabel(side);
    // All four options share one mark, kept on POS(0) whichever side was clicked.
    // WriteMarkedFields tests that mark and asks ChosenSide for the actual side.
    MarkEdited(POS[0]);
}

int LabelledBoxDialog::ChosenSide() const {
    for (int side = 0; side < 4; ++side)
        if (POS[side]->isChecked())
            return side;
    return boxes::kSideAbove;
}

void LabelledBoxDialog::PlacePreviewLabel(int side) {
    // The label is fitted to its text first, since NameLabelPlace works from the label's measured
    // width and height. If it returns no place, the label stays where it was.
    LBL->adjustSize();
    const QRectF label = twips::Placement(LBL);
    const std::optional<boxes::LabelPlace> place =
        boxes::NameLabelPlace(side, kTxtLeft, kTxtTop, kTxtWidth, kTxtHeight, label.width(), label.height());
    if (place)
        twips::Place(LBL, place->left, place->top, label.width(), label.height());
}

void LabelledBoxDialog::COM_Click(int index) {
    switch (index) {
    case 0:
        OkClicked();
        break;
    case 1:
        CancelClicked();
        break;
    case 2:
        ChooseFont();
        break;
    case 4:
        ChooseFontNameOfSample();
        break;
    case 5:
        ChooseColorOfSample();
        break;
    default:
        break;
    }
}

// Passes Sample alone: the whole font is covered by the sample's own mark, while the next two
// methods also pass the button that carries the mark for their single setting.
void LabelledBoxDialog::ChooseFont() { ChooseSampleFont(Sample); }

// Nothing may use the dialog's members after this call, as the dialog can be gone by the time it
// returns.
void LabelledBoxDialog::ChooseFontNameOfSample() { ChooseSampleFontName(Sample, COM[4]); }

void LabelledBoxDialog::ChooseColorOfSample() { ChooseSampleColor(Sample, COM[5]); }

// ---- Loading and applying --------------------------------------------------

// Each field is filled through its own handler, so the preview follows;
// the base clears every mark once the row is loaded.
void LabelledBoxDialog::LoadRow(int row) {
    const boxes::BoxParamGrid& grid = Grid();
    // A changed text runs TT_Change(0), which places the preview for the side still chosen from
    // before. The side is loaded next, and POS_Click then puts the label in its right place.
    TT[0]->setText(Cell(grid, row, kFieldColumns[0]));
    const int side = boxes::DirTextToCode(Cell(grid, row, kSideColumn));
    POS[side]->setChecked(true);
    // Called directly because setChecked does not emit clicked; without it the option would change
    // but the preview label would not move.
    POS_Click(side);
    for (int k = 1; k < int(TT.size()); ++k)
        if (TT[k])
            TT[k]->setText(Cell(grid, row, kFieldColumns[k]));
    boxes::SetCtlFontFromRow(grid, row, Sample);
}

// A number field that is marked must hold a whole number within the
// format's limit: a row cell the saved format cannot hold would move every
// selected box.
QString LabelledBoxDialog::CheckMarkedFields() const {
    std::vector<designer::NumberFieldCheck> fields;
    // Unmarked fields are left out on purpose: they are not written, so an odd value already in
    // the row does not keep the user from changing something else.
    for (int k = 1; k < int(TT.size()); ++k)
        if (TT[k] && designer::IsChangeMarked(TT[k])) {
            const NumberField& field = kNumberFields[k - 1];
            fields.push_back({QString::fromUtf8(field.caption), TT[k]->text(), field.rule, field.limit});
        }
    return designer::FirstNumberProblem(fields);
}

// The order of the row's writes: font name, colour, side, the fields, and
// the sample's whole font last, so that it wins over the name and colour.
void LabelledBoxDialog::WriteMarkedFields(int row) {
    boxes::BoxParamGrid& grid = Grid();
    // The button is the mark holder for the font name, as COM(5) is for the colour. The values
    // themselves are read from Sample, the working copy.
    if (designer::IsChangeMarked(COM[4]))
        grid.SetTextMatrix(row, kFontNameColumn, Sample->FontName());
    if (designer::IsChangeMarked(COM[5])) {
        qint32 color = Sample->ForeColor();
        store::SetGridCellColor(grid, row, kColorColumn, color, false);
    }
    if (designer::IsChangeMarked(POS[0]))
        grid.SetTextMatrix(row, kSideColumn, boxes::DirCodeToText(ChosenSide()));
    if (designer::IsChangeMarked(TT[0]))
        grid.SetTextMatrix(row, kFieldColumns[0], TT[0]->text());
    // Starts at 1 because TT(0) is text and was written above without number conversion. The cell
    // gets the parsed number, not the typed text.
    for (int k = 1; k < int(TT.size()); ++k)
        if (TT[k] && designer::IsChangeMarked(TT[k]))
            grid.SetTextMatrix(row, kFieldColumns[k],
                               designer::NumberCell(designer::ReadWholeNumber(TT[k]->text()).value_or(0)));
    if (designer::IsChangeMarked(Sample))
        boxes::SetRowFontFromCtl(grid, row, Sample);
}

// Passes false for the size, so the form has a position but no TT(3) or TT(4).
ProChk::ProChk(boxes::BoxArrays& boxes)
    : LabelledBoxDialog(boxes, boxes::kCheckBox, QStringLiteral("修改可选框属性"), false) {
    setObjectName(QStringLiteral("ProChk"));
}

ProChk* OpenProChk(boxes::BoxArrays& boxes, int row) {
    ProChk* dialog = platform::ShowSingleDialog<ProChk>([&boxes] {
        auto* made = new ProChk(boxes);
        platform::CenterForm(made);
        return made;
    }, MainForm());
    // Runs for a newly made dialog and for one already open alike, so a second call moves the open
    // dialog to the new row.
    dialog->OpenOnRow(row);
    return dialog;
}

}  // namespace mainwin
