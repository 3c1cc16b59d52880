/*
 * Spreads a text over equal cells, one character centred in each. Amounts are first cut or padded
 * to exactly the cell count, so they reach the shared drawing loop needing no alignment; other
 * texts are aligned there by leading blanks or an earlier start.
 */
#include "printing/cell_text.h"

#include "automation/normalize_amount.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/spacing_align.h"
#include "printing/wrap_units.h"
#include "store/program_globals.h"

namespace printing {
namespace {

const QString kBlank = QStringLiteral(" ");

qint32 DigitCellCount(qint32 code) { return code <= 300 ? code : code - 300; }

}  // namespace

bool PrintCellText(platform::DrawingSurface& surface, const QString& text, double x, double y,
                   double width, qint32 cells, qint16 alignment) {
    if (cells <= 0) return true;
    const double cell = width / double(cells);
    QStringList chars = SplitCharacters(text);
    const auto n = qint32(chars.size());
    // Step 2: where the first character goes.
    if (alignment >= 1 && n < cells) {
        // Three characters centred in six cells get Int(1.5) = 1 blank in front, leaving two cells
        // free on the right.
        const auto pad = alignment == kAlignRight ? cells - n
                                                  : qint32(platform::Int((cells - n) / 2.0));
        for (qint32 i = 0; i < pad; ++i) chars.prepend(kBlank);
    } else if (alignment >= 1 && n > cells) {
        const double before =
            alignment == kAlignRight ? n - cells : platform::Int((n - cells) / 2.0);
        // Eight characters right-aligned in six cells start two cells left of the box.
        x -= before * cell;
    }
    // Step 3: each character centred in its cell.
    bool drawn = true;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        surface.SetCurrentX(x + cell * double(i) + (cell - surface.TextWidth(chars.at(i))) / 2.0);
        surface.SetCurrentY(y);
        // Print stands before && so that one refused character does not stop the rest.
        drawn = surface.Print(chars.at(i), false) && drawn;
    }
    return drawn;
}

QString DigitCellsText(const QString& text, qint32 code) {
    if (text.isEmpty()) return QString();
    const qint32 cells = DigitCellCount(code);
    QString s = automation::NormalizeAmount(text);
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char(','));
    QStringList chars = SplitCharacters(s);
    // Cuts from the left, keeping the last digits: 1234567 in five cells becomes 34567.
    if (chars.size() > cells) chars = chars.mid(chars.size() - cells);
    while (chars.size() < cells) chars.prepend(kBlank);
    s = chars.join(QString());
    // An empty symbol must be skipped, as replacing "" would insert blanks between the digits and
    // shift them.
    if (code > 300 && !store::CurrencyChr.isEmpty()) s.replace(store::CurrencyChr, kBlank);
    return s;
}

bool PrintDigitCells(platform::DrawingSurface& surface, const QString& text, double x, double y,
                     double width, qint32 code) {
    const QString s = DigitCellsText(text, code);
    if (s.isEmpty()) return true;
    return PrintCellText(surface, s, x, y, width, DigitCellCount(code), kAlignLeft);
}

}  // namespace printing
