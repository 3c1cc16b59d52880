#pragma once
// `CMD`: the one open, save, font and colour dialog of the program, shaped
// after the common dialog control the callers were written against. Its
// settings are plain members that stay as the last use left them
// (`FileName` included), so a dialog shown again starts where the user
// last was. Colours are Windows values &HBBGGRR here as everywhere in the
// program's logic; the conversion to QColor happens only in the window
// that shows the dialog (platform/windows/common_dialog_windows.h).
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <stdexcept>

class QWidget;

namespace platform {

class BoxWindow;

// The dialog's cancel error (32755): a Show* call whose dialog the user
// cancelled while `CancelError` was true throws this, and callers written
// "on cancel, give up" catch it.
class DialogCancelled : public std::runtime_error {
public:
    DialogCancelled();
    static constexpr int kErrorNumber = 32755;
};

// The dialog each Show* call puts in front of the user. A font choice
// with effects is two steps: Font, then Color.
enum class CommonDialogKind { Open, Save, Font, Color };

// Flag bits the program sets.
namespace cdl {
constexpr int kScreenFonts = 0x1;       // font dialog
constexpr int kPrinterFonts = 0x2;      // font dialog
constexpr int kOverwritePrompt = 0x2;   // save dialog: ask before replacing a file
constexpr int kEffects = 0x100;         // font dialog: underline, strikethrough, colour
constexpr int kFileMustExist = 0x1000;  // open dialog
}  // namespace cdl

class CommonDialog {
public:
    // File dialogs. `Filter` in the program's form "desc|*.ext|desc|*.ext"
    // (several patterns of one entry joined by ";"); `FilterIndex` counts
    // entries from 1 and tells afterwards which one the user chose.
    QString Filter;
    int FilterIndex = 1;
    QString FileName;    // full path after a choice
    QString DialogTitle; // empty: the dialog's usual title
    QString InitDir;     // empty: see StartFolder

    // Cancelling throws DialogCancelled when true; when false it returns
    // false and changes nothing.
    bool CancelError = false;
    int Flags = 0;

    // Font dialog; `Color` (&HBBGGRR) is also the colour dialog's value.
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    qint32 Color = 0;

    // Each returns true when the user made a choice (the members above then
    // hold it). A cancel returns false, or throws DialogCancelled when
    // `CancelError` is true; the members stay as they were. The dialog
    // belongs to owner (a dialog that opens it names itself), else to
    // BoxOwner(); the focus goes back to it afterwards (see BoxFor).
    bool ShowOpen(QWidget* owner = nullptr);
    bool ShowSave(QWidget* owner = nullptr);
    // With `Flags` holding kEffects the colour is asked after the font (the
    // platform's font dialog has no colour), of the same owner; cancelling
    // either step cancels both and changes nothing.
    bool ShowFont(QWidget* owner = nullptr);
    bool ShowColor(QWidget* owner = nullptr);

private:
    bool Show(CommonDialogKind kind, QWidget* owner);
    bool Ask(CommonDialogKind kind, BoxWindow* window);
};

// The folder a file dialog opens in: `InitDir` when set, else the folder
// of `FileName` when that names one (the folder used last), else the
// user's documents folder (the home folder when there is none). Never the
// process's working folder or the program's hidden data folder, which
// mean nothing to a user looking for a file.
QString StartFolder(const CommonDialog& d);

// The user's documents folder, or the home folder when it does not exist.
QString DocumentsFolder();

// The program-wide shared instance: `CMD` of the popup-menu form.
CommonDialog& SharedCommonDialog();

// `Filter` converted to Qt's name filters: "desc (*.a *.b)" per entry. A
// description that already ends with its pattern in parentheses is kept
// as it is. A trailing description without a pattern is dropped.
QStringList QtNameFilters(const QString& filter);

// Who answers the dialogs. The chooser plays the user: it reads and sets
// the dialog's members (e.g. `FileName`, the font members, `Color`) and
// returns true for a choice, false for a cancel. Tests install one so that
// no real dialog ever opens; an empty chooser restores the real dialogs.
// With no window system and no chooser every dialog counts as cancelled.
using CommonDialogChooser = std::function<bool(CommonDialog& dialog, CommonDialogKind kind)>;
void SetCommonDialogChooser(CommonDialogChooser chooser);

}  // namespace platform
