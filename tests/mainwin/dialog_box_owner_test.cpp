// The window each box that a dialog opens belongs to (font, colour, file,
// input and message boxes, and the font-name chooser): the dialog itself,
// also when one box follows another before the window system has given
// the focus back. Each box is played by a stand-in that comes and goes on
// screen as the real one does: shown over the owner it was given, made
// the active window, then closed.
#include "open_format_fixture.h"

#include "support/x_judges.h"

#include "boxes/box_kind.h"
#include "mainwin/batch/input_map_dialog.h"
#include "mainwin/designer/edit_ctl_dialog.h"
#include "mainwin/designer/open_property_dialog.h"
#include "mainwin/designer/property_dialog_base.h"
#include "mainwin/history/stat_window.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/input_box.h"
#include "platform/windows/window_owner.h"
#include "mainwin/store/sel_format.h"

#include "../batch/batch_io_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

using namespace openfmt;
using testsupport::ShownWindowTitled;

const QString kBill = QStringLiteral("收款单");

// What a box met: its kind and the window it belonged to.
struct Met {
    QString box;
    QPointer<QWidget> owner;
};

class DialogBoxOwner : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        WriteFormat(kBill, {{boxes::kTextBox, QStringLiteral("姓名"), 1, 10, 10, 45, 8},
                            {boxes::kCheckBox, QStringLiteral("已付"), 1, 10, 30, 5, 5},
                            {boxes::kPictureBox, QStringLiteral("图"), 1, 60, 30, 40, 20},
                            {boxes::kLineBox, QString(), 1, 10, 60, 80, 1},
                            {boxes::kLabelBox, QStringLiteral("标注"), 1, 10, 70, 40, 8}});
        store::WriteProgramState(kBill, QString());
        existing = batchtest::TempPath(QStringLiteral("已有.csv"));
        batchtest::WriteBytes(existing, "a\r\n");
        batchtest::WriteBytes(existing + QStringLiteral(".jpg"), "a");
        platform::SetCommonDialogChooser([this](platform::CommonDialog& dialog, platform::CommonDialogKind kind) {
            static const char* const names[] = {"open", "save", "font", "colour"};
            Meet(QString::fromLatin1(names[int(kind)]));
            // A file that is there already: the question that follows is a
            // box of its own.
            dialog.FileName = existing;
            return true;
        });
        platform::SetMsgBoxHandler([this](const QString&) { Meet(QStringLiteral("message")); });
        platform::SetAskYesNoHandler([this](const QString&) {
            Meet(QStringLiteral("question"));
            return false;
        });
        platform::SetInputBoxHandler([this](const QString&, const QString&, const QString&) {
            Meet(QStringLiteral("input"));
            return QString();
        });
        Start();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != mf.data())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetCommonDialogChooser({});
        platform::SetAskYesNoHandler({});
        platform::SetInputBoxHandler({});
        OpenFormatTest::TearDown();
    }

    // The box as the user meets it: over its owner, active, then gone.
    void Meet(const QString& box) {
        QWidget* owner = platform::ShownBoxOwner();
        QDialog standIn(owner);
        met.push_back({box, owner});
        standIn.show();
        standIn.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&standIn));
        standIn.hide();
    }

    // The property dialog of the box, opened as "设置内容框" opens it and
    // active, as the user has it.
    QWidget* PropertyDialog(int index) {
        mainwin::OpenPropertyDialog(mf->Boxes, mf->Boxes.GetCtlByIndex(index));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<mainwin::PropertyDialogBase*>(w) != nullptr)
                return Active(w);
        return nullptr;
    }
    static QWidget* Active(QWidget* window) {
        if (window != nullptr) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    QString existing;
    std::vector<Met> met;
};

