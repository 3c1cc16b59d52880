#pragma once
// `PSDCon`: the login prompt the start-up shows instead of the main window
// while a login password is set.
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {

// The key of the login password in the settings table.
extern const QString kPasswordKey;

// The stored login password ("" when none is set), read afresh; when the
// database cannot be read the user is told and the result is empty.
std::optional<QString> ReadLoginPassword();

class PSDCon : public QWidget {
    Q_OBJECT
public:
    // showMainWindow runs once the right password was given, before the
    // prompt closes; it shows `MF` and so keeps the program running.
    static PSDCon* ShowSingle(std::function<void()> showMainWindow);

    // Compares the typed text with the stored password, exactly.
    void COM_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* T = nullptr;
    QPushButton* COM = nullptr;

private:
    explicit PSDCon(std::function<void()> showMainWindow);

    std::function<void()> showMainWindow_;
};

}  // namespace mainwin
