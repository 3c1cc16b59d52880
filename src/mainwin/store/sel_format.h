#pragma once
// `SelFormat`: the program's one pick-from-a-list dialog. It is modeless;
// the answer goes to `SelResult` ("" for a cancel, also by the title bar)
// when the window goes, so a caller shows it, waits by its caption
// (`WaitWhileFormOpen`) and reads `SelResult` - or calls AskSelFormat,
// which does all three (store/ask_sel_format.h; InstallSelFormat below).
#include "store/ask_sel_format.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace store {

class SelFormat : public QWidget {
public:
    // selContent: "Format", "CtlClas" or "Font" (chooser_list.h); allowEdit
    // lets the user type a text of their own. initialText: the open
    // format's name for "Format", the current font name for "Font".
    SelFormat(const QString& selContent, bool allowEdit, const QString& initialText);

    QComboBox* Combo() const { return combo_; }
    QPushButton* Button(int index) const;

    // `COM_Click`: 0 confirms the combo's text, anything else cancels; the
    // window then closes for good.
    void Answer(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load(const QString& selContent, const QString& initialText);

    bool allowEdit_;
    QComboBox* combo_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// Shows the chooser modeless as owner's window (the main window's when
// owner is null: a dialog that asks names itself, so that the chooser
// stays above it and the focus comes back to it), loaded afresh (an open
// one is cancelled and replaced), and returns it; Escape cancels it.
// `SelResult` is "" from here on.
SelFormat* ShowSelFormat(const QString& selContent, bool allowEdit, const QString& initialText,
                         QWidget* owner = nullptr);

// Makes this dialog the one store::AskSelFormat shows, for the rules that
// ask (the main window installs it as it is built).
void InstallSelFormat();

}  // namespace store
