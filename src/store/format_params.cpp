/*
 * Reads and writes two kinds of Fmt rows: the one that describes a whole format, and the one that
 * holds the program's state between runs. The screen width that WriteWholeFormatRow stores in
 * Color comes back through ReadWholeFormatRow, and FontScaleFactorFor turns it into a font factor
 * for the present screen. The option boxes of the program state pass through a text form, built
 * and parsed here with the same separator.
 */
#include "store/format_params.h"

#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"

#include <QStringList>

namespace store {
namespace {

// A numeric column as the caption shows it; older rows may hold text.
std::optional<QString> ColumnText(const QVariant& value) {
    // Null stays apart from zero and from empty text, so the caller can tell that nothing was
    // stored.
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
        return platform::NumText(value.toDouble());
    case QMetaType::LongLong:
        return platform::NumText(value.toLongLong());
    default:
        return value.toString();
    }
}

}  // namespace

// The factor is the present width less the frame, divided by the saved width less the frame. Null,
// text that is no number and an unchanged width all give 1.
double FontScaleFactorFor(double screenWidthTwips, const QVariant& storedColor) {
    if (storedColor.isNull())
        return 1.0;
    bool ok = false;
    const double color = storedColor.toDouble(&ok);
    if (!ok || color == screenWidthTwips)
        return 1.0;
    // Rows from before the width was stored were all made on one screen size.
    const double savedOn = color == 0 ? kOldRowScreenWidth : color;
    // A saved width equal to the frame would make the divisor zero.
    if (savedOn == screenWidthTwips || savedOn == kWindowFrameTwips)
        return 1.0;
    return (screenWidthTwips - kWindowFrameTwips) / (savedOn - kWindowFrameTwips);
}

double FontScaleBetween(double fromScreenTwips, double toScreenTwips) {
    // Written as a negated comparison so that a NaN width also gives 1, as does a width no larger
    // than the frame, whose divisor would be zero or negative.
    if (fromScreenTwips == toScreenTwips || !(fromScreenTwips > kWindowFrameTwips))
        return 1.0;
    return (toScreenTwips - kWindowFrameTwips) / (fromScreenTwips - kWindowFrameTwips);
}

std::optional<WholeFormatRow> ReadWholeFormatRow(const QString& name) {
    // The lowest ID wins among duplicates, the same row that WriteWholeFormatRow updates.
    Recordset rs = OpenRs(QStringLiteral("SELECT W, H, X, Y, Color, Mem FROM Fmt WHERE Fmt=? AND LBL=? "
                                         "ORDER BY ID LIMIT 1"),
                          {name, kWholeFormatLabel});
    if (rs.Eof())
        return std::nullopt;
    WholeFormatRow row;
    row.w = ColumnText(rs.Field(0));
    row.h = ColumnText(rs.Field(1));
    row.x = ColumnText(rs.Field(2));
    row.y = ColumnText(rs.Field(3));
    // Kept as the raw value, because FontScaleFactorFor treats null and 0 differently.
    row.color = rs.Field(4);
    row.mem = rs.Field(5).toString();
    CloseRs(rs);
    return row;
}

bool WriteWholeFormatRow(const QString& name, const PageParams& page, double screenWidthTwips,
                         const QString& formatOptions) {
    // Update in place, so that a failing write leaves the row the format had.
    return RunInTransaction([&] {
        // Adds a bare row only when the format has none, so the update below finds a row to fill.
        ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL) SELECT ?, ? "
                                  "WHERE NOT EXISTS(SELECT 1 FROM Fmt WHERE Fmt=? AND LBL=?)"),
                   {name, kWholeFormatLabel, name, kWholeFormatLabel});
        // Setting Fmt as well gives this row the spelling passed in name. Duplicates with a higher
        // ID stay unchanged.
        ExecuteSQL(QStringLiteral("UPDATE Fmt SET Fmt=?, W=?, H=?, X=?, Y=?, Color=?, Mem=? "
                                  "WHERE ID=(SELECT MIN(ID) FROM Fmt WHERE Fmt=? AND LBL=?)"),
                   {name, page.w, page.h, page.x, page.y, screenWidthTwips, formatOptions, name,
                    kWholeFormatLabel});
    });
}

QString ProgramStateOptionsText(const std::array<int, 3>& boxes) {
    QStringList values;
    for (int value : boxes)
        values << platform::NumText(value);
    return values.join(kProgramStateSeparator);
}

std::vector<std::optional<int>> ParseProgramStateOptions(const QString& text) {
    std::vector<std::optional<int>> values;
    if (text.isEmpty())
        return values;
    const QStringList pieces = text.split(kProgramStateSeparator);
    for (qsizetype i = 0; i < pieces.size() && i < 3; ++i) {
        const std::optional<qint16> value = platform::TryCInt(platform::Val(pieces[i]));
        // A value outside 0 to 2 leaves an empty slot instead of being dropped, so later boxes
        // keep their positions: pieces 1, 7 and 2 give 1, nothing, 2. Pieces after the third are
        // ignored, and a shorter text gives a shorter list.
        values.push_back(value && *value >= 0 && *value <= 2 ? std::optional<int>(*value) : std::nullopt);
    }
    return values;
}

ProgramState ReadProgramState() {
    // Each column is fetched by its own query, with the same Fmt value that WriteProgramState
    // matches.
    const auto column = [](const char* field) {
        return GetValueWhere(QStringLiteral("Fmt"), QStringLiteral("Fmt=?"), QString::fromUtf8(field),
                             {QStringLiteral("")})
            .toString();
    };
    return {column("LBL"), column("fName")};
}

void WriteProgramState(const QString& lastFormat, const QString& options) {
    // An update only: when no row matches, nothing is stored and SQL reports no error, so the row
    // has to exist beforehand.
    ExecuteSQL(QStringLiteral("UPDATE Fmt SET LBL=?, fName=? WHERE Fmt=?"),
               {lastFormat, options, QStringLiteral("")});
}

}  // namespace store
