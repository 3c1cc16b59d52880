// "压缩整理数据库" (`mTool`(1)): formats without their `WholeFormatRow`
// are deleted one by one as the user answers, remembered contents of
// formats that are gone are removed, whole formats keep everything, and
// the database is compacted.
#include "open_format_fixture.h"

#include "store/compact_database.h"
#include "store/db_operate.h"

#include <QFile>
#include <QFileInfo>

namespace {

using namespace openfmt;

const QString kA = QStringLiteral("单据甲");
const QString kOpenOrphan = QStringLiteral("open-orphan");

int Rows(const QString& sql, const QVariantList& params = {}) {
    return store::OpenRs(sql, params).Field(0).toInt();
}

class CompactionMenu : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        platform::SetAskYesNoHandler([this](const QString& q) {
            questions << q;
            return !q.contains("orphan2");
        });
        idsA = WriteFormat(kA, TextBoxes(3));
        Remember(kA, idsA[0], QStringLiteral("甲的记忆"));
        // Boxes whose format row is gone, and contents of formats deleted.
        for (const QString& name : QStringList{"orphan1", "ORPHAN1", "orphan2", kOpenOrphan})
            AddBox(name, {});
        for (const QString name : {"orphan2", "gone"})
            Remember(name, 1, "x");
        store::WriteProgramState(kOpenOrphan, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kOpenOrphan);
    }
    void TearDown() override {
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }

    QStringList questions;
    std::vector<qint64> idsA;
};

TEST_F(CompactionMenu, OrphansGoAsAnsweredThenTheFileIsCompacted) {
    const int rowsOfA = Rows("SELECT count(*) FROM Fmt WHERE Fmt=?", {kA});
    mf->mTool_Click(1);
    // Each orphan asked once whatever its spelling; the open one refused.
    EXPECT_EQ(questions, (QStringList{"您确定要删除格式：“orphan1”？", "您确定要删除格式：“orphan2”？"}));
    EXPECT_EQ(messages, QStringList{"此格式为当前格式，不允许删除！"});
    const struct {
        const char* sql;
        QVariant param;
        int rows;
    } left[] = {
        {"SELECT count(*) FROM Fmt WHERE Fmt=?", "orphan1", 0},  // both spellings
        {"SELECT count(*) FROM Fmt WHERE Fmt=?", "orphan2", 1},  // declined
        {"SELECT count(*) FROM Fmt WHERE Fmt=?", kOpenOrphan, 1},
        {"SELECT count(*) FROM Fmt WHERE Fmt=?", kA, rowsOfA},
        {"SELECT count(*) FROM 默认 WHERE Fmt=?", "orphan2", 0},  // its format row is gone all the same
        {"SELECT count(*) FROM 默认 WHERE Fmt=?", "gone", 0},
        {"SELECT count(*) FROM 默认 WHERE Fmt=?", kA, 1},
    };
    for (const auto& l : left)
        EXPECT_EQ(Rows(QString::fromUtf8(l.sql), {l.param}), l.rows) << l.sql << " " << l.param.toString().toStdString();
    EXPECT_TRUE(QFileInfo::exists(store::CompactBackupPath()));

    // Nothing left to tidy: nothing asked, and the file compacted again.
    questions.clear();
    messages.clear();
    ASSERT_TRUE(QFile::remove(store::CompactBackupPath()));
    store::ExecuteSQL("DELETE FROM Fmt WHERE Fmt IN ('orphan2', ?)", {kOpenOrphan});
    mf->mTool_Click(1);
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(store::CompactBackupPath()));
}

}  // namespace
