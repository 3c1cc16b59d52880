// The catalogue page cut into records: what is taken, what is skipped and
// named.
#include "exchange/catalogue_page.h"
#include "store/format_name.h"

#include <gtest/gtest.h>

namespace {

using exchange::ParseCataloguePage;

TEST(ParseCataloguePage, TakesFiveFieldRecordsBeforeTheMarker) {
    const struct {
        QString page;
        QStringList names;
        QList<int> rejected;  // places of the skipped pieces
    } cases[] = {
        {"进账单|工行|/a/工行.kpx|/a/工行.jpg|2024-05-06<br>"
         "合同|租赁|/b/租赁.kpx|/b/租赁.jpg|2023/1/2<br>"
         "收据|收据|/c/收据.kpx|/c/收据.jpg|2022年3月4日<br>"
         "坏|四项|/d.kpx|/d.jpg<br>Finished",
         {"工行", "租赁", "收据"},
         {4}},
        {"Finished", {}, {}},
        {"<br><br>a|b|/x.kpx|/x.jpg|2024-1-1<br>Finished", {"b"}, {}},
        // The piece after the last "<br>" is never a record.
        {"a|b|/x.kpx|/x.jpg|2024-1-1<br>a|c|/y.kpx|/y.jpg|2024-1-1Finished", {"b"}, {}},
        {"a|b|/x.kpx|/x.jpg|2024-13-1<br>"   // no such date
         "a||/x.kpx|/x.jpg|2024-1-1<br>"     // no name
         "a|b\r\nc|/x.kpx|/x.jpg|2024-1-1<br>Finished",  // a line break in the name
         {},
         {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const exchange::CataloguePage parsed = ParseCataloguePage(c.page);
        QStringList names;
        for (const auto& r : parsed.records)
            names << r.name;
        EXPECT_EQ(names, c.names) << c.page.toStdString();
        QList<int> rejected;
        for (const auto& r : parsed.rejected)
            rejected << r.number;
        EXPECT_EQ(rejected, c.rejected) << c.page.toStdString();
    }
}

// A name is taken only when the store can hold it: its picture's file
// name, the name and ".jpg", fits the file system's 255 bytes. Too long a
// name is named with why, where the list is read.
TEST(ParseCataloguePage, NamesTheStoreCannotHoldAreRefused) {
    const QString cjk83 = QString(83, QChar(u'票'));  // 249 bytes
    const struct {
        QString name;
        bool taken;
    } cases[] = {
        {cjk83 + "ab", true},                    // 251 bytes
        {QString(251, QChar(u'n')), true},
        {cjk83 + "abc", false},                  // 252 bytes
        {QString(100, QChar(u'票')), false},     // 300 bytes, 100 characters
        {QString(255, QChar(u'n')), false},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCataloguePage("a|" + c.name + "|/x.kpx|/x.jpg|2024-1-1<br>Finished");
        EXPECT_EQ(parsed.records.size(), c.taken ? 1 : 0) << c.name.toUtf8().size();
        ASSERT_EQ(parsed.rejected.size(), c.taken ? 0 : 1) << c.name.toUtf8().size();
        if (!c.taken) {
            EXPECT_EQ(parsed.rejected[0].reason, store::kFormatNameTooLong);
        }
    }
}

TEST(ParseCataloguePage, ReadsEveryField) {
    const auto parsed = ParseCataloguePage("进账单|工行|/a/工行.kpx|/a/工行.jpg|2024-05-06<br>Finished");
    ASSERT_EQ(parsed.records.size(), 1);
    const auto& r = parsed.records[0];
    EXPECT_EQ(r.clas, "进账单");
    EXPECT_EQ(r.fPath, "/a/工行.kpx");
    EXPECT_EQ(r.pPath, "/a/工行.jpg");
    EXPECT_EQ(r.dat.date(), QDate(2024, 5, 6));
}

// Only paths on the catalogue server itself.
TEST(IsServerPath, RefusesEverythingThatLeavesTheServerOrTheFolder) {
    const struct {
        QString path;
        bool ok;
    } cases[] = {
        {"/进账单/工行.kpx", true}, {"/a.jpg", true},
        {"a.jpg", false},           {"//evil.example/a.jpg", false},
        {"http://evil/a.jpg", false}, {"/a/../../b.jpg", false},
        {"/./a.jpg", false},        {"/a\\b.jpg", false},
        {"/a.jpg?x=1", false},      {"/", false},
        {"/a\nb.jpg", false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange::IsServerPath(c.path), c.ok) << c.path.toStdString();
}

TEST(RejectedRecordsMessage, NamesEachPieceInOneMessage) {
    const auto parsed = ParseCataloguePage("a|b<br>x|y|../p.kpx|/p.jpg|2024-1-1<br>Finished");
    const QString message = exchange::RejectedRecordsMessage(parsed.rejected);
    EXPECT_TRUE(message.contains("第1条")) << message.toStdString();
    EXPECT_TRUE(message.contains("a|b"));
    EXPECT_TRUE(message.contains("第2条"));
    EXPECT_TRUE(message.contains("../p.kpx"));
    EXPECT_EQ(exchange::RejectedRecordsMessage({}), QString());
}

// A hostile page costs one pass: empty pieces are passed over, a piece
// longer than any record is refused before it is cut, and a page of more
// pieces than a catalogue has is told once where the reading stopped.
TEST(ParseCataloguePage, HostilePagesAreBounded) {
    const QString record = QStringLiteral("a|b|/x.kpx|/x.jpg|2024-1-1<br>");
    const struct {
        const char* what;
        QString page;
        int records;
        QList<int> rejected;
        QString reason;  // of the last rejection
    } cases[] = {
        {"1 MB of <br>", QStringLiteral("<br>").repeated(256 * 1024) + "Finished", 0, {}, {}},
        {"a piece of 1 MB", QString(1024 * 1024, u'|') + "<br>" + record + "Finished", 1, {1}, "记录过长"},
        {"more pieces than a catalogue has", record.repeated(exchange::kMaxCatalogueRecords + 500) + "Finished",
         exchange::kMaxCatalogueRecords, {exchange::kMaxCatalogueRecords + 1}, "目录超过"},
    };
    for (const auto& c : cases) {
        const exchange::CataloguePage parsed = ParseCataloguePage(c.page);
        EXPECT_EQ(parsed.records.size(), c.records) << c.what;
        QList<int> rejected;
        for (const auto& r : parsed.rejected) {
            rejected << r.number;
            EXPECT_LE(r.piece.size(), 61) << c.what;
        }
        EXPECT_EQ(rejected, c.rejected) << c.what;
        if (!c.reason.isEmpty() && !parsed.rejected.isEmpty()) {
            EXPECT_TRUE(parsed.rejected.last().reason.startsWith(c.reason)) << c.what;
        }
    }
}

}  // namespace
