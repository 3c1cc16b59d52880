// Tab 0, the bill: the print buttons, the format options, page size,
// margins, format name and batch counter along the top, and below them the
// canvas frame with the page canvas, its scroll bars, the zoom bar and the
// format tree.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "mainwin/designer/mf_control_factory.h"
#include "mainwin/mf_twips.h"
#include "platform/runtime/vb_runtime.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

namespace mainwin {
namespace {

using ctl::ControlName;

struct OptionBox {
    const char* caption;
    const char* hint;
    ctl::Rect place;  // in `Frm`(0)
};

// `O2`(0..4): display, printing and lock options of the format.
const OptionBox kOptionBoxes[5] = {
    {"显示标尺(1厘米/大格；2毫米/小格)", "显示标尺网格，方便您根据打印偏差移动输入框。", {120, 90, 3750, 285}},
    {"纵向打印", "将单据纵向放入打印机打印时，请选择此项。", {120, 405, 1350, 285}},
    {"锁定格式", "选择此项后，格式被锁定，无法进行修改。", {5160, 90, 1200, 285}},
    {"卡纸器两边向中间收缩", "对于卡纸器两边向中间同时收缩的打印机，请选择此项。", {1500, 405, 2700, 285}},
    {"显示底图", "显示单据的背景图片。", {3930, 90, 1200, 285}},
};

// One row of a `Frame2` frame: axis title, red value label, and the button.
constexpr ctl::Rect kFirstTitle{90, 330, 1170, 255};
constexpr ctl::Rect kFirstValue{1260, 330, 600, 255};
constexpr ctl::Rect kSecondTitle{1890, 330, 1170, 255};
constexpr ctl::Rect kSecondValue{3060, 330, 600, 255};
constexpr ctl::Rect kFrameButton{3690, 270, 600, 360};

constexpr double kTabPageHeight = 11000;  // the tab control's design height
constexpr double kTopStripHeight = 1020;  // the canvas frame starts below it
constexpr double kBarThickness = 255;     // scroll bars

}  // namespace

void MF::BuildBillPage() {
    QFrame* page = Pic.at(0);
    BuildBillTopStrip(page);
    BuildCanvas(page);
    BuildCanvasChildren();
    ConnectCanvasNavigation();
}

void MF::BuildBillTopStrip(QFrame* page) {
    COM[kPrintBill] =
        ctl::MakeButton(page, ControlName("COM", kPrintBill), QStringLiteral("打印"), {30, 30, 1050, 690});
    COM[kPrintAllRecords] =
        ctl::MakeButton(page, ControlName("COM", kPrintAllRecords), QStringLiteral("全部打印"), {1110, 30, 1050, 690});
    COM[kPrintAllRecords]->setEnabled(false);  // until a batch is imported

    Frm[0] = ctl::MakeFrame(page, ControlName("Frm", 0), QString(), {2220, 0, 6450, 750});
    for (int i = 0; i < 5; ++i) {
        const OptionBox& box = kOptionBoxes[i];
        O2[i] = ctl::MakeCheckBox(Frm[0], ControlName("O2", i), QString::fromUtf8(box.caption), box.place);
        O2[i]->setToolTip(QString::fromUtf8(box.hint));
    }

    Frm[1] = ctl::MakeFrame(page, ControlName("Frm", 1), QString(), {8730, 0, 14400, 750});
    Frame2[1] = ctl::MakeFrame(Frm[1], ControlName("Frame2", 1), QStringLiteral("单据尺寸"), {90, 0, 4350, 720});
    Label2[3] = ctl::MakeLabel(Frame2[1], ControlName("Label2", 3), QStringLiteral("横向(毫米)："), kFirstTitle);
    // The page's design size until a format gives its own.
    document::Open().SetPageSize(QStringLiteral("180"), QStringLiteral("50"));
    Wid = ctl::MakeLabel(Frame2[1], QStringLiteral("Wid"), document::Open().PageWidth(), kFirstValue);
    Label2[2] = ctl::MakeLabel(Frame2[1], ControlName("Label2", 2), QStringLiteral("纵向(毫米)："), kSecondTitle);
    Hie = ctl::MakeLabel(Frame2[1], QStringLiteral("Hie"), document::Open().PageHeight(), kSecondValue);
    connect(&document::Open(), &document::OpenFormat::PageSizeChanged, Wid, [this] {
        Wid->setText(document::Open().PageWidth());
        Hie->setText(document::Open().PageHeight());
    });
    COM[kPageSize] = ctl::MakeButton(Frame2[1], ControlName("COM", kPageSize), QStringLiteral("设置"), kFrameButton);

    Frame2[0] = ctl::MakeFrame(Frm[1], ControlName("Frame2", 0), QStringLiteral("页边距"), {4530, 0, 4350, 720});
    Label2[0] = ctl::MakeLabel(Frame2[0], ControlName("Label2", 0), QStringLiteral("横向(毫米)："), kFirstTitle);
    // Blank until a format gives its offsets, which printing reads as neutral.
    document::Open().SetOffsets(QStringLiteral("    "), QStringLiteral("    "));
    M_X = ctl::MakeLabel(Frame2[0], QStringLiteral("M_X"), document::Open().OffsetX(), kFirstValue);
    M_X->setToolTip(QStringLiteral("当前单据打印的横向页边距。"));
    Label2[1] = ctl::MakeLabel(Frame2[0], ControlName("Label2", 1), QStringLiteral("纵向(毫米)："), kSecondTitle);
    M_Y = ctl::MakeLabel(Frame2[0], QStringLiteral("M_Y"), document::Open().OffsetY(), kSecondValue);
    M_Y->setToolTip(QStringLiteral("当前单据打印时的纵向页边距。"));
    connect(&document::Open(), &document::OpenFormat::OffsetsChanged, M_X, [this] {
        M_X->setText(document::Open().OffsetX());
        M_Y->setText(document::Open().OffsetY());
    });
    COM[kPrintCalibration] =
        ctl::MakeButton(Frame2[0], ControlName("COM", kPrintCalibration), QStringLiteral("校准"), kFrameButton);
    COM[kPrintCalibration]->setToolTip(QStringLiteral("重新设置横向和纵向页边距。"));
    for (QLabel* value : {Wid, Hie, M_X, M_Y})
        ctl::SetRedText(value);

    LFMT[1] = ctl::MakeLabel(Frm[1], ControlName("LFMT", 1), QStringLiteral("格式名："), {9000, 120, 840, 255});
    // Until the last format opens, the open format bears the label's
    // design-time caption, as it always did.
    document::Open().SetName(QStringLiteral("上次退出时格式"));
    LFMT[0] = ctl::MakeLabel(Frm[1], ControlName("LFMT", 0), document::Open().Name(), {9840, 120, 4500, 255});
    LFMT[0]->setToolTip(QStringLiteral("当前显示的单据格式名称（双击可选择其他格式）。"));
    Label1[0] = ctl::MakeLabel(Frm[1], ControlName("Label1", 0), QStringLiteral("单据数："), {9000, 420, 840, 255});
    R_Num[1] = ctl::MakeLabel(Frm[1], ControlName("R_Num", 1), QStringLiteral("1"), {9840, 420, 180, 255});
    R_Num[1]->setToolTip(QStringLiteral("当前显示单据在的序号。"));
    L_K[1] = ctl::MakeLabel(Frm[1], ControlName("L_K", 1), QStringLiteral("/"), {10050, 420, 120, 255});
    R_Num[0] = ctl::MakeLabel(Frm[1], ControlName("R_Num", 0), QStringLiteral("1"), {10200, 420, 900, 255});
    R_Num[0]->setToolTip(QStringLiteral("批量导入的单据数量。"));

    HS = ctl::MakeScrollBar(page, QStringLiteral("HS"), true, {0, kTopStripHeight - kBarThickness, 18000, kBarThickness});
}

void MF::BuildCanvas(QFrame* page) {
    const double frameHeight = kTabPageHeight - kTopStripHeight - kBarThickness;
    PFrm = ctl::MakePanel(page, QStringLiteral("PFrm"), {0, kTopStripHeight, 17700, frameHeight});
    PFrm->setFrameShape(QFrame::Panel);
    PFrm->setFrameShadow(QFrame::Sunken);
    PFrm->setBackgroundRole(QPalette::Dark);
    PFrm->setAutoFillBackground(true);

    // The page at zoom 1: 180 x 50 mm, the design size of `Wid` and `Hie`.
    PG = new boxes::PageCanvas(PFrm);
    PG->setObjectName(QStringLiteral("PG"));
    PG->setToolTip(QStringLiteral("点击右键，可添加输入框或清空输入框内容。"));
    ctl::SetPaperBackground(PG);
    PG->SetFrameSize(17700, frameHeight);
    PG->SetCanvasRect({0, 0, 10206, 2835});
    PG->MakeOpenPage();

    // The tree starts parked outside the frame's left edge.
    TV = MakeFormatTree(PFrm);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    twips::Place(TV, -3000, 330, 3000, frameHeight - 345);
    IML[1] = style()->standardIcon(QStyle::SP_ComputerIcon);
    IML[2] = style()->standardIcon(QStyle::SP_DirIcon);
    IML[3] = style()->standardIcon(QStyle::SP_FileIcon);

    // In the top strip beside the format name, off the bill it zooms.
    Fram = ctl::MakePanel(Frm[1], QStringLiteral("Fram"), {14460, 195, 1020, 360});
    const QString zoomGlyphs[3] = {QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("↔")};
    const QString zoomHints[3] = {QStringLiteral("放大"), QStringLiteral("缩小"), QStringLiteral("适合宽度")};
    for (int i = 0; i < 3; ++i) {
        Zm[i] = ctl::MakeButton(Fram, ControlName("Zm", i), zoomGlyphs[i], {15.0 + 330 * i, 15, 330, 330});
        Zm[i]->setToolTip(zoomHints[i]);
    }
    Fram->raise();

    VS = ctl::MakeScrollBar(page, QStringLiteral("VS"), false, {17745, kTopStripHeight, kBarThickness, frameHeight});
    PHS = ctl::MakeScrollBar(page, QStringLiteral("PHS"), true,
                             {0, kTabPageHeight - kBarThickness - 15, 17700, kBarThickness});
    PG->AttachScrollBars(PHS, VS);
}

void MF::SetPageSize(double widthMm, double heightMm) {
    PG->SetPageSize(widthMm, heightMm);
    O2_Click(0);
    O2_Click(4);
}

void MF::SetPageScrollBars() { PG->SetPageScrollBars(); }

void MF::DrawPageGrid() {
    const bool wantBackground = CheckValue(O2.at(4)) == 1;
    const QPixmap background = wantBackground ? TP->pixmap() : QPixmap();
    const bool showRuler = CheckValue(O2.at(0)) == 1;
    const bool backgroundShown = PG->DrawPageGrid(background, platform::Val(document::Open().PageWidth()), showRuler);
    boxes::SetNameLabelsVisible(LL, !backgroundShown);
}

}  // namespace mainwin
