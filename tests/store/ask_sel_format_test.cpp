// The rules' way to the chooser (store::AskSelFormat) when the store runs
// alone, and the crossing to whoever answers it.
#include "store/ask_sel_format.h"

#include "store/program_globals.h"

#include <gtest/gtest.h>

// Installing an empty function takes the chooser out. The question then comes back as empty text,
// and `SelResult` is given a value first to show that the call clears it.
TEST(AskSelFormat, WithNoChooserInstalledEveryQuestionIsCancelled) {
    store::SetSelFormatAsker({});
    store::SelResult = QStringLiteral("stale");
    EXPECT_EQ(store::AskSelFormat(QStringLiteral("Format"), false, QStringLiteral("工行进账单")), QString());
    EXPECT_EQ(store::SelResult, QString());
}

TEST(AskSelFormat, TheInstalledChooserGetsTheQuestionAndGivesTheAnswer) {
    QString asked;
    QObject owner;
    QObject* askedOwner = nullptr;
    // Puts the arguments into one string so that a single comparison checks them and their order;
    // `true` appears as 1.
    store::SetSelFormatAsker([&](const QString& content, bool allowEdit, const QString& initial, QObject* by) {
        asked = QStringLiteral("%1|%2|%3").arg(content).arg(allowEdit).arg(initial);
        askedOwner = by;
        return QStringLiteral("黑体");
    });
    EXPECT_EQ(store::AskSelFormat(QStringLiteral("Font"), true, QStringLiteral("宋体"), &owner), "黑体");
    EXPECT_EQ(asked, "Font|1|宋体");
    EXPECT_EQ(askedOwner, &owner);
    // The chooser refers to this test's local variables, so it must be removed before they go.
    store::SetSelFormatAsker({});
}
