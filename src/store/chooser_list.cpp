/*
 * Supplies the chooser's contents before it opens and turns the confirmed text into the caller's
 * answer afterwards. The two halves share the full-width bar: box kinds are listed as number, bar
 * and name, and the answer is cut at that bar.
 */
#include "store/chooser_list.h"

#include "store/cut_at_delimiter.h"
#include "store/fmt_column_list.h"

#include <QFontDatabase>

namespace store {
namespace {

const QString kFormatCaption = QStringLiteral("请选择格式名称");
const QString kBoxKindCaption = QStringLiteral("请选择要添加的输入框类型");
const QString kFontCaption = QStringLiteral("请选择字体名称");
const QString kItemBar = QStringLiteral("｜");

// Blanks only: a full-width space typed into a name is part of it.
QString TrimBlanks(const QString& text) {
    // For a text of blanks only, first reaches last, the second loop does not run and the result
    // is empty.
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

}  // namespace

ChooserSetup ChooserSetupFor(const QString& selContent, const QString& initialText) {
    if (selContent == kSelFormats)
        return {kFormatCaption, FmtColumnValues(QStringLiteral("Fmt")), initialText};
    if (selContent == kSelBoxKinds) {
        const QStringList kinds{QStringLiteral("0｜文本框"), QStringLiteral("1｜可选框"),
                                QStringLiteral("2｜图像框"), QStringLiteral("3｜线条"),
                                QStringLiteral("4｜标签")};
        // Confirmed untouched, the opening text "0｜文本框" is answered as "0".
        return {kBoxKindCaption, kinds, kinds.constFirst()};
    }
    if (selContent == kSelFonts)
        return {kFontCaption, QFontDatabase::families(), initialText};
    return {kFormatCaption, {}, QString()};
}

QString ChooserAnswer(const QString& comboText) {
    QString text = TrimBlanks(comboText);
    // Format and font names pass through here as well, so one containing this bar is also cut.
    if (text.contains(kItemBar))
        return CutAtDelimiter(text, kItemBar, true);
    return text;
}

}  // namespace store
