#pragma once
// A fresh DATA.mdb with a stored format tree, the user's answers scripted
// (file dialogs, name prompts, questions), the retry pauses skipped, and
// the sqlite3 shell to judge what the store holds.
#include "exchange/text_file_retry.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "platform/files/program_folder.h"
#include "store/db_operate.h"
#include "store/format_tree_text.h"
#include "store/settings_table.h"
#include "store/db_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace exchangetest {

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeFreshDatabase();
        store::SetParam(store::kFormatTreeKey, store::ComposeFormatTree(store::DefaultFormatTree({})));
        exchange::SetRetryPause([](int) {});
        platform::SetCommonDialogChooser([this](platform::CommonDialog& dialog, platform::CommonDialogKind) {
            if (chosenFile.isEmpty())
                return false;
            dialog.FileName = chosenFile;
            return true;
        });
        platform::SetInputBoxHandler([this](const QString& prompt, const QString&, const QString&) {
            prompts << prompt;
            return nameAnswers.isEmpty() ? QString() : nameAnswers.takeFirst();
        });
        platform::SetAskYesNoHandler([this](const QString& question) {
            questions << question;
            return answerYes;
        });
    }
    void TearDown() override {
        platform::SetCommonDialogChooser({});
        platform::SetInputBoxHandler({});
        platform::SetAskYesNoHandler({});
        exchange::SetRetryPause(nullptr);
    }

    QString FilePath(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString chosenFile;        // what the file dialogs answer ("" cancels)
    QStringList nameAnswers;   // what the name prompts answer, in turn ("" cancels)
    QStringList prompts;
    QStringList questions;
    bool answerYes = false;
};

// Every file under the folder but those under skip, relative paths sorted.
inline QStringList FilesUnder(const QString& folder, const QString& skip) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!skip.isEmpty() && path.startsWith(skip))
            continue;
        if (path.contains(QLatin1String("DATA.mdb-")))  // the engine's own journal, gone after each write
            continue;
        files << QDir(folder).relativeFilePath(path);
    }
    files.sort();
    return files;
}

}  // namespace exchangetest
