// The file dialog's list reads in Chinese whatever locale the machine
// gives the program: the type of a folder, a file's size and its date.
// Qt writes those from the machine's locale and from a text its Chinese
// catalogue lacks; ctest runs this once more with an English environment.
#include "platform/tell/common_dialog.h"
#include "platform/windows/common_dialog_windows.h"

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// What the dialog's detail list shows for path in column.
QString Shown(const QFileDialog& dialog, const QString& path, int column) {
    const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    const auto* files = dialog.findChild<QFileSystemModel*>();
    if (list == nullptr || files == nullptr)
        return QStringLiteral("(no detail list)");
    QModelIndex index = files->index(path, column);
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(list->model()))
        index = proxy->mapFromSource(index);
    return list->model()->data(index).toString();
}

bool HasLatinWord(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
}

TEST(FileDialogTexts, FolderTypeSizeAndDateAreChineseWhateverTheLocale) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("旧单据")));
    for (const char* name : {"单据.csv", "说明"}) {
        QFile made(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("1,2,3\n");
    }
    const QString file = folder.filePath(QStringLiteral("单据.csv"));

    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save dialog" : "open dialog");
        platform::CommonDialog d;
        d.InitDir = folder.path();
        d.Filter = QStringLiteral("CSV 文件(*.csv)|*.csv");
        const std::unique_ptr<QFileDialog> dialog = platform::MakeFileDialog(d, save, nullptr);

        EXPECT_EQ(Shown(*dialog, folder.filePath(QStringLiteral("旧单据")), 2), "文件夹");
        EXPECT_EQ(Shown(*dialog, file, 2), "CSV 文件");
        EXPECT_EQ(Shown(*dialog, folder.filePath(QStringLiteral("说明")), 2), "文件");

        const QLocale chinese(QLocale::Chinese, QLocale::China);
        EXPECT_EQ(Shown(*dialog, file, 1), chinese.formattedDataSize(6));
        const QString date = Shown(*dialog, file, 3);
        EXPECT_EQ(date, chinese.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        EXPECT_FALSE(HasLatinWord(date)) << date.toStdString();

        // Qt's own dialog (a desktop's speaks the desktop's language), with
        // room for the whole date.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        EXPECT_GE(list->header()->sectionSize(3), list->fontMetrics().horizontalAdvance(date));
    }
}

}  // namespace
