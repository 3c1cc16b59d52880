/*
 * Lets the user edit a line's width, end points, style and colour while a small sample shows the
 * look. Loading a row fills the fields and the sample; after that each handler puts a change mark
 * on its control. On OK the base class has the marked fields checked, then has the marked values
 * written to each target row, so the unmarked properties of the other selected lines survive. The
 * sample also holds the chosen colour, which has no field of its own.
 */
#include "mainwin/designer/pro_line_dialog.h"
#include "mainwin/mf.h"

#include "boxes/box_param_grid.h"
#include "designer/property_protocol.h"
#include "platform/runtime/vb_color.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/single_dialog.h"
#include "store/format_value_limits.h"
#include "store/grid_colors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <optional>

namespace mainwin {

namespace {

// Indexed like TT and kColumns, so the three must keep one order; CheckMarkedFields also passes
// these captions on with the values it checks.
const char* const kCaptions[] = {"粗细：", "起点X：", "起点Y：", "终点X：", "终点Y："};
const char* const kTips[] = {"", "输入框的横向位置。", "输入框的纵向位置。", "输入框的横向宽度。",
                             "输入框的纵向高度。"};
constexpr int kColumns[] = {12, 4, 5, 6, 7};
constexpr int kStyleColumn = 18;
constexpr int kColorColumn = 10;

// The style code of a list entry: its leading number.
int StyleCode(const QString& entry) { return static_cast<int>(platform::Val(entry)); }

}  // namespace

// ---- The sample line --------------------------------------------------------

LineSample::LineSample(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setMinimumSize(160, 40);
    // Without this the widget would not fill itself with its Window colour, and the white set
    // below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void LineSample::SetColor(qint32 color) {
    color_ = color;
    update();
}

void LineSample::SetLineWidth(int width) {
    width_ = width;
    update();
}

void LineSample::SetLineStyle(int style) {
    style_ = style;
    update();
}

void LineSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Codes 1-5 are Qt's pen styles by the same numbers.
    const Qt::PenStyle style = style_ >= 1 && style_ <= 5 ? static_cast<Qt::PenStyle>(style_) : Qt::SolidLine;
    // The width can be 0 here: a typed 0.4 passes the test in TT_Change and rounds to 0. It is
    // then drawn 1 wide.
    QPen pen(platform::VbColorToQColor(color_), std::max(1, width_), style);
    painter.setPen(pen);
    painter.drawLine(10, height() / 2, width() - 10, height() / 2);
}

// ---- The dialog -------------------------------------------------------------

ProLine::ProLine(boxes::BoxArrays& boxes)
    : PropertyDialogBase(boxes, 3, QStringLiteral("线条属性修改")) {
    setObjectName(QStringLiteral("ProLine"));
    auto* grid = new QGridLayout(this);
    const QString designValues[] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                    QStringLiteral("0"), QStringLiteral("0")};
    for (int k = 0; k < 5; ++k) {
        TT[k] = new QLineEdit(designValues[k], this);
        TT[k]->setObjectName(QStringLiteral("TT(%1)").arg(k));
        TT[k]->setToolTip(QString::fromUtf8(kTips[k]));
    }
    CMB = new QComboBox(this);
    CMB->setObjectName(QStringLiteral("CMB"));
    // StyleCode reads the number that starts an entry, and that number is what is stored and
    // drawn, so the wording may change but the number may not.
    CMB->addItems({QStringLiteral("1 - 实线"), QStringLiteral("2 - 虚线"), QStringLiteral("3 - 点画线"),
                   QStringLiteral("4 - 点虚线"), QStringLiteral("5 - 点点虚线")});
    const char* const buttonCaptions[] = {"颜色设置", "确  定", "取  消"};
    for (int k = 0; k < 3; ++k) {
        COM[k] = new QPushButton(QString::fromUtf8(buttonCaptions[k]), this);
        COM[k]->setObjectName(QStringLiteral("COM(%1)").arg(k));
    }
    Picture1 = new LineSample(this);

    grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[0]), this), 0, 0);
    grid->addWidget(TT[0], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("线型："), this), 0, 2);
    grid->addWidget(CMB, 0, 3);
    for (int k = 1; k < 5; ++k) {
        // Two fields to a row: k = 1 and 2 give row 1 at columns 0 and 2, k = 3 and 4 give row 2,
        // so each point has its X and Y side by side.
        const int r = 1 + (k - 1) / 2;
        const int c = ((k - 1) % 2) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[k]), this), r, c);
        grid->addWidget(TT[k], r, c + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("样式示例："), this), 3, 0);
    grid->addWidget(Picture1, 3, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : COM)
        buttons->addWidget(button);
    grid->addLayout(buttons, 4, 0, 1, 4);

    // Connected only after the initial texts are set and Picture1 exists, because TT_Change marks
    // the field and draws on the sample.
    for (int k = 0; k < 5; ++k)
        connect(TT[k], &QLineEdit::textChanged, this, [this, k] { TT_Change(k); });
    connect(TT[0], &QLineEdit::editingFinished, this, [this] { NormaliseWidth(); });
    // This signal comes only from the user, even when the same entry is picked again, so the shown
    // style can be marked for the other selected lines.
    connect(CMB, &QComboBox::activated, this, [this] { CMB_Click(); });
    for (int k = 0; k < 3; ++k)
        connect(COM[k], &QPushButton::clicked, this, [this, k] { COM_Click(k); });
    AnyChanged = false;
}

