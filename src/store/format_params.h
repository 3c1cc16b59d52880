#pragma once
// The two special rows of table Fmt. The `WholeFormatRow` (one per format,
// `LBL` = kWholeFormatLabel) holds the format's page size, print offsets,
// the screen width it was saved on (`Color`) and its `FormatOptions`
// (`Mem`). The `ProgramStateRow` (`Fmt` = "") holds the last open format
// (`LBL`) and three option boxes (`fName`). Only the rows live here; the
// main window's `SaveFmtPara`/`LoadFmtPara`/`SaveLastFmt`/`LoadLastFmt`
// move them to and from its controls.
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace store {

inline const QString kWholeFormatLabel = QStringLiteral("【§单据整体格式参数§】");

// The width the factor takes for rows written before the screen width was
// stored, and the strip (340 twips) both widths lose to the window frame.
inline constexpr double kOldRowScreenWidth = 15360;
inline constexpr double kWindowFrameTwips = 340;

// The factor for a row stored with `Color` on a screen now screenWidth
// twips wide: 1.0 when the widths match, `Color` is null or cannot be
// computed with (e.g. 340).
double FontScaleFactorFor(double screenWidthTwips, const QVariant& storedColor);

// How much larger the open format's font sizes are shown on a screen
// `to` twips wide than on one `from` twips wide: the ratio of the two
// factors above, whatever screen the format was saved on.
double FontScaleBetween(double fromScreenTwips, double toScreenTwips);

// Page size and print offsets in mm (an offset of 10 is neutral).
struct PageParams {
    double w = 0;
    double h = 0;
    double x = 0;
    double y = 0;
};

// A `WholeFormatRow` as read: W, H, X, Y as text (nothing when null), so
// that the captions show what is stored.
struct WholeFormatRow {
    std::optional<QString> w, h, x, y;
    QVariant color;
    QString mem;  // null reads as ""
};

// The format's `WholeFormatRow` (the first by ID), or nothing when it has
// none. A database failure throws DbError.
std::optional<WholeFormatRow> ReadWholeFormatRow(const QString& name);

// Writes the format's `WholeFormatRow` in one transaction: the first row
// by ID is overwritten, or one is added. On any failure nothing changes,
// so the format never loses the row it had; false after a rollback.
// Inside a caller's transaction (a whole save) it is a savepoint of it and
// a failure throws DbError, so that the caller's writes go with it.
bool WriteWholeFormatRow(const QString& name, const PageParams& page, double screenWidthTwips,
                         const QString& formatOptions);

// `fName` of the `ProgramStateRow`: the values joined by "§☆§".
inline const QString kProgramStateSeparator = QStringLiteral("§☆§");
QString ProgramStateOptionsText(const std::array<int, 3>& boxes);

// The first three values of an `fName`, each the number at the start of
// its piece, halves to even (no number gives 0); a value no option box can
// take (other than 0, 1, 2) is left empty, so that box keeps its value.
std::vector<std::optional<int>> ParseProgramStateOptions(const QString& text);

struct ProgramState {
    QString lastFormat;
    QString options;
};

// The `ProgramStateRow`; empty texts when it is missing or a column is
// null. A database failure throws DbError.
ProgramState ReadProgramState();

// Updates the `ProgramStateRow`; stores nothing when it is missing, and
// ignores failures as every plain statement does.
void WriteProgramState(const QString& lastFormat, const QString& options);

}  // namespace store
