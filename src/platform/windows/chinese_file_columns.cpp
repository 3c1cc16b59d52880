/*
 * Rewords the file dialog's list through a proxy between Qt's file model and its views.
 * UseChineseFileColumns installs it once; from then on data() answers the views' requests for
 * display text from the file model's raw values. Other roles and columns pass through unchanged.
 */
#include "platform/windows/chinese_file_columns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

namespace platform {
namespace {

const QLocale& Chinese() {
    static const QLocale chinese(QLocale::Chinese, QLocale::China);
    return chinese;
}

// The columns of QFileSystemModel, in its order.
enum Column { kName = 0, kSize = 1, kType = 2, kDate = 3 };

QString DateText(const QDateTime& when) { return Chinese().toString(when, QLocale::ShortFormat); }

}  // namespace

void UseChineseFileColumns(QFileDialog& dialog) {
    // This comes first: the proxy and the tree view searched for below belong to Qt's own widget
    // dialog, not a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr)
        return;
    // A sample with two-digit month, day and hour, so that shorter dates fit too; qMax below only
    // ever widens the column.
    const QString widest = DateText(QDateTime(QDate(2000, 12, 28), QTime(23, 59)));
    const int width = list->fontMetrics().horizontalAdvance(widest + QStringLiteral("    "));
    list->header()->resizeSection(kDate, qMax(width, list->header()->sectionSize(kDate)));
}

QString ChineseFileType(const QFileInfo& info) {
    // Roots are tested first because a root is also a directory.
    if (info.isRoot())
        return QStringLiteral("驱动器");
    if (info.isDir())
        return QStringLiteral("文件夹");
    // suffix() takes what follows the last dot: a.tar.gz becomes "GZ 文件".
    if (info.isFile())
        return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix().toUpper() + QStringLiteral(" 文件");
    // A link whose target is gone is neither.
    if (info.isSymLink())
        return QStringLiteral("快捷方式");
    return {};
}

QVariant ChineseFileColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is mapped before any
    // size, type or date is asked for.
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case kSize:
        // A folder's size stays blank, as Qt leaves it.
        if (files->isDir(source))
            break;
        return Chinese().formattedDataSize(files->size(source));
    case kType: return ChineseFileType(files->fileInfo(source));
    case kDate: return DateText(files->lastModified(source));
    default: break;
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace platform
