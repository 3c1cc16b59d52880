#include "mainwin/store/indicator_window.h"

#include "platform/runtime/vb_color.h"
#include "platform/windows/center_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace store {
namespace {

constexpr qint32 kBarColor = 0xFF0000;  // blue, &HBBGGRR

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

const QString IndicatorWindow::kCaption = QStringLiteral("进度指示器");

IndicatorBar::IndicatorBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pic"));
    setFixedHeight(20);
    setAutoFillBackground(true);
}

void IndicatorBar::Clear() {
    drawn_ = 0;
    update();
}

void IndicatorBar::Draw(double fraction) {
    if (fraction <= drawn_)
        return;
    // Repainted only when the bar grows by a pixel: a step of a long loop
    // seldom does.
    const bool grows = int(fraction * width()) != int(drawn_ * width());
    drawn_ = fraction;
    if (grows)
        update();
}

void IndicatorBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::VbColorToQColor(kBarColor));
    painter.drawRect(QRectF(0, 0, drawn_ * width(), height()));
}

IndicatorWindow::IndicatorWindow(std::function<void()> closedByUser)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      closedByUser_(std::move(closedByUser)),
      caption_(NamedLabel(QStringLiteral("LBL"), QStringLiteral("进度条指示器"), this)),
      bar_(new IndicatorBar(this)),
      percent_(NamedLabel(QStringLiteral("Percent"), QStringLiteral("0%"), this)),
      count_(NamedLabel(QStringLiteral("L1"), QString(), this)),
      times_(NamedLabel(QStringLiteral("L2"), QString(), this)) {
    setObjectName(QStringLiteral("Indicator"));
    setWindowTitle(kCaption);
    // It only shows how far the work is: keys go on to the window the
    // clerk works in. Taking the focus as it maps, a short step's progress
    // (the remembered contents read after a format opens) took the Alt+F4
    // meant for the main window and closed itself instead.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* grid = new QGridLayout(this);
    grid->addWidget(caption_, 0, 0, 1, 2);
    grid->addWidget(bar_, 1, 0);
    grid->addWidget(percent_, 1, 1);
    grid->addWidget(count_, 2, 0, 1, 2);
    grid->addWidget(times_, 3, 0, 1, 2);
    percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("100.0%")));
    // Fixed, so that a new text never re-lays out the window mid-operation.
    setFixedSize(360, 130);
    platform::CenterForm(this);
}

void IndicatorWindow::SetCaption(const QString& text) { caption_->setText(text); }
void IndicatorWindow::SetPercent(const QString& text) { percent_->setText(text); }
void IndicatorWindow::SetCount(const QString& text) { count_->setText(text); }
void IndicatorWindow::SetTimes(const QString& text) { times_->setText(text); }

void IndicatorWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closedByUser_)
        closedByUser_();
}

}  // namespace store
