#pragma once
// The open, save, font and colour dialogs on screen, as the common dialog
// (platform/tell/common_dialog.h) puts them in front of the user.
#include <memory>

class QFileDialog;
class QFont;
class QFontDialog;
class QWidget;

namespace platform {

class BoxFor;
class CommonDialog;
enum class CommonDialogKind;

// Shows the dialog of kind on d's members, owned by box's owner; true for
// a choice, which d's members then hold.
bool AskCommonDialog(CommonDialog& d, CommonDialogKind kind, BoxFor& box);

// The open (save false) or save dialog as ShowOpen and ShowSave put it in
// front of the user: d's title, filters, StartFolder and file, owned by
// owner.
std::unique_ptr<QFileDialog> MakeFileDialog(const CommonDialog& d, bool save, QWidget* owner);
// The platform's font dialog as ShowFont puts it in front of the user,
// preset from d's font members and owned by owner.
std::unique_ptr<QFontDialog> MakeFontDialog(const CommonDialog& d, QWidget* owner);
// Takes the font the user accepted into d's font members. shown is the
// font the dialog opened on.
void TakeFontChoice(CommonDialog& d, const QFont& shown, const QFont& chosen);

}  // namespace platform
