#pragma once
// A text box (`BoxKind` 0, array `TT`): the user types the bill's text into
// it. Several lines, wrapped at the box's width, never a scroll bar; its
// `Text` holds the lines separated by CR LF, as printing and the stored
// contents expect.
//
// A canvas holds hundreds of text boxes and the user types into one at a
// time, so the box is a light widget that paints its own text, and hosts a
// real editor (`Editor()`, a QPlainTextEdit over the whole box, with the
// box's font, colours, border and alignment) only while it has the focus.
// Giving the box the focus (a click, the Tab key, setFocus) starts the
// editor, the click placing the caret; a click into a window not active
// yet starts it at the press, the focus following with the activation.
// The focus leaving for another widget of the window ends it, the editor's
// text being the box's. Meanwhile the
// keys and the mouse reach the editor, and `hasFocus()` is true for the box.
#include "boxes/box_face.h"
#include "boxes/box_kind.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;

namespace boxes {

class TextBox : public QWidget, public BoxFace {
    Q_OBJECT
    Q_CLASSINFO("ControlType", "TextBox")
    Q_PROPERTY(int BoxKind READ Kind CONSTANT)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE SetFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE SetFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE SetFontStrikethru)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
public:
    explicit TextBox(QWidget* parent = nullptr);

    int Kind() const { return kTextBox; }

    // Lines joined by CR LF. A lone CR or LF given to SetText also breaks
    // the line, and reads back as CR LF.
    QString Text() const;
    void SetText(const QString& text);

    // 0 left, 1 right, 2 centred; any other value is refused.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    // 0 none, 1 a single line; any other value is refused.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    // The editor while the box is edited; null at all other times.
    QPlainTextEdit* Editor() const { return editor_; }

    // What a paste or a drop into the editor may insert: the filter gets
    // the text and returns what goes in. None installed: all of it.
    using InsertFilter = std::function<QString(const QString&)>;
    void SetInsertFilter(InsertFilter filter) { insertFilter_ = std::move(filter); }
    const InsertFilter& GetInsertFilter() const { return insertFilter_; }

signals:
    // The focus came into the box (its editor) or left it, as a text
    // edit's own focus events: a popup menu or another window taking the
    // focus for a while counts as well.
    void GotFocus();
    void LostFocus();
    // After every change of the text, typed or set.
    void TextChanged();
    // The editor was made: the keys and the mouse reach it from now until
    // the box loses the focus.
    void EditingStarted(QPlainTextEdit* editor);
    // The user left the box for another widget of the window: the editor is
    // gone and `Text` holds what was typed. A popup menu or another window
    // borrowing the focus does not end the editing.
    void EditingEnded();
    // The mouse on the box or its editor, as a text box's own mouse events:
    // a press of any button (with the keys held), the left button's click
    // (at its release) and a double click.
    void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void Clicked();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndOtherEditing();
    void StartEditing(Qt::FocusReason reason);
    void EndEditing();
    void ShowInEditor();
    void EditorChanged();
    void ShowLook(QPlainTextEdit& editor) const;
    // A mouse event of the box handed to the editor, at the same place.
    void PassToEditor(QMouseEvent* event);
    // Sends MousePressed, Clicked or DoubleClicked for a mouse event of the
    // box or (onEditor) of the editor's viewport.
    void ReportMouse(const QMouseEvent& event, bool onEditor = false);
    bool SecondClickOnNewEditor(const QMouseEvent& event) const;
    void DoubleClick();

    // The lines joined by LF, as a text edit holds them; while edited, the
    // whole text until the clerk's first change, the editor's after it.
    QString text_;
    bool settingEditor_ = false;
    int alignment_ = 0;
    int borderStyle_ = 0;
    QPlainTextEdit* editor_ = nullptr;
    InsertFilter insertFilter_;
    // While the box hands its own mouse event to the viewport: reported once.
    bool passing_ = false;
    // The last press the box itself received (not its editor).
    struct Press {
        ulong time;
        QPointF at;
    };
    std::optional<Press> boxPress_;
    // The next left release ends a double click and is no click.
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace boxes
