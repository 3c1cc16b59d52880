// Tab 3, label sheets: the sheet selector along the top, the preview on the
// left and the settings panel at the right edge.
#include "mainwin/mf.h"

#include "mainwin/designer/mf_control_factory.h"
#include "mainwin/mf_twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace mainwin {
namespace {

using ctl::ControlName;

constexpr double kBarThickness = 255;
constexpr double kSettingsWidth = 2535;  // what shows of `Frm`(3) at the page's right edge
constexpr double kDesignWidth = 18000;
constexpr double kDesignHeight = 10000;

// The settings rows of `Picture1`, top to bottom: a title in `Label5`, then
// optionally a prefix in `Label6`, a number box `TNum` and a unit in `Label6`.
struct SettingRow {
    int title;  // `Label5` index, -1 none
    const char* titleText;
    int prefix;  // `Label6` index before the box, -1 none
    const char* prefixText;
    int box;  // `TNum` index, -1 none
    const char* boxText;
    int unit;  // `Label6` index after the box, -1 none
    const char* unitText;
};

const SettingRow kSettingRows[] = {
    {0, "标签个数设置：", -1, "", -1, "", -1, ""},
    {-1, "", 0, "横向数量", 0, "2", 1, "个"},
    {-1, "", 2, "纵向数量", 1, "4", 3, "个"},
    {1, "缩小倍数", 5, "1/", 2, "1.5", 4, "倍"},
    {2, "标签页数：", -1, "", -1, "", -1, ""},
    {3, "纸张宽度：", -1, "", 3, "205", 6, "毫米"},
    {4, "纸张高度：", -1, "", 4, "290", 7, "毫米"},
};

constexpr double kRowHeight = 390;
constexpr double kTitleLeft = 60;
constexpr double kBoxLeft = 1020;
constexpr double kBoxWidth = 660;
constexpr double kUnitLeft = 1740;

}  // namespace

void MF::BuildLabelPage() {
    QFrame* page = Pic.at(3);
    const double settingsLeft = kDesignWidth - kSettingsWidth;
    HS1 = ctl::MakeScrollBar(page, QStringLiteral("HS1"), true, {0, 0, settingsLeft, kBarThickness});
    VS1 = ctl::MakeScrollBar(page, QStringLiteral("VS1"), false,
                             {settingsLeft - kBarThickness, kBarThickness, kBarThickness, kDesignHeight});

    LFrm = ctl::MakePanel(page, QStringLiteral("LFrm"), {0, kBarThickness, settingsLeft - kBarThickness, kDesignHeight});
    LFrm->setFrameShape(QFrame::Panel);
    LFrm->setFrameShadow(QFrame::Sunken);
    LFrm->setBackgroundRole(QPalette::Dark);
    LFrm->setAutoFillBackground(true);
    PTag = ctl::MakeLabel(LFrm, QStringLiteral("PTag"), QString(), {150, 150, 6000, 8500});
    ctl::SetPaperBackground(PTag);
    TTP = ctl::MakeLabel(LFrm, QStringLiteral("TTP"), QString(), {0, 0, 50000, 50000});
    TTP->hide();  // a drawing surface, never looked at

    Frm[3] = ctl::MakeFrame(page, ControlName("Frm", 3), QString(), {settingsLeft, 0, kSettingsWidth, 4950});
    // Frameless and as large as the rows where the page has room for them,
    // so the rows stand where they would stand in the panel itself; the
    // layout lowers it, and widens it by a scroll bar, on a lower page.
    SettingsView = new QScrollArea(Frm[3]);
    SettingsView->setObjectName(QStringLiteral("SettingsView"));
    SettingsView->setFrameShape(QFrame::NoFrame);
    SettingsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    twips::Place(SettingsView, 30, 60, kSettingsWidth - 90, 4830);
    Picture1 = ctl::MakePanel(SettingsView, QStringLiteral("Picture1"), {0, 0, kSettingsWidth - 90, 4830});
    BuildLabelSettings();
    SettingsView->setWidget(Picture1);
}

void MF::BuildLabelSettings() {
    double top = 90;
    for (const SettingRow& row : kSettingRows) {
        // A title ends where the row's "1/" or number box starts.
        const double prefixLeft = kBoxLeft - 240;
        if (row.title >= 0) {
            const bool heading = row.title == 0;  // "标签个数设置：" has the row to itself
            const double end = heading ? kTitleLeft + 2300 : row.prefix >= 0 ? prefixLeft : kBoxLeft;
            Label5[row.title] = ctl::MakeLabel(Picture1, ControlName("Label5", row.title),
                                               QString::fromUtf8(row.titleText), {kTitleLeft, top, end - kTitleLeft, 255});
        }
        if (row.prefix >= 0) {
            const ctl::Rect place = row.title >= 0 ? ctl::Rect{prefixLeft, top, 240, 255}
                                                   : ctl::Rect{kTitleLeft, top, kBoxLeft - kTitleLeft, 255};
            Label6[row.prefix] = ctl::MakeLabel(Picture1, ControlName("Label6", row.prefix),
                                                QString::fromUtf8(row.prefixText), place);
        }
        if (row.box >= 0)
            TNum[row.box] = ctl::MakeTextBox(Picture1, ControlName("TNum", row.box),
                                             QString::fromUtf8(row.boxText), {kBoxLeft, top - 45, kBoxWidth, 330});
        if (row.unit >= 0)
            Label6[row.unit] = ctl::MakeLabel(Picture1, ControlName("Label6", row.unit),
                                              QString::fromUtf8(row.unitText), {kUnitLeft, top, 600, 255});
        top += kRowHeight;
    }
    PPS = ctl::MakeLabel(Picture1, QStringLiteral("PPS"), QStringLiteral("1/1"),
                         {kBoxLeft, 90 + 4 * kRowHeight, 1200, 255});

    CK[6] = ctl::MakeCheckBox(Picture1, ControlName("CK", 6), QStringLiteral("打印 标签分隔线"), {kTitleLeft, top + 30, 2300, 285});
    CK[6]->setChecked(true);
    CK[1] = ctl::MakeCheckBox(Picture1, ControlName("CK", 1), QStringLiteral("连同背景图打印"), {kTitleLeft, top + 360, 2300, 285});
    // Never shown, so nothing can tick it.
    TagDir = ctl::MakeCheckBox(Picture1, QStringLiteral("TagDir"), QStringLiteral("横向排列标签 "), {kTitleLeft, top + 690, 2300, 285});
    TagDir->hide();

    CB[14] = ctl::MakeButton(Picture1, ControlName("CB", 14), QStringLiteral("打  印  当 前 标 签"), {kTitleLeft, top + 720, 2250, 450});
    CB[14]->setToolTip(QStringLiteral("只打印当前显示的标签。"));
    CB[15] = ctl::MakeButton(Picture1, ControlName("CB", 15), QStringLiteral("当 前 页 开 始 打 印"), {kTitleLeft, top + 1260, 2250, 450});
    CB[15]->setToolTip(QStringLiteral("从当前显示的标签开始，打印其后所有标签。"));
}

}  // namespace mainwin
