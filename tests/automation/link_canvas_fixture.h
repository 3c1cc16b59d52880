#pragma once
// A canvas of linked boxes for the link automation: rows in a box parameter
// grid adopted into the document with their controls showing the document's
// contents (as the main window's canvas does),
// the same boxes saved as a format in a fresh DATA.mdb, bills of the print
// history written by the sqlite3 shell, and the sqlite3 shell as the judge
// of what the history holds.
#include "automation/auto_calc.h"
#include "automation/convert_box_text.h"
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/name_label.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "document/open_format.h"
#include "support/document_rows.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/program_globals.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace linktest {

inline const QString kFormat = QStringLiteral("发货单");

// One box: its ID (negative: not saved yet), label, stored data type
// (`Cash`), links as the grid holds them, kind and content before the run.
struct LinkBox {
    qint32 id = 0;
    QString lbl = {};
    QString cash = QStringLiteral("0");
    QString rCtl = QStringLiteral("0");
    QString sumId = QStringLiteral("0");
    QString sumId1 = QStringLiteral("0");
    QString rCtl1 = QStringLiteral("0");
    int kind = boxes::kTextBox;
    QString text = {};
};

// A bill of the history: its number, format and (box, content) rows in the
// order written.
struct Bill {
    qint64 id = 0;
    std::vector<std::pair<qint32, QString>> rows;
    QString format = kFormat;
};

// A text as an SQL literal of the shell.
inline QString Sq(const QString& text) {
    QString quoted = text;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// What the sqlite3 shell prints for sql on DATA.mdb (rows one a line,
// columns joined by "|"), without the last line break. A failing shell
// fails the test.
inline QString Shell(const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), store::DatabasePath()});
    shell.write(sql.toUtf8());
    shell.closeWriteChannel();
    const bool finished = shell.waitForFinished(120000);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_TRUE(finished && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 && err.isEmpty())
        << "sqlite3: " << err.toStdString();
    QString out = QString::fromUtf8(shell.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

class LinkCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        // Several cases may share one process: each starts from a new file.
        store::ReleaseConnection();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(store::DatabasePath() + suffix);
        ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
        arrays.CreateTemplates(&canvas);
        arrays.ShowContents(&document::Open().Boxes());
        document::Open().SetName(kFormat);
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        document::Open().SetCurrencyChr(QStringLiteral("￥"));
    }
    void TearDown() override {
        arrays.ShowContents(nullptr);
        document::Open().SetName(QString());
        platform::SetMsgBoxHandler({});
    }

    // The boxes on the canvas and, when save, saved as kFormat (those with an
    // ID above 0), replacing what was there.
    void Make(const std::vector<LinkBox>& list, bool save = true) {
        arrays.UnloadAllCtl();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid.LayOut();
        // The boxes take small IDs, the program-state row's among them: the
        // links never read that row.
        QString sql = QStringLiteral("BEGIN; DELETE FROM Fmt; DELETE FROM 历史;\n");
        for (const LinkBox& box : list) {
            AddBox(box);
            if (box.id > 0)
                sql += QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Clas, Cash, RCtl, SumID, SumID1, RCtl1) "
                                      "VALUES(%1, %2, %3, %4, %5, %6, %7, %8, %9);\n")
                           .arg(box.id)
                           .arg(Sq(kFormat), Sq(box.lbl))
                           .arg(box.kind)
                           .arg(box.cash, box.rCtl, box.sumId, box.sumId1, box.rCtl1);
        }
        if (save)
            Shell(sql + QStringLiteral("COMMIT;"));
    }

    // The bills written into the history by the shell.
    static void WriteBills(const std::vector<Bill>& bills) {
        QString sql = QStringLiteral("BEGIN;\n");
        for (const Bill& bill : bills)
            for (const auto& [cid, con] : bill.rows)
                sql += QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(%1, %2, %3, %4);\n")
                           .arg(Sq(bill.format))
                           .arg(bill.id)
                           .arg(cid)
                           .arg(Sq(con));
        Shell(sql + QStringLiteral("COMMIT;"));
    }

    QWidget* Box(qint32 id) const { return arrays.GetCtlByID(id); }
    boxes::TextBox* TT(qint32 id) const { return qobject_cast<boxes::TextBox*>(Box(id)); }

    // What a box shows: a text box its text, a picture box its content.
    QString Shown(qint32 id) const {
        if (const boxes::TextBox* box = TT(id))
            return box->Text();
        if (const auto* picture = qobject_cast<boxes::PictureBox*>(Box(id)))
            return picture->LinkItem();
        ADD_FAILURE() << "no text or picture box " << id;
        return {};
    }

    // The user types text into the box and leaves it, as the main window
    // handles it: the text converted by the box's type, then the links.
    void Leave(qint32 id, const QString& text) {
        boxes::TextBox* box = TT(id);
        ASSERT_NE(box, nullptr) << id;
        box->SetText(automation::ConvertBoxText(box->Index(), text));
        automation::AutoCalc(id, grid);
    }

    QWidget canvas;
    testsupport::DocumentRows rows;
    boxes::BoxParamGrid& grid = rows.grid;
    boxes::BoxArrays arrays{grid};
    QStringList messages;

private:
    void AddBox(const LinkBox& box) {
        using namespace boxes;
        qint32 row = grid.AppendNewBoxRow();
        const std::pair<int, QString> cells[] = {
            {kColID, platform::NumText(box.id)}, {kColLBL, box.lbl},     {kColClas, platform::NumText(box.kind)},
            {kColCash, box.cash},                {kColRCtl, box.rCtl},   {kColSumID, box.sumId},
            {kColSumID1, box.sumId1},            {kColRCtl1, box.rCtl1},
        };
        for (const auto& [col, text] : cells)
            grid.SetTextMatrix(row, col, text);
        QWidget* control = arrays.LoadNewCtl(box.kind, row);
        ASSERT_NE(control, nullptr);
        if (NameLabel* label = arrays.NameLabelOf(control))
            label->SetCaption(box.lbl);
        if (auto* text = qobject_cast<TextBox*>(control))
            text->SetText(box.text);
        if (auto* picture = qobject_cast<PictureBox*>(control))
            picture->SetLinkItem(box.text);
    }
};

}  // namespace linktest
