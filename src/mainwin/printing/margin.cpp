/*
 * Builds and runs the dialog for the two print offsets. The constructor makes the controls first
 * and then loads the document's offsets into the boxes, since loading, sizing and centring need
 * the finished layout. From then on the boxes hold plain text: nothing reaches the document until
 * button 0 is clicked, when both texts are checked against the format's limits and written
 * together. Checking and writing both read a text through Val, so the number tested is the number
 * stored.
 */
#include "mainwin/printing/margin.h"

#include "document/open_format.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "platform/windows/single_dialog.h"
#include "platform/windows/window_helpers.h"
#include "printing/check_figure.h"
#include "store/format_value_limits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace printing {
namespace {

const QString kExplanation =
    QStringLiteral("请在下列输入框中填入打印内容需要移动的距离，如需向反方向移动，请填写负数。") +
    QStringLiteral("\n\n") +
    QStringLiteral("【通常情况下，只需打印出如右图的校准黑块，量出横向边距和纵向边距填入输入框即可，数字可填写小数】");

// The picture shows the corner of the sheet at 4 pixels to the mm, large
// enough to tell the square from the distances around it.
constexpr double kPicturePixelsPerMm = 4.0;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* MakeOffsetBox(QWidget* parent, const QString& name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    return box;
}

QPushButton* MakePictureButton(QWidget* parent, int index, QStyle::StandardPixmap icon,
                               const QString& meaning) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("Comm%1").arg(index));
    button->setIcon(parent->style()->standardIcon(icon));
    // The button shows an icon and no text, so the accessible name is what tells a screen reader
    // its meaning.
    button->setAccessibleName(meaning);
    return button;
}

// The offset as the document holds it: the number the text begins with.
QString OffsetText(const QLineEdit* box) { return platform::NumText(platform::Val(box->text())); }

}  // namespace

QString MarginCaption() { return QStringLiteral("输入打印页边距"); }

Margin::Margin() : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Margin"));
    setWindowTitle(MarginCaption());
    BuildControls();
    Form_Load();
}

void Margin::BuildControls() {
    auto* lbl = MakeLabel(this, QStringLiteral("LBL"), kExplanation);
    lbl->setWordWrap(true);
    tx_ = MakeOffsetBox(this, QStringLiteral("TX"), QStringLiteral("横向打印页边距。"));
    ty_ = MakeOffsetBox(this, QStringLiteral("TY"), QStringLiteral("纵向打印页边距。"));
    auto* picture = MakeLabel(this, QStringLiteral("Image1"), QString());
    picture->setPixmap(QPixmap::fromImage(CheckFigureSheet(kPicturePixelsPerMm)));
    ok_ = MakePictureButton(this, 0, QStyle::SP_DialogOkButton, QStringLiteral("确定"));
    cancel_ = MakePictureButton(this, 1, QStyle::SP_DialogCancelButton, QStringLiteral("取消"));
    // The index passed on is what Comm_Click decides by: 0 confirms, 1 only closes.
    connect(ok_, &QPushButton::clicked, this, [this] { Comm_Click(0); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Comm_Click(1); });

    auto* rows = new QGridLayout;
    // The labels name the direction a positive number stands for, left and up; the explanation
    // above them asks for a negative number to go the other way.
    rows->addWidget(MakeLabel(this, QStringLiteral("L0"), QStringLiteral("向左移")), 0, 0);
    rows->addWidget(tx_, 0, 1);
    rows->addWidget(MakeLabel(this, QStringLiteral("L2"), QStringLiteral("毫米（横向边距）")), 0, 2);
    rows->addWidget(MakeLabel(this, QStringLiteral("L1"), QStringLiteral("向上移")), 1, 0);
    rows->addWidget(ty_, 1, 1);
    rows->addWidget(MakeLabel(this, QStringLiteral("L3"), QStringLiteral("毫米（纵向边距）")), 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* left = new QVBoxLayout;
    left->addLayout(rows);
    left->addStretch();
    left->addLayout(buttons);
    auto* lower = new QHBoxLayout;
    lower->addLayout(left);
    lower->addWidget(picture);
    // This layout is installed on the window itself; the layouts nested in it were made without a
    // parent and get their owner through addLayout.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl);
    layout->addLayout(lower);
}

// `Form_Load`.
void Margin::Form_Load() {
    platform::SetFormTopmost(this);
    tx_->setText(document::Open().OffsetX());
    ty_->setText(document::Open().OffsetY());
    // The size must be settled before centring, because CenterOnScreen works from the frame's
    // current width and height.
    adjustSize();
    CenterOnScreen();
}

// In the middle of the whole screen (not of the work area), as the form
// always opened.
void Margin::CenterOnScreen() {
    const QSizeF screen = platform::CurrentScreen().sizeTwips;
    const QSize frame = frameGeometry().size();
    // Half of the free space goes on each side, counted in twips: a screen 15360 wide and a frame
    // 6000 wide give a left of 4680.
    const double left = (screen.width() - platform::PixelsToTwips(frame.width())) / 2;
    const double top = (screen.height() - platform::PixelsToTwips(frame.height())) / 2;
    move(platform::TwipsToWholePixels(left, top));
}

namespace {

// The first offset beyond the format's limit, named; empty when both are within.
QString OffsetProblem(const QLineEdit* x, const QLineEdit* y) {
    // With both offsets beyond the limit only the horizontal one is reported; the vertical one
    // comes up at the next confirm, once the first is corrected.
    const QString problem = store::LimitProblem(QStringLiteral("横向打印页边距"), store::FormatValue::OffsetX,
                                                platform::Val(x->text()));
    if (!problem.isEmpty())
        return problem;
    return store::LimitProblem(QStringLiteral("纵向打印页边距"), store::FormatValue::OffsetY, platform::Val(y->text()));
}

}  // namespace

void Margin::Comm_Click(int index) {
    if (index == 0) {
        // Refused as the other dialogs refuse: said, and the window stays
        // with the texts as typed.
        if (const QString problem = OffsetProblem(tx_, ty_); !problem.isEmpty()) {
            platform::MsgBox(problem);
            return;
        }
        // Reached only when both offsets have passed, so one is not written without the other.
        document::Open().SetOffsets(OffsetText(tx_), OffsetText(ty_));
    }
    close();
}

// Form_Load runs only from the constructor, so an open window brought forward again keeps the
// texts typed so far instead of rereading the document.
Margin* ShowMargin(QWidget* owner) {
    return platform::ShowSingleDialog<Margin>([] { return new Margin; }, owner);
}

}  // namespace printing
