// What lives on the page canvas `PG` from the start: the templates of the
// five box kinds and of the name labels, which every input box is copied
// from and which never show themselves, and the canvas's hidden helpers.
#include "mainwin/mf.h"

#include "mainwin/mf_control_factory.h"
#include "mainwin/mf_twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace mainwin {
namespace {

using ctl::ControlName;

const QString kBoxHint = QStringLiteral("点击右键可设置、添加、复制或删除输入框。");

// Auto-completion looks at the typed text this often.
constexpr int kAutoFindMs = 50;

template <class Control>
Control* Template(Control* control, const QString& name, const ctl::Rect& place) {
    control->setObjectName(name);
    twips::Place(control, place.left, place.top, place.width, place.height);
    control->hide();
    return control;
}

}  // namespace

void MF::BuildCanvasChildren() {
    constexpr ctl::Rect box{150, 150, 1500, 300};
    TT[0] = Template(new QLineEdit(PG), ControlName("TT", 0), box);
    CC[1000] = Template(new QCheckBox(PG), ControlName("CC", 1000), box);
    II[2000] = Template(new QLabel(PG), ControlName("II", 2000), {150, 150, 1500, 1500});
    auto* line = new QFrame(PG);
    line->setFrameShape(QFrame::HLine);
    LN[3000] = Template(line, ControlName("LN", 3000), {150, 150, 1500, 15});
    LB[4000] = Template(new QLabel(QStringLiteral("标签"), PG), ControlName("LB", 4000), box);
    LL[0] = Template(new QLabel(QStringLiteral("标签"), PG), ControlName("LL", 0), box);
    for (QWidget* hinted : {TT[0], CC[1000], II[2000]})
        hinted->setToolTip(kBoxHint);

    COMB = Template(new QComboBox(PG), QStringLiteral("COMB"), box);
    AutoFind = new QTimer(PG);
    AutoFind->setObjectName(QStringLiteral("AutoFind"));
    AutoFind->setInterval(kAutoFindMs);
    // Far outside the canvas: it only holds the background picture.
    TP = Template(new QLabel(PG), QStringLiteral("TP"), {-90000, -90000, 1500, 1500});
    Img = Template(new QLabel(PG), QStringLiteral("Img"), {150, 150, 1500, 1500});
    PTest = Template(new QLabel(QStringLiteral("字号测试"), PG), QStringLiteral("PTest"), box);
}

}  // namespace mainwin
