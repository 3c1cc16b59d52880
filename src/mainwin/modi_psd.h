#pragma once
// `ModiPSD`: the dialog that sets, changes or removes the login password,
// opened from the main window's menu item `mPSDSet`.
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {

class ModiPSD : public QWidget {
    Q_OBJECT
public:
    // Shows the dialog, making it when none is open.
    static ModiPSD* ShowSingle();

    // Checks the two new texts, then the current password, and stores the
    // new one.
    void COM_Click();

    // Row 0 the current password, row 1 the new one, row 2 the new again.
    std::array<QLabel*, 3> Label1{};
    std::array<QLineEdit*, 3> T{};
    QPushButton* COM = nullptr;

private:
    ModiPSD();
};

}  // namespace mainwin
