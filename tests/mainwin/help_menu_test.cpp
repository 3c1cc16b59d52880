// The menus driven through their QActions: the help page, the items that do
// nothing, the dialogs that exist once, the format chooser cancelled, and
// the about box.
#include "open_format_fixture.h"

#include "mainwin/help_page.h"
#include "mainwin/rightform.h"
#include "platform/app_identity.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("菜单单");

// Records every URL the program hands the desktop, whatever its scheme.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() {
        for (const char* scheme : {"file", "http", "https", "tencent"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~UrlRecorder() override {
        for (const char* scheme : {"file", "http", "https", "tencent"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

QSet<QWidget*> VisibleWindows() {
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            shown << w;
    return shown;
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MenuTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        WriteFormat(kFormat, TextBoxes(2), {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        mf->show();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mf.data() && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenFormatTest::TearDown();
    }

    QAction* Item(const char* name) const {
        auto* item = mf->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    UrlRecorder urls;
};

// Items that must leave everything as it was: no window, no message, no
// link handed to the desktop, the same format open.
TEST_F(MenuTest, ItemsThatDoNothingChangeNothing) {
    for (const char* name : {"mWizard", "mModeFmt", "mQQOnline1", "mQQOnline2"}) {
        SCOPED_TRACE(name);
        const QSet<QWidget*> before = VisibleWindows();
        Item(name)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(VisibleWindows(), before);
        EXPECT_TRUE(urls.opened.isEmpty());
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(OpenFormat(), kFormat);
        EXPECT_EQ(BoxRows(), 2);
    }
}

TEST_F(MenuTest, HelpOpensTheCarriedPageWrittenIntoTheProgramFolder) {
    Item("mMoreHelp")->trigger();
    ASSERT_EQ(urls.opened.size(), 1);
    const QUrl url = urls.opened.front();
    ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
    const QByteArray page = FileBytes(url.toLocalFile());
    EXPECT_EQ(page, mainwin::HelpPageText());
    EXPECT_TRUE(page.contains("使用说明")) << "the page is Velmora's Chinese help";
    EXPECT_TRUE(page.contains("Velmora"));
}

// The file in the program folder follows the carried page: missing or
// changed, it is written again; the same, it is left alone.
TEST_F(MenuTest, HelpPageIsRewrittenWhenMissingOrChanged) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> before;
    };
    const Case cases[] = {
        {"missing", [](const QString& path) { QFile::remove(path); }},
        {"older text", [](const QString& path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("<html>old help</html>");
         }},
        {"cut short", [](const QString& path) {
             const QByteArray half = mainwin::HelpPageText().left(100);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(half);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        urls.opened.clear();
        c.before(mainwin::HelpPagePath());
        Item("mMoreHelp")->trigger();
        ASSERT_EQ(urls.opened.size(), 1);
        EXPECT_EQ(urls.opened.front().toLocalFile(), mainwin::HelpPagePath());
        EXPECT_EQ(FileBytes(mainwin::HelpPagePath()), mainwin::HelpPageText());
    }
}

// A dialog item chosen twice brings the same window forward.
TEST_F(MenuTest, DialogItemsTwiceLeaveOneWindow) {
    for (const char* name : {"mAbout", "mPSDSet", "mNumCut", "mStrBarCodeStand", "mInvoicePSDSet"}) {
        SCOPED_TRACE(name);
        const QSet<QWidget*> before = VisibleWindows();
        Item(name)->trigger();
        QCoreApplication::processEvents();
        const QSet<QWidget*> first = VisibleWindows() - before;
        ASSERT_EQ(first.size(), 1);
        const QString caption = (*first.begin())->windowTitle();
        EXPECT_FALSE(caption.isEmpty());
        Item(name)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(VisibleWindows() - before, first);
        (*first.begin())->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "选择格式" and "管理格式" both show the chooser; cancelled, the open format
// stays with its boxes.
TEST_F(MenuTest, ChoosingAFormatCancelledKeepsTheOpenFormat) {
    WriteFormat(QStringLiteral("另一单"), TextBoxes(5));
    listAnswer.clear();
    const std::function<QAction*()> items[] = {[this] { return mf->m_FCom.at(30); },
                                              [this] { return Item("mManageFmt"); }};
    for (const auto& item : items) {
        const int shownBefore = listsShown;
        item()->trigger();
        EXPECT_EQ(listsShown, shownBefore + 1);
        EXPECT_EQ(OpenFormat(), kFormat);
        EXPECT_EQ(BoxRows(), 2);
    }
}

TEST_F(MenuTest, AboutBoxIsOneWindowOnTopWithTheCaptionsVersion) {
    Item("mAbout")->trigger();
    Item("mAbout")->trigger();
    QCoreApplication::processEvents();
    QList<mainwin::Rightform*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<mainwin::Rightform*>(w); f && f->isVisible())
            forms << f;
    ASSERT_EQ(forms.size(), 1);
    mainwin::Rightform* about = forms.front();
    EXPECT_EQ(about->windowTitle(), "版权说明");
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(about->isModal());
    EXPECT_FALSE(about->Image1->pixmap().isNull()) << "the logo is carried";

    // The caption is the product name and the version digits.
    const QString caption = mf->windowTitle();
    ASSERT_TRUE(caption.startsWith("Velmora"));
    const QString digits = caption.mid(7);
    ASSERT_FALSE(digits.isEmpty());
    EXPECT_TRUE(about->LabelVersion->text().endsWith(digits)) << about->LabelVersion->text().toStdString();
}

// A click on the logo, the version or any information label opens the
// help page and leaves the box open; the close button closes it.
TEST_F(MenuTest, AboutBoxClicksOpenTheHelpPage) {
    mainwin::Rightform* about = mainwin::Rightform::ShowSingle();
    QList<QLabel*> clickable{about->Image1, about->LabelVersion};
    for (QLabel* label : about->Label1)
        clickable << label;
    for (QLabel* label : clickable) {
        SCOPED_TRACE(label->objectName().toStdString());
        urls.opened.clear();
        QTest::mouseClick(label, Qt::LeftButton);
        ASSERT_EQ(urls.opened.size(), 1);
        EXPECT_EQ(urls.opened.front().toLocalFile(), mainwin::HelpPagePath());
        EXPECT_TRUE(about->isVisible());
    }
    urls.opened.clear();
    QTest::mouseClick(about->Image1, Qt::RightButton);
    EXPECT_TRUE(urls.opened.isEmpty()) << "only the left button clicks";

    QPointer<mainwin::Rightform> kept(about);
    QTest::mouseClick(about->CloseButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(urls.opened.isEmpty());
}

}  // namespace

#include "help_menu_test.moc"
