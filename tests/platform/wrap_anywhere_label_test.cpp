// A folder's path in a note of a given width: lines break after a "/"
// (or between Chinese characters) while a name fits a line, and inside a
// name only when it is longer than the line; every line fits the width and
// nothing is lost.
#include "platform/windows/wrap_anywhere_label.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(WrapAnywhereLabel, APathBreaksBetweenItsNamesWhileTheyFit) {
    platform::WrapAnywhereLabel note;
    const QFontMetrics metrics(note.font());
    const QString longName = QStringLiteral("Velmora_") + QString(120, u'x');
    const struct {
        QString text;
        QString whole;  // a name no line may cut
        int width;      // in widths of the whole name
    } cases[] = {
        {QStringLiteral("PDF文件将存入文件夹：/home/clerk/文档/Velmora"), QStringLiteral("Velmora"), 2},
        {QStringLiteral("PDF文件将存入文件夹：/home/clerk/文档/Velmora"), QStringLiteral("Velmora"), 1},
        {QStringLiteral("/srv/共享/Velmora/单据"), QStringLiteral("Velmora"), 1},
        {QStringLiteral("/tmp/") + longName, QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const int width = c.whole.isEmpty() ? 200 : metrics.horizontalAdvance(c.whole) * c.width + 2;
        note.setText(c.text);
        const QStringList lines = note.Lines(width);
        EXPECT_EQ(lines.join(QString()), c.text);
        EXPECT_GT(lines.size(), 1);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), width) << line.toStdString();
        if (!c.whole.isEmpty())
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(c.whole); }))
                << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

}  // namespace
