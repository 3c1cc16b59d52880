#include "boxes/text_box.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextOption>

namespace boxes {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Qt::Alignment QtAlignment(int alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent), BoxFace(this) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // The box is as small as the bill's field; the document's own margin
    // would eat its first line.
    document()->setDocumentMargin(1);
    SetBorderStyle(0);
}

QString TextBox::Text() const { return toPlainText().replace(QLatin1Char('\n'), kCrLf); }

void TextBox::SetText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString plain = text;
    plain.replace(lineBreak, QStringLiteral("\n"));
    if (plain != toPlainText())
        setPlainText(plain);
}

void TextBox::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > 2)
        return;
    alignment_ = alignment;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(QtAlignment(alignment));
    document()->setDefaultTextOption(option);
}

void TextBox::SetBorderStyle(int style) {
    if (style != 0 && style != 1)
        return;
    borderStyle_ = style;
    setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    emit LostFocus();
}

}  // namespace boxes
