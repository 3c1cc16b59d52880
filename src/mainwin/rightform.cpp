/*
 * Builds a small window of stacked labels in which the logo and the text lines all act as links to
 * the help page. The constructor makes the window the event filter of those labels, so their mouse
 * events pass through one handler before the labels see them. Sizing and placing wait until the
 * contents exist, and opening goes through the single-dialog helper.
 */
#include "mainwin/rightform.h"

#include "mainwin/help_page.h"
#include "platform/windows/center_form.h"
#include "platform/windows/single_dialog.h"
#include "platform/windows/window_helpers.h"
#include "velmora_version.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainwin {

// The order here is the order on screen. An extra text fails to compile, but a missing one
// compiles and leaves an empty label at the end that can still be clicked.
std::array<QString, 6> AboutInfoTexts() {
    // Velmora has no sales desk, telephone or chat account: the labels say
    // so rather than name someone else's, and point to the help page.
    return {QStringLiteral("发行：Velmora 开发组"),
            QStringLiteral("开发日期：2026年"),
            QStringLiteral("电话：暂无"),
            QStringLiteral("电子邮件：暂无"),
            QStringLiteral("说明页：点击此处打开使用说明"),
            QStringLiteral("在线交谈：暂无")};
}

namespace {

QFrame* Line(QWidget* parent, const QString& name) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

Rightform::Rightform() {
    setObjectName(QStringLiteral("Rightform"));
    setWindowTitle(QStringLiteral("版权说明"));
    auto* layout = new QVBoxLayout(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/velmora/velmora.png")));
    Image1->setAlignment(Qt::AlignCenter);
    // The logo gets its hand cursor and filter here because AddLinkLabel makes text labels only.
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    layout->addWidget(Image1);

    layout->addWidget(Line(this, QStringLiteral("Line1")));
    LabelVersion = AddLinkLabel(QStringLiteral("LabelVersion"),
                                QStringLiteral("Velmora 版本 ") + QLatin1String(velmora::kVersion));
    layout->addWidget(LabelVersion);
    const std::array<QString, 6> texts = AboutInfoTexts();
    for (int i = 0; i < 6; ++i) {
        Label1[i] = AddLinkLabel(QStringLiteral("Label1_%1").arg(i), texts[i]);
        // Added without an alignment, a label fills its row, so a click on the blank space beside
        // the text counts too.
        layout->addWidget(Label1[i]);
    }
    layout->addWidget(Line(this, QStringLiteral("Line2")));

    CloseButton = new QPushButton(QStringLiteral("关闭"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(CloseButton, 0, Qt::AlignHCenter);
}

QLabel* Rightform::AddLinkLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    return label;
}

// A click is a left press released over the same label, as on a button.
bool Rightform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        // Qt sends the release to the label that was pressed even when the pointer has left it;
        // the position is relative to that label, so dragging off before letting go opens nothing.
        if (label != nullptr && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            OpenHelpPage();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs after the constructor: the size must be settled from the finished layout before the window
// is centred.
void Rightform::Form_Load() {
    adjustSize();
    platform::SetFormTopmost(this);
    platform::CenterForm(this);
}

Rightform* Rightform::ShowSingle() {
    return platform::ShowSingleDialog<Rightform>([] {
        auto* form = new Rightform;
        form->Form_Load();
        return form;
    });
}

}  // namespace mainwin
