/*
 * Edits the text, place, spacing, alignment, font and colour of a label box through its row in the
 * parameter grid. LoadRow spreads the row over the controls, their change signals mark what was
 * edited, and WriteMarkedFields puts the marked settings back after CheckMarkedFields has accepted
 * the numbers. Sample is the working copy of font, colour and alignment, and the writes read those
 * from it. Line spacing and alignment share one packed cell, so loading, checking and writing
 * treat that pair apart from the plain fields.
 */
#include "mainwin/designer/pro_lbl_dialog.h"
#include "mainwin/mf.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_param_grid.h"
#include "boxes/pack_spacing_align.h"
#include "designer/font_dialog.h"
#include "designer/property_protocol.h"
#include "mainwin/designer/property_sample_box.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/single_dialog.h"
#include "printing/spacing_align.h"
#include "store/format_value_limits.h"
#include "store/grid_colors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace mainwin {

namespace {

// This table and the four below it are parallel: index k describes TT(k) in each, so a field added
// or moved in one has to be added or moved in the others.
const char* const kCaptions[] = {"内容：", "横向坐标：", "纵向坐标：", "宽：", "高：", "字间距：", "行间距："};
const char* const kTips[] = {"输入框的提示标签内容。", "输入框的横向位置。",   "输入框的纵向位置。",
                             "输入框的横向宽度。",     "输入框的纵向高度。",   "输入框打印时的字间距。",
                             "输入框打印时的行间距。"};
// TT(3), the width, maps to column 6. The loops over this table stop at k = 5, because column 9 is
// packed and is handled through kSpacingAlignColumn.
constexpr int kColumns[] = {2, 4, 5, 6, 7, 8, 9};
constexpr designer::NumberRule kRules[] = {designer::NumberRule::Any,         designer::NumberRule::NotNegative,
                                           designer::NumberRule::NotNegative, designer::NumberRule::Positive,
                                           designer::NumberRule::Positive,    designer::NumberRule::Any,
                                           designer::NumberRule::Any};
// Entry 0 only keeps the indexes in step: TT(0) is free text and the number check starts at k = 1.
constexpr store::FormatValue kLimits[] = {store::FormatValue::BoxX,         store::FormatValue::BoxX,
                                          store::FormatValue::BoxY,         store::FormatValue::BoxWidth,
                                          store::FormatValue::BoxHeight,    store::FormatValue::LetterSpacing,
                                          store::FormatValue::LineSpacing};
constexpr int kSpacingAlignColumn = 9;
constexpr int kFontNameColumn = 11;
constexpr int kColorColumn = 10;
const QString kFontTip = QStringLiteral("修改输入框内的字体/字号/颜色等。");

}  // namespace