void Click(QWidget* window, const QString& button) {
    auto* b = window->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

void Type(QWidget* window, const QString& field, const QString& text) {
    auto* f = window->findChild<QLineEdit*>(field);
    ASSERT_NE(f, nullptr) << field.toStdString();
    f->setText(text);
}

TEST_F(DialogBoxOwner, EveryBoxADialogOpensIsThatDialogs) {
    const auto property = [this](int index) { return [this, index] { return PropertyDialog(index); }; };
    const auto click = [](const char* button) {
        return [button](QWidget* dialog) { Click(dialog, QString::fromLatin1(button)); };
    };
    // A number field refused at OK.
    // A text the field refuses: "x" where a number or name is checked, a
    // count beyond an Integer where any text reads as a number.
    const auto refuse = [](const char* field, const char* ok, const char* refused = "x") {
        return [field, ok, refused](QWidget* dialog) {
            Type(dialog, QString::fromLatin1(field), QString::fromLatin1(refused));
            Click(dialog, QString::fromLatin1(ok));
        };
    };
    const auto stat = [this] { return Active(mainwin::StatWindow::ShowSingle([] { return kBill; })); };
    const auto statMenu = [](bool grid) {
        return [grid](QWidget* window) {
            auto* statWindow = static_cast<mainwin::StatWindow*>(window);
            designer::PopupMenuForm& menu = designer::MenuForm();
            menu.MSFCtl = statWindow->MSF;
            menu.PicCtl = statWindow->Pic;
            (grid ? menu.mOutMSF : menu.mOutputPic)->trigger();
        };
    };
    const QStringList fontThenColour = {"font", "colour"};
    const struct {
        const char* what;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> act;
        QStringList boxes;
    } rows[] = {
        {"text box: 字体 设置", property(1), click("COM(2)"), fontThenColour},
        {"text box: 颜色", property(1), click("COM(5)"), {"colour"}},
        {"text box: 自定义", property(1),
         [](QWidget* dialog) { static_cast<mainwin::EditCtl*>(dialog)->COM_Click(3); }, {"input"}},
        {"text box: OK refused", property(1), refuse("TT(1)", "COM(0)"), {"message"}},
        {"check box: 字体设置", property(1001), click("COM(2)"), fontThenColour},
        {"check box: 颜色", property(1001), click("COM(5)"), {"colour"}},
        {"picture box: 字体设置", property(2001), click("COM(2)"), fontThenColour},
        {"picture box: 颜色", property(2001), click("COM(5)"), {"colour"}},
        {"line: 颜色设置", property(3001), click("COM(0)"), {"colour"}},
        {"line: OK refused", property(3001), refuse("TT(1)", "COM(1)"), {"message"}},
        {"label: 字体", property(4001), click("COM(0)"), fontThenColour},
        {"label: 颜色", property(4001), click("COM(5)"), {"colour"}},
        {"label: OK refused", property(4001), refuse("TT(1)", "COM(1)"), {"message"}},
        {"cipher settings: OK refused",
         [this] {
             mf->mInvoicePSDSet_Click();
             return Active(ShownWindowTitled(QStringLiteral("密码区参数设置")));
         },
         refuse("T(1)", "COM(0)", "40000"), {"message"}},
        {"mapping dialog: OK refused",
         [this] {
             mf->COM_Click(mainwin::kImportBatch);  // "导入": the file chosen, then the mapping dialog
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (w->isVisible() && dynamic_cast<mainwin::InputMap*>(w) != nullptr)
                     return Active(w);
             return static_cast<QWidget*>(nullptr);
         },
         [](QWidget* dialog) {
             static_cast<mainwin::InputMap*>(dialog)->T[2]->setText(QStringLiteral("x"));
             static_cast<mainwin::InputMap*>(dialog)->COM_Click(0);
         },
         {"message"}},
        {"statistics: 导出表格", stat, statMenu(true), {"save", "question"}},
        {"statistics: 导出图片", stat, statMenu(false), {"save", "question"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget* dialog = row.open();
        ASSERT_NE(dialog, nullptr);
        met.clear();
        row.act(dialog);
        QStringList boxes;
        for (const Met& m : met) {
            boxes << m.box;
            EXPECT_EQ(m.owner.data(), dialog) << m.box.toStdString() << " belongs to “"
                                              << (m.owner ? m.owner->windowTitle().toStdString() : "nothing") << "”";
        }
        EXPECT_EQ(boxes, row.boxes);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The font-name chooser, a window of the program's own, is the dialog's
// too: it stays above it, and closing it gives the dialog the focus.
TEST_F(DialogBoxOwner, TheFontNameChooserIsTheDialogs) {
    for (const int index : {1, 1001, 2001, 4001}) {
        SCOPED_TRACE(index);
        QWidget* dialog = PropertyDialog(index);
        ASSERT_NE(dialog, nullptr);
        QPointer<QWidget> owner;
        QTimer::singleShot(0, [&owner] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* chooser = dynamic_cast<store::SelFormat*>(w); chooser != nullptr && chooser->isVisible()) {
                    owner = chooser->parentWidget();
                    chooser->Answer(1);
                }
        });
        Click(dialog, QStringLiteral("COM(4)"));
        EXPECT_EQ(owner.data(), dialog);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
