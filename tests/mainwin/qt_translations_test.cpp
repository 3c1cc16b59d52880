// Qt's own dialogs speak Chinese once the start-up's translation set-up has
// run, whatever the machine's locale: the buttons, labels and column heads
// of the message, input, file, font and colour dialogs hold no English word.
#include "mainwin/startup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A caption as the user reads it: no mnemonic marks, no "(&O)" after a
// Chinese word.
QString Shown(QString text) {
    text.remove(QRegularExpression(QStringLiteral(R"(\(&.\))")));
    return text.remove(QLatin1Char('&'));
}

// Every text of the dialog a user reads as a word: buttons, labels, group
// titles and the heads of its lists. Pictures' labels and empty ones say
// nothing.
QStringList Captions(const QWidget& dialog) {
    QStringList captions;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        captions << Shown(button->text());
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        captions << Shown(label->text());
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        captions << Shown(group->title());
    for (const QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr)
            continue;
        for (int col = 0; col < model->columnCount(); ++col)
            captions << model->headerData(col, Qt::Horizontal).toString();
    }
    captions.removeAll(QString());
    return captions;
}

// Two Latin letters in a row make an English word; "HTML" is a name.
QStringList EnglishIn(const QStringList& captions) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    for (const QString& caption : captions) {
        QString rest = caption;
        rest.remove(QStringLiteral("HTML"));
        if (word.match(rest).hasMatch())
            english << caption;
    }
    return english;
}

struct DialogCase {
    const char* what;
    std::function<std::unique_ptr<QDialog>()> make;
};

std::unique_ptr<QDialog> FileDialog(QFileDialog::AcceptMode mode) {
    auto dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("选择文件"), QDir::tempPath(),
                                                QStringLiteral("表格 (*.csv *.xls)"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    return dialog;
}

class QtTranslations : public testing::Test {
protected:
    void SetUp() override {
        // The machine's own language is no help: the test runs as an
        // English-speaking machine would.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(mainwin::InstallQtTranslations());
    }
};

TEST_F(QtTranslations, StandardButtonsAndTheFileDialogsAcceptButtonAreChinese) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("标题"), QStringLiteral("问题"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Shown(box.button(QMessageBox::Ok)->text()), "确定");
    EXPECT_EQ(Shown(box.button(QMessageBox::Cancel)->text()), "取消");
    EXPECT_EQ(Shown(box.button(QMessageBox::Yes)->text()), "是");
    EXPECT_EQ(Shown(box.button(QMessageBox::No)->text()), "否");

    for (const auto& [mode, accept] : {std::pair{QFileDialog::AcceptOpen, "打开"}, {QFileDialog::AcceptSave, "保存"}}) {
        std::unique_ptr<QDialog> dialog = FileDialog(mode);
        const auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        const QAbstractButton* acceptButton =
            buttons->button(mode == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save);
        ASSERT_NE(acceptButton, nullptr);
        EXPECT_EQ(Shown(acceptButton->text()), QString::fromUtf8(accept));
    }
}

TEST_F(QtTranslations, NoEnglishInAnyStandardDialog) {
    const DialogCase cases[] = {
        {"message box", [] {
             return std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("标题"), QStringLiteral("提示"),
                                                  QMessageBox::Ok | QMessageBox::Cancel);
         }},
        {"input box", [] {
             auto dialog = std::make_unique<QInputDialog>();
             dialog->setLabelText(QStringLiteral("请输入需要新建的格式名称："));
             return dialog;
         }},
        {"open dialog", [] { return FileDialog(QFileDialog::AcceptOpen); }},
        {"save dialog", [] { return FileDialog(QFileDialog::AcceptSave); }},
        {"font dialog", [] { return std::make_unique<QFontDialog>(); }},
        {"colour dialog", [] { return std::make_unique<QColorDialog>(Qt::red); }},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<QDialog> dialog = c.make();
        dialog->show();
        QCoreApplication::processEvents();
        const QStringList captions = Captions(*dialog);
        EXPECT_GE(captions.size(), 2) << "the dialog's words were read";
        EXPECT_EQ(EnglishIn(captions), QStringList());
        dialog->hide();
    }
}

}  // namespace
