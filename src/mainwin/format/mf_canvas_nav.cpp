// The controls around the page canvas: the scroll bars `PHS` and `VS`
// move the page in its frame, the zoom buttons `Zm` scale it, and the
// format name `LFMT` shows the open format and opens another on a
// double-click.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace mainwin {
namespace {

constexpr double kZoomStep = 0.1;

// The `ZoomPage` factor that gives the page the frame's width, larger or
// smaller than it is; 0 for a page with no width, which cannot be scaled.
double FitWidthFactor(double canvasWidth, double frameWidth) {
    if (canvasWidth <= 0)
        return 0;
    return -(canvasWidth - frameWidth) / canvasWidth;
}

// A label raises no double-click of its own; this reports one to `MF`.
class DoubleClickWatch : public QObject {
public:
    DoubleClickWatch(MF& mf, qint16 index, QObject* parent) : QObject(parent), mf_(mf), index_(index) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            mf_.LFMT_DblClick(index_);
        return false;
    }

private:
    MF& mf_;
    qint16 index_;
};

}  // namespace

void MF::ConnectCanvasNavigation() {
    for (auto [i, button] : Zm)
        connect(button, &QPushButton::clicked, this, [this, i = qint16(i)] { Zm_Click(i); });
    // `PHS` and `VS` move the canvas through its own connections
    // (`PageCanvas::AttachScrollBars`).
    for (auto [i, label] : LFMT)
        label->installEventFilter(new DoubleClickWatch(*this, qint16(i), label));
    connect(&document::Open(), &document::OpenFormat::NameChanged, LFMT.at(0), &QLabel::setText);
}

void MF::PHS_Change() { PG->PHS_Change(); }

void MF::VS_Change() { PG->VS_Change(); }

void MF::Zm_Click(qint16 index) {
    switch (index) {
    case 0:
        ZoomPage(kZoomStep);
        break;
    case 1:
        ZoomPage(-kZoomStep);
        break;
    case 2:
        ZoomPage(FitWidthFactor(PG->Geometry().Canvas().width, PG->Geometry().FrameWidth()));
        break;
    default:
        break;
    }
}

void MF::LFMT_Change(qint16 index) {
    if (index != 0)
        return;
    const QString& name = document::Open().Name();
    LoadBackPicture(name, TP);
    LFMT.at(0)->setToolTip(name);
}

// The format list opens; the format chosen is opened unless it is the
// open one already. Cancelling leaves everything as it was.
void MF::LFMT_DblClick(qint16 /*index*/) { OpenFmt(QString(), false); }

}  // namespace mainwin
