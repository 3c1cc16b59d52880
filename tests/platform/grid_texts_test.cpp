// A grid column's compact texts against a plain vector of strings doing
// the same steps: shared texts, overwrites, and drops small and whole.
#include "platform/grid/grid_texts.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::GridTexts;

const QString kUniquePrefix = QStringLiteral("单号");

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

// The pool's texts, looked up in the index, are each kept once: cells
// holding one of them share its number.
void ExpectSame(GridTexts& texts, const std::vector<QString>& model) {
    ASSERT_EQ(texts.Size(), qsizetype(model.size()));
    QHash<QString, quint32> poolNumbers;
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(texts.Text(qsizetype(i)), model[i]) << "cell " << i;
        if (model[i].isEmpty() || model[i].startsWith(kUniquePrefix))
            continue;
        const quint32 number = texts.Cells()[i];
        ASSERT_EQ(poolNumbers.value(model[i], number), number) << "cell " << i;
        poolNumbers.insert(model[i], number);
    }
    QSet<QString> distinct(model.begin(), model.end());
    distinct.remove(QString());
    EXPECT_LE(texts.IndexedTexts(), distinct.size());
}

// Random writes and drops from a fixed seed: a text lost, a number given
// to two texts, a search broken by a removed entry of the index, or a text
// freed while a cell holds it (also after the texts are renumbered) all
// show as a differing cell or a text kept twice.
TEST(GridTexts, HoldEveryCellsTextThroughWritesAndDrops) {
    const QStringList pool = Pool();
    QRandomGenerator random(60);
    GridTexts texts;
    std::vector<QString> model;
    struct Step {
        const char* what;
        int cells, writes;
        bool unique;  // else texts of the pool, shared by many cells
        bool ordered = false;  // the texts renumbered in cell order after
    };
    const Step steps[] = {
        {"grown", 300, 2000, false, true},
        {"written again after the renumbering", 300, 500, false},
        {"overwritten with many texts", 300, 5000, true, true},
        {"a few cells dropped", 270, 0, false},
        {"grown long", 120000, 150000, true},
        {"written from the pool", 120000, 60000, false, true},
        {"most cells dropped", 1000, 0, false},
        {"written after the drop", 1000, 3000, false},
        {"everything dropped", 0, 0, false},
        {"grown from nothing", 50, 200, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        texts.Resize(step.cells);
        model.resize(std::size_t(step.cells));
        for (int n = 0; n < step.writes; ++n) {
            const qsizetype cell = random.bounded(qsizetype(model.size()));
            const QString text = step.unique ? kUniquePrefix + QString::number(random.generate())
                                             : pool[random.bounded(int(pool.size()))];
            // The pool's texts in a column of their own, which keeps
            // looking them up in the index.
            texts.Set(cell, step.unique ? 0 : 1, text);
            model[std::size_t(cell)] = text;
        }
        if (step.ordered)
            texts.Order();
        ExpectSame(texts, model);
    }
}

// Setting a cell to its own text again is no change: the grid announces
// nothing for it.
TEST(GridTexts, SettingTheSameTextIsNoChange) {
    GridTexts texts;
    texts.Resize(2);
    EXPECT_FALSE(texts.Set(0, 0, QString()));
    EXPECT_TRUE(texts.Set(0, 0, QStringLiteral("甲")));
    EXPECT_FALSE(texts.Set(0, 0, QStringLiteral("甲")));
    EXPECT_TRUE(texts.Set(1, 0, QStringLiteral("甲")));
    EXPECT_TRUE(texts.Set(0, 0, QStringLiteral("")));
    EXPECT_EQ(texts.Text(1), QStringLiteral("甲"));
}

}  // namespace