// Val takes the leading number: "3mm" becomes "3", while "abc" or an empty field counts as 0 and
// becomes "1".
void ProLine::NormaliseWidth() {
    const double v = platform::Val(TT[0]->text());
    const QString text = v > 0 ? platform::NumText(v) : QStringLiteral("1");
    if (TT[0]->text() != text)
        TT[0]->setText(text);
}

// Runs for setText as well as for typing. During LoadRow it passes the stored width to the sample,
// while MarkEdited ignores the call.
void ProLine::TT_Change(int index) {
    if (index == 0) {
        // The preview follows the typing; the text itself is left alone.
        const double v = platform::Val(TT[0]->text());
        // The upper bound keeps the cast within the range of int.
        if (v > 0 && v < 1e6)
            Picture1->SetLineWidth(static_cast<int>(platform::RoundHalfEven(v)));
    }
    MarkEdited(TT[index]);
}

void ProLine::CMB_Click() {
    Picture1->SetLineStyle(StyleCode(CMB->currentText()));
    MarkEdited(CMB);
}

void ProLine::COM_Click(int index) {
    switch (index) {
    case 0:
        if (const std::optional<qint32> color = designer::ChooseTextColor(Picture1->Color(), this)) {
            Picture1->SetColor(*color);
            MarkEdited(COM[0]);
        }
        break;
    case 1:
        // Done before the check, so a width of 0 or below is written as 1 instead of being
        // refused.
        if (designer::IsChangeMarked(TT[0]))
            NormaliseWidth();
        OkClicked();
        break;
    default:
        CancelClicked();
        break;
    }
}

void ProLine::LoadRow(int row) {
    const boxes::BoxParamGrid& grid = Grid();
    Picture1->SetColor(store::GetGridCellColor(grid, row, kColorColumn, false));
    for (int k = 0; k < 5; ++k)
        TT[k]->setText(grid.TextMatrix(row, kColumns[k]));
    // A stored width of 0 shows as 1, but the marks are cleared after loading, so the cell keeps
    // its 0 unless the width is edited.
    NormaliseWidth();
    // A style that is no number or no entry's code leaves the list as it is.
    if (const std::optional<double> code = platform::TryCDbl(grid.TextMatrix(row, kStyleColumn))) {
        for (int i = 0; i < CMB->count(); ++i) {
            if (StyleCode(CMB->itemText(i)) == *code) {
                // Setting the index from code does not raise activated, so CMB_Click does not run
                // and the sample needs its style set here.
                CMB->setCurrentIndex(i);
                Picture1->SetLineStyle(StyleCode(CMB->itemText(i)));
                break;
            }
        }
    }
}

QString ProLine::CheckMarkedFields() const {
    std::vector<designer::NumberFieldCheck> checks;
    for (int k = 0; k < 5; ++k) {
        // An unmarked field will not be written, so a bad stored value in it must not block OK.
        if (!designer::IsChangeMarked(TT[k]))
            continue;
        checks.push_back({QString::fromUtf8(kCaptions[k]), TT[k]->text(),
                          k == 0 ? designer::NumberRule::Positive : designer::NumberRule::NotNegative,
                          k == 0 ? store::FormatValue::FontSize : store::FormatValue::LineEnd});
    }
    return designer::FirstNumberProblem(checks);
}

void ProLine::WriteMarkedFields(int row) {
    boxes::BoxParamGrid& grid = Grid();
    // The result of ReadWholeNumber is used without a test, so CheckMarkedFields must have
    // accepted these same texts first, as ApplyEdits arranges.
    for (int k = 0; k < 5; ++k) {
        if (designer::IsChangeMarked(TT[k]))
            grid.SetTextMatrix(row, kColumns[k], designer::NumberCell(*designer::ReadWholeNumber(TT[k]->text())));
    }
    // Only the number is stored: "3 - 点画线" is written as 3, which LoadRow matches again.
    if (designer::IsChangeMarked(CMB))
        grid.SetTextMatrix(row, kStyleColumn, platform::NumText(StyleCode(CMB->currentText())));
    if (designer::IsChangeMarked(COM[0])) {
        qint32 color = Picture1->Color();
        store::SetGridCellColor(grid, row, kColorColumn, color, false);
    }
}

void OpenProLine(boxes::BoxArrays& boxes, int row) {
    ProLine* dialog = platform::ShowSingleDialog<ProLine>([&boxes] {
        auto* made = new ProLine(boxes);
        made->adjustSize();
        platform::CenterForm(made);
        return made;
    }, MainForm());
    dialog->OpenOnRow(row);
}

}  // namespace mainwin
