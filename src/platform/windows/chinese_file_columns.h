#pragma once
// The file dialog's list as a Chinese reader expects it, whatever locale
// the machine gives the program. Qt writes a file's size and date in the
// machine's locale (QLocale::system(), read from LANG / LC_ALL) and a
// folder's type with a text its Chinese catalogue lacks; the rest of the
// program keeps its own conversions untouched, so only the dialog's list
// is re-worded here, on top of Qt's file model.
#include <QIdentityProxyModel>
#include <QString>

class QFileDialog;
class QFileInfo;

namespace platform {

// The size, type and date columns in Chinese; names, icons, sorting and
// everything else as Qt gives them.
class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

// Puts ChineseFileColumns on Qt's own (not the desktop's) file dialog and
// widens its date column to a whole Chinese date: Qt sizes it for an
// English one, and the year would be cut.
void UseChineseFileColumns(QFileDialog& dialog);

// The type column's text: "文件夹" for a folder, "CSV 文件" for a.csv,
// "文件" for a file without an extension; empty while Qt has not yet
// looked at the entry.
QString ChineseFileType(const QFileInfo& info);

}  // namespace platform
