#include "boxes/text_box.h"

#include "boxes/kept_text_layouts.h"
#include "boxes/shown_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <qdrawutil.h>

#include <utility>

namespace boxes {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The box is as small as the bill's field; a text edit's own margin (4
// pixels) would eat its first line.
constexpr qreal kTextMargin = 1;

Qt::Alignment QtAlignment(int alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The text as a text edit gives it back: lines broken by LF, the
// separators a text edit reads as line breaks made LF, no-break spaces
// plain ones.
QString AsEditText(const QString& text) {
    QString plain = text;
    // CR LF, then a lone CR: each one break. Taking the pairs first leaves
    // no CR of a pair behind, and makes no new pair.
    if (plain.contains(QLatin1Char('\r'))) {
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    for (QChar& c : plain) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0:
        case 0xFDD1: c = QLatin1Char('\n'); break;
        case QChar::Nbsp: c = QLatin1Char(' '); break;
        default: break;
        }
    }
    return plain;
}

// The editor of a box: a pasted or dropped text goes through the box's
// insert filter, as a typed key goes through the key filter.
class BoxEditor : public QPlainTextEdit {
public:
    BoxEditor(TextBox* box) : QPlainTextEdit(box), box_(box) {}

protected:
    void insertFromMimeData(const QMimeData* source) override {
        const TextBox::InsertFilter& filter = box_->GetInsertFilter();
        if (!filter || !source || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        textCursor().insertText(filter(source->text()));
        ensureCursorVisible();
    }

private:
    TextBox* box_;
};

// The lines of a paragraph as the editor lays them out, from a margin of
// one pixel.
void LayOutParagraph(QTextLayout& layout, const QTextOption& option, qreal lineWidth) {
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(kTextMargin, height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    }
    layout.endLayout();
}

QTextOption TextOption(int alignment) {
    QTextOption option(QtAlignment(alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QWidget(parent), BoxFace(this) {
    // As a text edit takes the focus and shows its pointer.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    SetBorderStyle(0);
}

QString TextBox::Text() const {
    QString text = text_;
    return text.replace(QLatin1Char('\n'), kCrLf);
}

void TextBox::SetText(const QString& text) {
    const QString plain = AsEditText(text);
    if (plain == text_)
        return;
    text_ = plain;
    if (editor_) {
        ShowInEditor();
    } else {
        update();
    }
    ContentSet();
    emit TextChanged();
}

void TextBox::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > 2)
        return;
    alignment_ = alignment;
    if (editor_)
        ShowLook(*editor_);
    update();
}

void TextBox::SetBorderStyle(int style) {
    // Every conversion sets the border: the same one paints nothing again.
    if ((style != 0 && style != 1) || style == borderStyle_)
        return;
    borderStyle_ = style;
    if (editor_)
        ShowLook(*editor_);
    update();
    ContentSet();
}

// ---- Painting ------------------------------------------------------------

// What the editor would show: the back colour, the border in the fore
// colour, the lines laid out as the editor lays them out, from a margin of
// one pixel inside the border.
void TextBox::paintEvent(QPaintEvent*) {
    if (editor_)
        return;  // covered
    QPainter painter(this);
    const int frame = borderStyle_ == 1 ? 1 : 0;
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    painter.fillRect(inside, palette().brush(QPalette::Base));
    if (frame)
        qDrawPlainRect(&painter, rect(), palette().color(QPalette::WindowText), frame);
    if (text_.isEmpty())
        return;
    painter.setClipRect(inside);
    painter.setPen(palette().color(QPalette::Text));
    const QTextOption option = TextOption(alignment_);
    const qreal lineWidth = qMax<qreal>(0, inside.width() - 2 * kTextMargin);
    QPointF at(inside.left(), inside.top() + kTextMargin);
    const LayOut layOut = [&](QTextLayout& layout) { LayOutParagraph(layout, option, lineWidth); };
    for (const QString& paragraph : ShownText(text_).split(QLatin1Char('\n'))) {
        if (at.y() >= inside.bottom() + 1)
            break;
        const std::shared_ptr<const QTextLayout> layout =
            KeptLayout(paragraph, font(), this, lineWidth, LayoutWay::kTextBoxParagraph, alignment_, layOut);
        layout->draw(&painter, at);
        at.ry() += layout->boundingRect().bottom();
    }
}

// ---- Editing -------------------------------------------------------------

void TextBox::ShowLook(QPlainTextEdit& editor) const {
    editor.setFrameStyle(borderStyle_ == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    editor.setLineWidth(1);
    QTextOption option = editor.document()->defaultTextOption();
    option.setAlignment(QtAlignment(alignment_));
    editor.document()->setDefaultTextOption(option);
}

void TextBox::StartEditing(Qt::FocusReason reason) {
    auto* editor = new BoxEditor(this);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setTabChangesFocus(true);
    editor->document()->setDocumentMargin(kTextMargin);
    ShowLook(*editor);
    editor_ = editor;
    ShowInEditor();
    editor->setGeometry(rect());
    connect(editor, &QPlainTextEdit::textChanged, this, &TextBox::EditorChanged);
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    // The box hands its mouse to the editor (PassToEditor) and takes the
    // editor's verdict as its own. What the editor leaves unhandled (a
    // right press, a move with no button) must end there: climbing back to
    // the box, it would be handed on again without end.
    editor->setAttribute(Qt::WA_NoMousePropagation);
    // The editor takes the box's place in the tab order (a new widget
    // comes last in the window's) and its focus.
    QWidget::setTabOrder(this, editor);
    setFocusProxy(editor);
    editor->show();
    emit EditingStarted(editor);
    editor->setFocus(reason);
}

// A text too long to lay out is edited by its shown part. What lies beyond
// stays after it while the clerk only looks (a click into the box and out
// again never cuts it); the first edit acts on the text as the clerk sees
// it, so Ctrl+A and a key leave that key alone.
void TextBox::ShowInEditor() {
    settingEditor_ = true;
    editor_->setPlainText(ShownText(text_));
    settingEditor_ = false;
}

void TextBox::EditorChanged() {
    if (settingEditor_)
        return;  // SetText tells it
    text_ = editor_->toPlainText();
    ContentSet();
    emit TextChanged();
}

void TextBox::EndEditing() {
    QPlainTextEdit* editor = editor_;
    editor_ = nullptr;
    setFocusProxy(nullptr);
    editor->removeEventFilter(this);
    editor->viewport()->removeEventFilter(this);
    disconnect(editor, nullptr, this, nullptr);
    editor->hide();
    // Out of the box at once: a child left over in the focus chain would
    // put the next editor's tab stop in the wrong place.
    editor->setParent(nullptr);
    editor->deleteLater();
    update();
    emit EditingEnded();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    // The box itself has the focus only until its editor takes it.
    if (editor_)
        editor_->setFocus(event->reason());
    else
        StartEditing(event->reason());
}

bool TextBox::eventFilter(QObject* watched, QEvent* event) {
    if (editor_ && watched == editor_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (!passing_)
                ReportMouse(*static_cast<QMouseEvent*>(event), true);
            break;
        default: break;
        }
        return false;
    }
    if (watched != editor_)
        return false;
    if (event->type() == QEvent::FocusIn) {
        emit GotFocus();
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup menu or another window: the user comes back to the
        // caret where it was.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            EndEditing();
        emit LostFocus();
    }
    return false;
}

void TextBox::resizeEvent(QResizeEvent*) {
    if (editor_)
        editor_->setGeometry(rect());
}

// The click that gave the box the focus, and the drag after it, reach the
// editor made meanwhile: the caret goes where the user clicked.
void TextBox::PassToEditor(QMouseEvent* event) {
    QWidget* viewport = editor_->viewport();
    const QPointF at = viewport->mapFrom(this, event->position());
    QMouseEvent passed(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    passing_ = true;
    QCoreApplication::sendEvent(viewport, &passed);
    passing_ = false;
    event->setAccepted(passed.isAccepted());
}

// The click that starts the editing reaches the box; the second click of
// a double click then lands on the editor just made, and Qt, seeing
// another widget, delivers it as a plain press. Such a press, soon and
// near enough after the box's own, is the double click it was meant as.
bool TextBox::SecondClickOnNewEditor(const QMouseEvent& event) const {
    if (event.type() != QEvent::MouseButtonPress || event.button() != Qt::LeftButton || !boxPress_)
        return false;
    const QPointF travel = event.globalPosition() - boxPress_->at;
    return event.timestamp() - boxPress_->time <= ulong(QApplication::doubleClickInterval()) &&
           travel.manhattanLength() <= QApplication::startDragDistance();
}

void TextBox::ReportMouse(const QMouseEvent& event, bool onEditor) {
    if (onEditor && SecondClickOnNewEditor(event)) {
        boxPress_.reset();
        DoubleClick();
        return;
    }
    if (event.type() == QEvent::MouseButtonPress)
        boxPress_ = onEditor ? std::nullopt : std::optional<Press>(Press{event.timestamp(), event.globalPosition()});
    switch (event.type()) {
    case QEvent::MouseButtonPress: emit MousePressed(event.button(), event.modifiers()); break;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton && !std::exchange(releaseEndsDoubleClick_, false) &&
            rect().contains(mapFromGlobal(event.globalPosition().toPoint())))
            emit Clicked();
        break;
    case QEvent::MouseButtonDblClick: DoubleClick(); break;
    default: break;
    }
}

// As a text box's events: press, release and click, then the double click
// and its release, which clicks no more (a click would undo what the
// double click opened).
void TextBox::DoubleClick() {
    releaseEndsDoubleClick_ = true;
    emit DoubleClicked();
}

// A box editing when the window lost its activation was told so only as
// a change of window, which keeps it editing. A click that reaches this
// box before the window is active again moves no focus that it would
// hear of: it is told now, as a click in an active window would tell it.
// Rare (a press in an inactive window), so the window's boxes are searched.
void TextBox::EndOtherEditing() {
    for (TextBox* box : window()->findChildren<TextBox*>()) {
        if (box == this || box->editor_ == nullptr)
            continue;
        QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box->editor_, &leave);
    }
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    ReportMouse(*event);
    // A window manager may activate the window only after the click that
    // activates it: the press comes first, the focus with the activation.
    // The press starts the editing then, so that it places the caret; the
    // editor has the focus when the window becomes active.
    if (!editor_ && !isActiveWindow()) {
        EndOtherEditing();
        StartEditing(Qt::MouseFocusReason);
    }
    if (editor_)
        PassToEditor(event);
    else  // as a text edit: the left button's press is the box's own
        event->setAccepted(event->button() == Qt::LeftButton);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    ReportMouse(*event);
    if (editor_)
        PassToEditor(event);
    else
        QWidget::mouseDoubleClickEvent(event);
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
    if (editor_)
        PassToEditor(event);
    else
        QWidget::mouseMoveEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    ReportMouse(*event);
    if (editor_)
        PassToEditor(event);
    else
        QWidget::mouseReleaseEvent(event);
}

}  // namespace boxes
