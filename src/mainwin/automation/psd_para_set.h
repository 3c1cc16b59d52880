#pragma once
// `PsdParaSet`: the dialog "密码区参数设置" that sets the open format's
// `CipherZoneSettings`. Modeless, one at a time; confirming changes the
// settings in memory, and they are stored with the format when it is
// saved. Input that would not read back from the format (a "|" or "{[]}",
// a count beyond 16 bits, a text too long for any box) is refused with a
// message, and the dialog stays open.
#include <QWidget>

#include <map>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace automation {

class PsdParaSet : public QWidget {
    Q_OBJECT
public:
    PsdParaSet();

    // `T`(0): the charset, several lines, at most 3000 characters.
    QPlainTextEdit* T0 = nullptr;
    // `T`(1) characters per segment, `T`(2) segment count (4 characters
    // each), `T`(3) the separator (10 characters).
    std::map<int, QLineEdit*> T;
    // "换行符": the separator is a line break.
    QCheckBox* Chk = nullptr;
    // `COM`(0) "确   定", `COM`(1) "取   消".
    std::map<int, QPushButton*> COM;

    // `Chk_Click`: `T`(3) can be edited exactly when `Chk` is not ticked;
    // ticking also puts a line break (CR LF) into it.
    void Chk_Click();
    // `COM_Click`: 0 takes the fields as the settings and closes (or tells
    // why they are refused and stays); 1 closes without a change.
    void COM_Click(int index);

private:
    void Form_Load();
    void LimitCharset();
};

// Shows the dialog modeless as owner's window, created on first show; one
// already open is raised and returned.
PsdParaSet* ShowPsdParaSet(QWidget* owner);

}  // namespace automation