ProLBL::ProLBL(boxes::BoxArrays& boxes) : PropertyDialogBase(boxes, 4, QStringLiteral("标签属性修改")) {
    setObjectName(QStringLiteral("ProLBL"));
    TT0 = new QPlainTextEdit(this);
    TT0->setObjectName(QStringLiteral("TT(0)"));
    TT0->setToolTip(QString::fromUtf8(kTips[0]));
    TT0->setMaximumHeight(60);
    for (int k = 1; k <= 6; ++k) {
        TT[k] = new QLineEdit(QStringLiteral("0"), this);
        TT[k]->setObjectName(QStringLiteral("TT(%1)").arg(k));
        TT[k]->setToolTip(QString::fromUtf8(kTips[k]));
    }
    // Limits the two spacing fields to six characters, a minus sign included, ahead of the range
    // check.
    TT[5]->setMaxLength(6);
    TT[6]->setMaxLength(6);
    Sample = new PropertySampleBox(QStringLiteral("标签示例"), this);
    Sample->setToolTip(QStringLiteral("输入框字体/字号/颜色等示例显示。"));
    const char* const alignCaptions[] = {"居左", "居右", "居中"};
    for (int i = 0; i < 3; ++i) {
        OpA[i] = new QRadioButton(QString::fromUtf8(alignCaptions[i]), this);
        OpA[i]->setObjectName(QStringLiteral("OpA(%1)").arg(i));
    }
    OpA[0]->setChecked(true);
    // The numbering differs from the check-box dialog: here 0 is the whole font, 1 is OK and 2 is
    // Cancel. There is no button 3, so the loops over COM name their indexes.
    const std::pair<int, const char*> buttons[] = {{0, "字体设置"}, {1, "确  定"}, {2, "取  消"}, {4, "字体"}, {5, "颜色"}};
    for (const auto& [k, caption] : buttons) {
        COM[k] = new QPushButton(QString::fromUtf8(caption), this);
        COM[k]->setObjectName(QStringLiteral("COM(%1)").arg(k));
    }
    for (int k : {0, 4, 5})
        COM[k]->setToolTip(kFontTip);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(kCaptions[0]), this), 0, 0);
    layout->addWidget(TT0, 0, 1, 1, 3);
    auto* place = new QGroupBox(QStringLiteral("内容框位置/大小(毫米)"), this);
    auto* placeGrid = new QGridLayout(place);
    for (int k = 1; k <= 4; ++k) {
        // Caption and field take neighbouring cells, two pairs to a line: k = 4 puts its caption
        // in row 1, column 2 and its field in row 1, column 3.
        placeGrid->addWidget(new QLabel(QString::fromUtf8(kCaptions[k]), place), (k - 1) / 2, ((k - 1) % 2) * 2);
        placeGrid->addWidget(TT[k], (k - 1) / 2, ((k - 1) % 2) * 2 + 1);
    }
    layout->addWidget(place, 1, 0, 1, 4);
    auto* typeset = new QGroupBox(QStringLiteral("排版方式"), this);
    auto* typesetGrid = new QGridLayout(typeset);
    typesetGrid->addWidget(new QLabel(QString::fromUtf8(kCaptions[5]), typeset), 0, 0);
    typesetGrid->addWidget(TT[5], 0, 1);
    typesetGrid->addWidget(new QLabel(QString::fromUtf8(kCaptions[6]), typeset), 0, 2);
    typesetGrid->addWidget(TT[6], 0, 3);
    for (int i = 0; i < 3; ++i)
        typesetGrid->addWidget(OpA[i], 1, i);
    layout->addWidget(typeset, 2, 0, 1, 4);
    auto* fontGroup = new QGroupBox(QStringLiteral("字体/字号/示例"), this);
    auto* fontGrid = new QGridLayout(fontGroup);
    fontGrid->addWidget(COM[0], 0, 0);
    fontGrid->addWidget(COM[4], 0, 1);
    fontGrid->addWidget(COM[5], 0, 2);
    fontGrid->addWidget(Sample, 1, 0, 1, 3);
    layout->addWidget(fontGroup, 3, 0, 1, 4);
    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch();
    okCancel->addWidget(COM[1]);
    okCancel->addWidget(COM[2]);
    layout->addLayout(okCancel, 4, 0, 1, 4);

    // The signals are connected once every control has its starting value, so building the form
    // marks nothing.
    connect(TT0, &QPlainTextEdit::textChanged, this, [this] { MarkEdited(TT0); });
    for (int k = 1; k <= 6; ++k)
        connect(TT[k], &QLineEdit::textChanged, this, [this, k] { MarkEdited(TT[k]); });
    connect(Sample, &QLineEdit::textChanged, this, [this] { MarkEdited(Sample); });
    for (int i = 0; i < 3; ++i)
        connect(OpA[i], &QRadioButton::clicked, this, [this, i] { OpA_Click(i); });
    for (int k : {0, 1, 2, 4, 5})
        connect(COM[k], &QPushButton::clicked, this, [this, k] { COM_Click(k); });
    // A freshly built form counts as unedited.
    AnyChanged = false;
}

// Keeps the choice on the sample, from which WriteMarkedFields takes it, and marks OpA(0) for all
// three options. LoadRow calls this itself, since setChecked emits no clicked.
void ProLBL::OpA_Click(int index) {
    Sample->SetAlignment(index);
    MarkEdited(OpA[0]);
}

