// The workbook stream as the program reads it: whole workbooks in any
// pieces, and every breach of the format refused, a length that no frame
// may have as soon as its header is in.
#include "platform/workbooks/xls_frame_format.h"
#include "platform/workbooks/xls_frames.h"

#include <QByteArray>
#include <QtEndian>
#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

namespace xf = platform::xlsframes;

QByteArray Frame(char kind, const QByteArray& payload) {
    QByteArray frame(1, kind);
    const quint32 length = qToLittleEndian(quint32(payload.size()));
    frame.append(reinterpret_cast<const char*>(&length), 4);
    return frame + payload;
}

QByteArray Prefix(quint32 row, quint16 col) {
    QByteArray bytes;
    const quint32 r = qToLittleEndian(row);
    const quint16 c = qToLittleEndian(col);
    bytes.append(reinterpret_cast<const char*>(&r), 4);
    bytes.append(reinterpret_cast<const char*>(&c), 2);
    return bytes;
}

// A sheet frame: the used range, the state and the column of a formula
// without results, the name.
QByteArray Sheet(quint32 rows, quint16 cols, const QByteArray& name, quint8 state = 0, quint16 unsavedFormula = 0) {
    QByteArray head = Prefix(rows, cols);
    head.append(char(state));
    head.append(char(unsavedFormula & 0xFF));
    head.append(char(unsavedFormula >> 8));
    return Frame('S', head + name);
}

QByteArray Number(quint32 row, quint16 col, double value) {
    QByteArray bytes = Prefix(row, col);
    const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(value));
    bytes.append(reinterpret_cast<const char*>(&bits), 8);
    return Frame('N', bytes);
}

QByteArray Text(quint32 row, quint16 col, const QString& text) { return Frame('T', Prefix(row, col) + text.toUtf8()); }

const QByteArray kEnd = Frame('E', {});

QByteArray Cut(quint32 row, quint16 col) { return Frame('C', Prefix(row, col)); }

// Two sheets: cells on rows 0 and 2 of the first (one a text the helper
// could not read whole), none in the second, which is hidden, ends early
// and has formulas without results from its second column.
QByteArray GoodStream() {
    return Sheet(3, 4, "甲表") + Text(0, 0, QStringLiteral("名")) + Number(0, 3, -2.5) + Text(2, 1, QString()) +
           Number(2, 2, 1e300) + Cut(2, 3) + Sheet(1, 2, "空", xf::kSheetHidden | xf::kSheetEndsEarly, 2) + kEnd;
}

// "name rowsxcols state formula-column | row,col=value ..." for each sheet,
// or "refused".
QString Describe(const QByteArray& stream, qsizetype piece) {
    platform::XlsFrameReader reader;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        reader.Feed(stream.constData() + at, std::min(piece, stream.size() - at));
    if (!reader.Finish())
        return QStringLiteral("refused");
    QStringList sheets;
    for (const platform::XlsSheetCells& sheet : reader.TakeSheets()) {
        QString text = QStringLiteral("%1 %2x%3 %4 %5 |")
                           .arg(sheet.name)
                           .arg(sheet.rows)
                           .arg(sheet.cols)
                           .arg(sheet.state)
                           .arg(sheet.unsavedFormula);
        for (quint32 r = 0; r < sheet.rows; ++r)
            for (quint16 c = 0; c < sheet.cols; ++c)
                if (const platform::XlsCellEntry* cell = sheet.Find(r, c))
                    text += QStringLiteral(" %1,%2=%3").arg(r).arg(c).arg(
                        cell->isText ? u'"' + sheet.texts[cell->text] + u'"' : QString::number(cell->number));
        for (const auto& [r, c] : sheet.cut)
            text += QStringLiteral(" %1,%2 cut").arg(r).arg(c);
        sheets << text;
    }
    return sheets.join(QStringLiteral(" / "));
}

TEST(XlsFrames, WholeWorkbookInAnyPieces) {
    const QByteArray stream = GoodStream();
    const QString expected =
        QStringLiteral("甲表 3x4 0 0 | 0,0=\"名\" 0,3=-2.5 2,1=\"\" 2,2=1e+300 2,3 cut / 空 1x2 3 2 |");
    for (qsizetype piece = 1; piece <= stream.size(); ++piece)
        EXPECT_EQ(Describe(stream, piece), expected) << piece;
    EXPECT_EQ(Describe(kEnd, 1), QString());
}

