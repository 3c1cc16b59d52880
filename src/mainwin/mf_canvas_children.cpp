// What lives on the page canvas `PG` from the start: the templates of the
// five box kinds and of the name labels, which every input box is copied
// from and which never show themselves (made by the box arrays), and the
// canvas's hidden helpers.
#include "mainwin/mf.h"

#include "document/open_format.h"

#include "mainwin/designer/mf_control_factory.h"
#include "mainwin/mf_twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace mainwin {
namespace {

// Auto-completion looks at the typed text this often.
constexpr int kAutoFindMs = 50;

// A helper of the canvas: placed, and never shown.
template <class Control>
Control* Hidden(Control* control, const QString& name, const ctl::Rect& place) {
    control->setObjectName(name);
    twips::Place(control, place.left, place.top, place.width, place.height);
    control->hide();
    return control;
}

}  // namespace

void MF::BuildCanvasChildren() {
    constexpr ctl::Rect box{150, 150, 1500, 300};
    Boxes.CreateTemplates(PG);
    Boxes.ShowContents(&document::Open().Boxes());

    COMB = Hidden(new QComboBox(PG), QStringLiteral("COMB"), box);
    AutoFind = new QTimer(PG);
    AutoFind->setObjectName(QStringLiteral("AutoFind"));
    AutoFind->setInterval(kAutoFindMs);
    // Far outside the canvas: it only holds the background picture.
    TP = Hidden(new QLabel(PG), QStringLiteral("TP"), {-90000, -90000, 1500, 1500});
    Img = Hidden(new QLabel(PG), QStringLiteral("Img"), {150, 150, 1500, 1500});
    PTest = Hidden(new QLabel(QStringLiteral("字号测试"), PG), QStringLiteral("PTest"), box);
}

}  // namespace mainwin
