// The font meter that fitted columns measure with: a text's width is the
// sum of its characters' advances in the font, its widest line when it has
// several, the same when first measured and when measured again.
#include "platform/geometry/screen_metrics.h"
#include "store/grid_text_meter.h"

#include <QFontMetricsF>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The judge: Qt's advance of each character (each surrogate pair whole),
// line by line, in twips.
double AdvancesOfWidestLine(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .replace(u'\r', u'\n')
                                   .split(u'\n')) {
        double width = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
            width += platform::PixelsToTwips(metrics.horizontalAdvance(line.mid(i, length)));
            i += length - 1;
        }
        widest = std::max(widest, width);
    }
    return widest;
}

TEST(FontTextMeter, WidthIsTheWidestLineOfAdvancesFirstAndAgain) {
    const QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
    const store::FontTextMeter meter(font);
    const QStringList texts = {
        QString(),
        QStringLiteral("值12345_3"),
        QStringLiteral("3000012.5"),
        QStringLiteral("第一行\r\n第二行更长一些"),
        QStringLiteral("甲\r乙丙\n丁"),
        QStringLiteral("表情😀在中间"),
        QStringLiteral("\n"),
        QStringLiteral("Wide W and narrow i"),
        QStringLiteral("值12345_3"),  // all of it measured before: the quick sum
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            SCOPED_TRACE(pass);
            EXPECT_NEAR(meter.TextWidth(text), AdvancesOfWidestLine(font, text), 1e-3);
        }
    }
}

}  // namespace