// Cancel is button 2 and is reached through the default branch, as is any other index without a
// case.
void ProLBL::COM_Click(int index) {
    switch (index) {
    case 0:
        ChooseSampleFont(Sample);
        break;
    case 4:
        ChooseSampleFontName(Sample, COM[4]);  // the dialog may be gone now
        break;
    case 5:
        ChooseSampleColor(Sample, COM[5]);
        break;
    case 1:
        OkClicked();
        break;
    default:
        CancelClicked();
        break;
    }
}

void ProLBL::LoadRow(int row) {
    const boxes::BoxParamGrid& grid = Grid();
    TT0->setPlainText(grid.TextMatrix(row, kColumns[0]));
    // Stops at 5 because TT(6) shows just the spacing part of a packed cell, which is taken apart
    // below.
    for (int k = 1; k <= 5; ++k)
        TT[k]->setText(grid.TextMatrix(row, kColumns[k]));
    const double packed = platform::Val(grid.TextMatrix(row, kSpacingAlignColumn));
    TT[6]->setText(platform::NumText(printing::GetLineSpacing(packed)));
    // An alignment code above 2 cannot be shown: options and sample stay.
    const std::optional<int> alignment = boxes::SpacingAlignAlignment(packed);
    if (alignment && *alignment >= 0 && *alignment <= 2) {
        OpA[*alignment]->setChecked(true);
        OpA_Click(*alignment);
    }
    boxes::SetCtlFontFromRow(grid, row, Sample);
}

QString ProLBL::CheckMarkedFields() const {
    std::vector<designer::NumberFieldCheck> checks;
    for (int k = 1; k <= 6; ++k) {
        // Choosing an alignment rewrites the shared cell, and with it the line spacing. TT(6) is
        // therefore checked even when it was not edited itself.
        const bool spacingWritten = k == 6 && designer::IsChangeMarked(OpA[0]);
        if (designer::IsChangeMarked(TT[k]) || spacingWritten)
            checks.push_back({QString::fromUtf8(kCaptions[k]), TT[k]->text(), kRules[k], kLimits[k]});
    }
    return designer::FirstNumberProblem(checks);
}

void ProLBL::WriteMarkedFields(int row) {
    boxes::BoxParamGrid& grid = Grid();
    if (designer::IsChangeMarked(COM[4]))
        grid.SetTextMatrix(row, kFontNameColumn, Sample->FontName());
    if (designer::IsChangeMarked(COM[5])) {
        qint32 color = Sample->ForeColor();
        store::SetGridCellColor(grid, row, kColorColumn, color, false);
    }
    if (designer::IsChangeMarked(TT0))
        grid.SetTextMatrix(row, kColumns[0], TT0->toPlainText());
    for (int k = 1; k <= 5; ++k) {
        // Reading the result without a test relies on CheckMarkedFields having accepted this same
        // text beforehand.
        if (designer::IsChangeMarked(TT[k]))
            grid.SetTextMatrix(row, kColumns[k], designer::NumberCell(*designer::ReadWholeNumber(TT[k]->text())));
    }
    // Line spacing and alignment share the column: always written together.
    if (designer::IsChangeMarked(TT[6]) || designer::IsChangeMarked(OpA[0])) {
        // TT(6) is read even when just the alignment was marked. With 3 in the field and the
        // centre option chosen, the cell is packed from spacing 3 and alignment 2, so neither half
        // is lost.
        const double spacing = *designer::ReadWholeNumber(TT[6]->text());
        const double packed = boxes::PackSpacingAlign(spacing, static_cast<qint16>(Sample->Alignment()));
        grid.SetTextMatrix(row, kSpacingAlignColumn, designer::NumberCell(packed));
    }
    // Comes last, so the sample's whole font prevails over a name or colour written above.
    if (designer::IsChangeMarked(Sample))
        boxes::SetRowFontFromCtl(grid, row, Sample);
}

void OpenProLBL(boxes::BoxArrays& boxes, int row) {
    ProLBL* dialog = platform::ShowSingleDialog<ProLBL>([&boxes] {
        auto* made = new ProLBL(boxes);
        // The layout decides this dialog's size, so it has to be fitted before centring; otherwise
        // CenterForm would work from a size that is not final.
        made->adjustSize();
        platform::CenterForm(made);
        return made;
    }, MainForm());
    dialog->OpenOnRow(row);
}

}  // namespace mainwin
