#pragma once
#include <QMainWindow>

namespace mainwin {

// The main window for now: its caption, and the settings menu item that
// changes the login password. The full main window replaces it.
class PlainMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlainMainWindow(QWidget* parent = nullptr);

    void mPSDSet_Click();
};

}  // namespace mainwin
