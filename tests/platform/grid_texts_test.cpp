// The grid's compact cell texts against a plain vector of strings doing
// the same steps: shared texts, overwrites, drops small and whole, new
// shapes, and the freed characters moved out on the way.
#include "platform/grid_texts.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::GridTexts;

// Texts that stress what a store of distinct texts can get wrong: empty,
// shared by many cells, outside the BMP (surrogate pairs), a prefix of
// another, one far longer than the rest.
QStringList Pool() {
    return {QString(),
            QStringLiteral(""),
            QStringLiteral("2024年01月01日"),
            QStringLiteral("2024年01月0"),
            QStringLiteral("客户𠀀😀"),
            QStringLiteral("￥1,234.56"),
            QString(70000, QChar(u'长'))};
}

void ExpectSame(const GridTexts& texts, const std::vector<QString>& model) {
    ASSERT_EQ(texts.Size(), qsizetype(model.size()));
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(texts.Text(qsizetype(i)), model[i]) << "cell " << i;
        ASSERT_EQ(texts.Ref(qsizetype(i)), model[i]) << "cell " << i;
    }
}

// Random writes, drops and reshapes, from a fixed seed: a text lost, a
// number given to two texts, a search broken by a removed entry of the
// index, or characters moved under a cell all show as a differing cell.
TEST(GridTexts, HoldEveryCellsTextThroughWritesDropsAndReshapes) {
    const QStringList pool = Pool();
    QRandomGenerator random(60);
    GridTexts texts;
    std::vector<QString> model;
    int rows = 0, cols = 3;
    const auto write = [&](int count, bool unique) {
        for (int n = 0; n < count && !model.empty(); ++n) {
            const qsizetype cell = random.bounded(qsizetype(model.size()));
            const QString text =
                unique ? QStringLiteral("单号%1").arg(random.generate()) : pool[random.bounded(int(pool.size()))];
            texts.Set(cell, text);
            model[std::size_t(cell)] = text.isEmpty() ? QString() : text;
        }
    };
    const auto reshape = [&](int newRows, int newCols) {
        std::vector<QString> shaped(std::size_t(newRows) * newCols);
        for (int r = 0; r < std::min(rows, newRows); ++r)
            for (int c = 0; c < std::min(cols, newCols); ++c)
                shaped[std::size_t(r) * newCols + c] = model[std::size_t(r) * cols + c];
        if (newCols == cols)
            texts.Resize(qsizetype(newRows) * newCols);
        else
            texts.Reshape(rows, cols, newRows, newCols);
        model = std::move(shaped);
        rows = newRows;
        cols = newCols;
    };
    struct Step {
        const char* what;
        int rows, cols, writes;
        bool unique;
    };
    const Step steps[] = {
        {"grown", 100, 3, 2000, false},
        {"overwritten with many texts", 100, 3, 5000, true},
        {"a few rows dropped", 90, 3, 0, false},
        {"grown long", 40000, 3, 60000, true},
        {"columns added", 40000, 5, 20000, false},
        {"most rows dropped", 200, 5, 0, false},
        {"written after the drop", 200, 5, 3000, false},
        {"columns dropped", 200, 2, 500, true},
        {"long again", 60000, 4, 100000, true},
        {"most columns dropped", 60000, 1, 0, false},
        {"everything dropped", 0, 1, 0, false},
        {"grown from nothing", 50, 1, 200, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        reshape(step.rows, step.cols);
        write(step.writes, step.unique);
        ExpectSame(texts, model);
    }
}

// Ref hands out the store's own string: a copy the caller keeps stays
// what it was when the store fills that string with the next cell.
TEST(GridTexts, ACopyOfARefKeepsItsText) {
    GridTexts texts;
    texts.Resize(3);
    texts.Set(0, u"首张");
    texts.Set(1, u"𠀀次张");
    const QString kept = texts.Ref(0);
    EXPECT_EQ(texts.Ref(1), QStringLiteral("𠀀次张"));
    EXPECT_TRUE(texts.Ref(2).isEmpty());
    EXPECT_EQ(kept, QStringLiteral("首张"));
}

// Setting a cell to its own text again is no change: the grid announces
// nothing for it.
TEST(GridTexts, SettingTheSameTextIsNoChange) {
    GridTexts texts;
    texts.Resize(2);
    EXPECT_FALSE(texts.Set(0, u""));
    EXPECT_TRUE(texts.Set(0, u"甲"));
    EXPECT_FALSE(texts.Set(0, QStringLiteral("甲")));
    EXPECT_TRUE(texts.Set(1, u"甲"));
    EXPECT_TRUE(texts.Set(0, u""));
    EXPECT_EQ(texts.Text(1), QStringLiteral("甲"));
}

}  // namespace
