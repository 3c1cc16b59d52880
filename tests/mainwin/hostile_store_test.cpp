// A DATA.mdb that no copy of the program writes (damaged, or made by hand):
// a box label of 20 MB, numbers of ±1e308 in every column, kinds of 1e20,
// a page of 1e308 mm, left as the last format. The start opens it without
// hanging and without undefined behaviour (scripts/sanitize-test.sh runs
// this under the sanitizers), and says once what is beyond the limits.
#include "open_format_fixture.h"

#include "boxes/name_label.h"
#include "boxes/shown_text.h"
#include "store/format_params.h"

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("损坏的格式");

// One Fmt row with the same number in every numeric column.
void AddWildRow(double clas, double number, const QString& label) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, Clas, "
                                     "Cash, RCtl, SumID, SumID1, RCtl1) "
                                     "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '宋体', ?, ?, ?, ?, ?, ?, ?)"),
                      {kFormat, label, number, number, number, number, number, number, number, number, number, clas,
                       number, number, number, number, number});
}

class HostileStore : public OpenFormatTest {};

TEST_F(HostileStore, TheLastFormatOpensWithoutHangingOrUndefinedBehaviour) {
    ASSERT_TRUE(store::WriteWholeFormatRow(kFormat, {1e308, 1e308, 1e308, -1e308}, 1e308, QString()));
    const QString hugeLabel = QStringLiteral("户名").repeated(10'000'000);
    const qint64 labelled = AddBox(kFormat, {0, hugeLabel, 1, 10, 10, 40, 8});
    for (const double clas : {0.0, 1.0, 2.0, 3.0, 4.0, 1e20, -1e20})
        for (const double number : {1e308, -1e308})
            AddWildRow(clas, number, QStringLiteral("大数"));
    Remember(kFormat, labelled, hugeLabel);
    store::WriteProgramState(kFormat, QString());

    Start();
    ASSERT_EQ(OpenFormat(), kFormat);
    boxes::NameLabel* label = nullptr;
    for (boxes::NameLabel* shown : mf->findChildren<boxes::NameLabel*>())
        if (shown->Caption().size() == hugeLabel.size())
            label = shown;
    ASSERT_NE(label, nullptr) << "the label is kept whole";
    // Told once, naming the format, the box and the field; the page is
    // shown at the nearest size the canvas can take.
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("格式：“损坏的格式”中单据整体格式参数的字段X的值“1E+308”")))
        << messages[0].toStdString();
    EXPECT_EQ(mf->Wid->text(), QStringLiteral("100000"));
    EXPECT_EQ(mf->Hie->text(), QStringLiteral("100000"));
    mf->grab();
    Close();
}

}  // namespace
