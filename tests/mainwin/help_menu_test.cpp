// The menus driven through their QActions: the help page, the items that do
// nothing, the dialogs that exist once, the format chooser cancelled, and
// the about box.
#include "open_format_fixture.h"

#include "mainwin/help_page.h"
#include "mainwin/rightform.h"
#include "platform/program/app_identity.h"
#include "mainwin/printing/sel_printer.h"

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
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

// A caption as the page writes it: no blanks, no mnemonic.
QString Plain(QString caption) {
    caption.remove(QRegularExpression(QStringLiteral(R"(\(&.\))")));
    caption.remove(QLatin1Char('&'));
    return caption.remove(QRegularExpression(QStringLiteral(R"(\s)")));
}

// What the help page names as a button, a menu path ("格式 → 新建格式")
// or a tab.
QStringList NamedOnHelpPage(const char* kind) {
    const QString page = QString::fromUtf8(mainwin::HelpPageText());
    const QRegularExpression named(QStringLiteral(R"(<b class="%1">([^<]+)</b>)").arg(QLatin1String(kind)));
    QStringList names;
    for (const QRegularExpressionMatch& m : named.globalMatch(page))
        names << m.captured(1);
    return names;
}

// Every menu path of the window's menu bar, as the page writes one.
QStringList MenuPaths(const QMenuBar& bar) {
    QStringList paths;
    const std::function<void(const QMenu&, const QString&)> walk = [&](const QMenu& menu, const QString& path) {
        for (const QAction* action : menu.actions()) {
            const QString here = path + QStringLiteral(" → ") + Plain(action->text());
            if (action->menu())
                walk(*action->menu(), here);
            else
                paths << here;
        }
    };
    for (const QAction* top : bar.actions())
        if (top->menu())
            walk(*top->menu(), Plain(top->text()));
    return paths;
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

// The page's buttons, menus and tabs are the window's own, and it names
// the two print buttons a clerk uses by their captions.
TEST_F(MenuTest, HelpPageNamesTheWindowsOwnButtonsMenusAndTabs) {
    QStringList buttons;
    for (const QAbstractButton* button : mf->findChildren<QAbstractButton*>())
        buttons << Plain(button->text());
    QStringList tabs;
    for (int i = 0; i < mf->SST->count(); ++i)
        tabs << Plain(mf->SST->tabText(i));
    const QStringList menus = MenuPaths(*mf->menuBar());
    const std::pair<const char*, const QStringList&> kinds[] = {{"button", buttons}, {"menu", menus}, {"tab", tabs}};
    for (const auto& [kind, captions] : kinds) {
        const QStringList named = NamedOnHelpPage(kind);
        EXPECT_FALSE(named.isEmpty()) << kind;
        for (const QString& name : named)
            EXPECT_TRUE(captions.contains(name)) << kind << " \"" << name.toStdString() << "\" is not in the window";
    }
    for (const char* print : {"打印", "全部打印"})
        EXPECT_TRUE(NamedOnHelpPage("button").contains(QString::fromUtf8(print))) << print;
}

// "选择" has picture buttons without text: the page names the tick as the
// clerk sees it, and every caption it tells the clerk to click ("点“…”")
// is one a button of the main window or of "选择" shows. It told the
// clerk to click "确定", a caption "选择" does not show.
TEST_F(MenuTest, HelpPageNamesTheChoosersButtonsAsTheyLook) {
    printing::SelPrinter chooser;
    ASSERT_TRUE(chooser.Button(0)->text().isEmpty());
    ASSERT_FALSE(chooser.Button(0)->icon().isNull());
    QStringList captions;
    for (const QWidget* window : {static_cast<QWidget*>(mf), static_cast<QWidget*>(&chooser)})
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (!button->text().isEmpty()) captions << Plain(button->text());
    const QString page = QString::fromUtf8(mainwin::HelpPageText());
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("点“([^”]+)”")).globalMatch(page))
        EXPECT_TRUE(captions.contains(m.captured(1))) << "\"" << m.captured(1).toStdString() << "\" is on no button";
    const QString printing = page.section(QStringLiteral("<h2>"), 3, 3);
    EXPECT_TRUE(printing.contains(QStringLiteral("“选择”窗口"))) << printing.toStdString();
    EXPECT_TRUE(printing.contains(QStringLiteral("对勾（✔）的按钮"))) << printing.toStdString();
}

// A desktop that cannot open the page (no browser, no launcher: the
// variables and PATH where Qt looks for one are emptied) leaves the user
// its path; a page that cannot be written is told as such.
TEST_F(MenuTest, HelpThatNoBrowserOpensGivesThePagesPath) {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QByteArray path = qgetenv("PATH");
    for (const char* name : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                             "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(name);
    qputenv("PATH", QDir::tempPath().toUtf8());
    Item("mMoreHelp")->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("帮助文件已保存在：") + mainwin::HelpPagePath()});
    EXPECT_EQ(FileBytes(mainwin::HelpPagePath()), mainwin::HelpPageText());

    messages.clear();
    QFile::remove(mainwin::HelpPagePath());
    ASSERT_TRUE(QDir().mkpath(mainwin::HelpPagePath()));  // a folder where the page goes
    Item("mMoreHelp")->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("帮助文件未能保存：") + mainwin::HelpPagePath()});
    qputenv("PATH", path);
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
