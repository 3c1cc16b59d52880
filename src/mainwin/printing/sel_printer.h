#pragma once
// `SelPrinter` "选择": which printer a job goes to and how many copies.
// Shown modeless and topmost, as the main window's; the caller waits by
// its caption and reads `SelResult` - the printer's device name, or "" for
// a cancel (also by the title bar or Escape) or a printer that cannot be
// reached. The copies box writes `PrintCopies` while the user types, so a
// cancel keeps the new count.
#include "platform/windows/wrap_anywhere_label.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace printing {

// The caption `SelectPrinter` waits for.
QString SelPrinterCaption();
// The mode `SelectPrinter` gives the dialog in its Tag.
QString SelectPrinterTag();

class SelPrinter : public QWidget {
public:
    SelPrinter();

    QComboBox* Combo() const { return comb_; }
    QLineEdit* Copies() const { return tt_; }
    QPushButton* Button(int index) const { return index == 0 ? ok_ : cancel_; }
    // Where the PDF printer puts the bill, shown while it is chosen: a
    // clerk must find the file.
    QLabel* PdfFolderNote() const { return folderNote_; }

    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    // The list 3120 twips wide when narrow, else 4440.
    void SetComboWidth(bool narrow);

    // `Form_Activate`: in the mode of `SelectPrinter`, the list afresh.
    void Activate();
    // `COM_Click`: 0 confirms, anything else cancels; the window goes.
    void Answer(int index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void FillPrinterList();
    void Confirm();
    void CopiesChanged(const QString& text);
    void ShowPdfFolder(const QString& printer);

    QString tag_;
    QComboBox* comb_;
    QLabel* lbl_;
    platform::WrapAnywhereLabel* folderNote_;
    QLineEdit* tt_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// `SelectPrinter`: shows the dialog (an open one is reused as it is),
// waits until it is gone and returns `SelResult`. narrow is false only for
// the calibration, whose dialog has room for longer names.
QString SelectPrinter(bool narrow);

}  // namespace printing