TEST(XlsFrames, BreachesAreRefused) {
    const QByteArray sheet = Sheet(2, 2, "S");
    QByteArray tooLong(1, 'T');
    tooLong.append("\xff\xff\xff\x7f", 4);
    struct Case {
        const char* what;
        QByteArray stream;
    };
    const Case cases[] = {
        {"no end frame", sheet + Number(0, 0, 1)},
        {"cut inside a frame", (sheet + kEnd).chopped(1)},
        {"a frame after the end", sheet + kEnd + kEnd},
        {"an end with a payload", sheet + Frame('E', "x")},
        {"an unknown kind", sheet + Frame('X', Prefix(0, 0)) + kEnd},
        {"a cell before any sheet", Number(0, 0, 1) + sheet + kEnd},
        {"a row past the sheet", sheet + Number(2, 0, 1) + kEnd},
        {"a column past the sheet", sheet + Text(0, 2, QStringLiteral("x")) + kEnd},
        {"a cell twice", sheet + Number(0, 1, 1) + Number(0, 1, 2) + kEnd},
        {"cells out of order", sheet + Number(1, 0, 1) + Number(0, 1, 2) + kEnd},
        {"a number of the wrong size", sheet + Frame('N', Prefix(0, 0) + "1234") + kEnd},
        {"a cell frame too short", sheet + Frame('T', "12345") + kEnd},
        {"a cut cell with a text", sheet + Frame('C', Prefix(0, 0) + "x") + kEnd},
        {"a cut cell past the sheet", sheet + Cut(2, 0) + kEnd},
        {"a cut cell out of order", sheet + Number(1, 0, 1) + Cut(0, 1) + kEnd},
        {"a cut cell where a cell was", sheet + Number(0, 1, 1) + Cut(0, 1) + kEnd},
        {"a number no cell holds", sheet + Number(0, 0, std::numeric_limits<double>::infinity()) + kEnd},
        {"not a number", sheet + Number(0, 0, std::numeric_limits<double>::quiet_NaN()) + kEnd},
        {"more rows than a sheet has", Sheet(xf::kMostRows + 1, 1, "S") + kEnd},
        {"more columns than a sheet has", Sheet(1, xf::kMostCols + 1, "S") + kEnd},
        {"a sheet frame too short", Frame('S', "12345678") + kEnd},
        {"a sheet state unknown", Sheet(1, 1, "S", 0x04) + kEnd},
        {"a formula column past the sheet", Sheet(1, 2, "S", 0, 3) + kEnd},
        {"a frame longer than any", sheet + tooLong},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.stream, c.stream.size()), QStringLiteral("refused")) << c.what;
        EXPECT_EQ(Describe(c.stream, 1), QStringLiteral("refused")) << c.what << " (byte by byte)";
    }
    // The longest payload is refused at its header, before any of it is
    // waited for; nothing is taken after a refusal.
    platform::XlsFrameReader reader;
    EXPECT_TRUE(reader.Feed(sheet.constData(), sheet.size()));
    EXPECT_FALSE(reader.Feed(tooLong.constData(), tooLong.size()));
    EXPECT_FALSE(reader.Feed(kEnd.constData(), kEnd.size()));
    EXPECT_FALSE(reader.Finish());
}

TEST(XlsFrames, LimitsAtTheEdge) {
    // The largest sheet, its last cell, and the longest text a cell holds.
    const QString longest(int(xf::kMostTextBytes / 3), QChar(u'长'));
    const QByteArray stream = Sheet(xf::kMostRows, xf::kMostCols, "S") +
                              Text(xf::kMostRows - 1, xf::kMostCols - 1, longest) + kEnd;
    platform::XlsFrameReader reader;
    ASSERT_TRUE(reader.Feed(stream.constData(), stream.size()));
    ASSERT_TRUE(reader.Finish());
    const std::vector<platform::XlsSheetCells> sheets = reader.TakeSheets();
    ASSERT_EQ(sheets.size(), 1u);
    const platform::XlsCellEntry* cell = sheets[0].Find(xf::kMostRows - 1, xf::kMostCols - 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(sheets[0].texts[cell->text], longest);
    EXPECT_EQ(sheets[0].Find(xf::kMostRows - 1, 0), nullptr);
    EXPECT_EQ(sheets[0].Find(0, 0), nullptr);
    // One byte more than the longest text is a frame longer than any.
    const QByteArray over = Sheet(1, 1, "S") + Frame('T', Prefix(0, 0) + longest.toUtf8() + "x") + kEnd;
    EXPECT_EQ(Describe(over, over.size()), QStringLiteral("refused"));
}

}  // namespace
