#pragma once
// `Margin` "输入打印页边距": the two print offsets of the open format, in
// mm, typed after measuring the check figure. It edits them in the open
// format's document (the main window's `M_X` and `M_Y` show them), which the
// bill printing reads and the format saving stores; confirming writes each as the number
// its text begins with, so "12mm" is 12 and a text without a number 0.
// Cancelling or closing by the title bar changes nothing. There is one
// such window, modeless and topmost; nothing waits for it.
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace printing {

QString MarginCaption();

class Margin : public QWidget {
public:
    Margin();

    QLineEdit* TX() const { return tx_; }
    QLineEdit* TY() const { return ty_; }
    QPushButton* Comm(int index) const { return index == 0 ? ok_ : cancel_; }

    // `Comm_Click`: 0 writes the offsets, unless one is beyond the format's
    // limit: that is said and the window stays; every button closes the
    // window otherwise.
    void Comm_Click(int index);

private:
    void BuildControls();
    void Form_Load();
    void CenterOnScreen();

    QLineEdit* tx_ = nullptr;
    QLineEdit* ty_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Shows the one `Margin` window as owner's window (an open one is brought
// forward as it is) and returns at once.
Margin* ShowMargin(QWidget* owner);

}  // namespace printing
