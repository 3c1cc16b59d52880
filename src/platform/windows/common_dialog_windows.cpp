#include "platform/windows/common_dialog_windows.h"

#include "platform/printing/font_families.h"
#include "platform/runtime/vb_color.h"
#include "platform/tell/common_dialog.h"
#include "platform/windows/chinese_file_columns.h"
#include "platform/windows/window_owner.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QRegularExpression>

namespace platform {
namespace {

bool AskFile(CommonDialog& d, bool save, BoxFor& box) {
    const std::unique_ptr<QFileDialog> made = MakeFileDialog(d, save, box.Owner());
    QFileDialog& dialog = *made;
    box.Shown(&dialog);
    const QStringList filters = QtNameFilters(d.Filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    d.FileName = dialog.selectedFiles().constFirst();
    if (!filters.isEmpty())
        d.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool AskFont(CommonDialog& d, BoxFor& box) {
    const std::unique_ptr<QFontDialog> dialog = MakeFontDialog(d, box.Owner());
    box.Shown(dialog.get());
    const QFont shown = dialog->currentFont();
    if (dialog->exec() != QDialog::Accepted)
        return false;
    TakeFontChoice(d, shown, dialog->selectedFont());
    return true;
}

bool AskColor(CommonDialog& d, BoxFor& box) {
    const std::unique_ptr<QColorDialog> dialog = std::make_unique<QColorDialog>(VbColorToQColor(d.Color), box.Owner());
    if (!d.DialogTitle.isEmpty())
        dialog->setWindowTitle(d.DialogTitle);
    box.Shown(dialog.get());
    if (dialog->exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog->selectedColor();
    if (!chosen.isValid())
        return false;
    d.Color = QColorToVbColor(chosen);
    return true;
}

// Whether a Qt name filter "desc (*.a *.b)" lists the file; one without
// patterns lists every file.
bool FilterLists(const QString& nameFilter, const QString& fileName) {
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    if (open < 0 || !nameFilter.endsWith(u')'))
        return true;
    const QString name = QFileInfo(fileName).fileName();
    const QStringList patterns = nameFilter.mid(open + 1, nameFilter.size() - open - 2).split(u' ', Qt::SkipEmptyParts);
    for (const QString& pattern : patterns) {
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(name).hasMatch())
            return true;
    }
    return patterns.isEmpty();
}

}  // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(const CommonDialog& d, bool save, QWidget* owner) {
    auto made = std::make_unique<QFileDialog>(owner, d.DialogTitle);
    QFileDialog& dialog = *made;
    // A desktop's own file dialog speaks the desktop's language, and Qt's
    // writes its list in the machine's locale: the program speaks Chinese
    // on every machine.
    UseChineseFileColumns(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An open dialog that hands back a name of nothing only leads to a
    // failed read in the caller.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && (d.Flags & cdl::kOverwritePrompt) == 0)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtNameFilters(d.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qBound(1, d.FilterIndex, int(filters.size())) - 1));
    }
    dialog.setDirectory(StartFolder(d));
    // The dialog is shared: an open dialog for workbooks must not offer the
    // picture the last one opened, a file its own filter hides.
    if (!d.FileName.isEmpty() && (save || FilterLists(dialog.selectedNameFilter(), d.FileName)))
        dialog.selectFile(d.FileName);
    return made;
}

std::unique_ptr<QFontDialog> MakeFontDialog(const CommonDialog& d, QWidget* owner) {
    // The dialog lists installed families only: a Windows name would leave
    // it on its fallback family, not the one the page draws the box with.
    QFont font(InstalledFontFamily(d.FontName));
    if (d.FontSize > 0)
        font.setPointSizeF(d.FontSize);
    font.setBold(d.FontBold);
    font.setItalic(d.FontItalic);
    font.setUnderline(d.FontUnderline);
    font.setStrikeOut(d.FontStrikethru);
    auto dialog = std::make_unique<QFontDialog>(owner);
    if (!d.DialogTitle.isEmpty())
        dialog->setWindowTitle(d.DialogTitle);
    dialog->setCurrentFont(font);
    return dialog;
}

void TakeFontChoice(CommonDialog& d, const QFont& shown, const QFont& chosen) {
    // The family the dialog opened on only stands for the stored name; the
    // name itself is what prints the same on every machine.
    if (chosen.family() != shown.family())
        d.FontName = chosen.family();
    d.FontSize = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 0;
    d.FontBold = chosen.bold();
    d.FontItalic = chosen.italic();
    d.FontUnderline = chosen.underline();
    d.FontStrikethru = chosen.strikeOut();
}

bool AskCommonDialog(CommonDialog& d, CommonDialogKind kind, BoxFor& box) {
    switch (kind) {
    case CommonDialogKind::Open: return AskFile(d, false, box);
    case CommonDialogKind::Save: return AskFile(d, true, box);
    case CommonDialogKind::Font: return AskFont(d, box);
    case CommonDialogKind::Color: return AskColor(d, box);
    }
    return false;
}

}  // namespace platform
