#pragma once
// What the benchmarks on the main window share: their start in a folder of
// their own, the main window they measure, the make-up of the 500-box
// format of the canvas and open benchmarks, and the way they time a step
// and let the deferred work run.
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"
#include "mainwin/mf.h"
#include "platform/program/app_identity.h"
#include "platform/printing/font_families.h"
#include "platform/memory/heap_tuning.h"
#include "platform/tell/message_box.h"
#include "platform/geometry/screen_metrics.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <sqlite3.h>

namespace benchfixture {

struct Kind {
    int kind;
    int count;
};
// In the order a loaded format has them: by kind.
constexpr Kind kBoxes[] = {{boxes::kTextBox, 300}, {boxes::kCheckBox, 30}, {boxes::kPictureBox, 20},
                           {boxes::kLineBox, 50},  {boxes::kLabelBox, 100}};
constexpr int kBoxCount = 500;

// The width of the fixed screen, in twips; a format remembers the width of
// the screen it was saved on.
constexpr double kScreenWidth = 19200;

inline const char* const kFonts[] = {"宋体", "黑体", "楷体_GB2312", "仿宋_GB2312", "Arial"};

// The 500 boxes of kBoxes as a format's rows, laid out on an A4 page in a
// grid of cells 40 x 8 mm: fonts, bold, spacing and data types vary from
// box to box as on a real bill.
inline void FillCanvasRows(boxes::BoxParamGrid& grid) {
    using namespace boxes;
    int n = 0;
    for (const Kind& k : kBoxes) {
        for (int i = 0; i < k.count; ++i, ++n) {
            const int row = grid.AppendNewBoxRow();
            const double x = 5 + (n % 5) * 41;
            const double y = 5 + (n / 5) * 2.9;
            const auto set = [&](int col, const QString& text) { grid.SetTextMatrix(row, col, text); };
            set(kColID, platform::NumText(1000 + n));
            set(kColClas, platform::NumText(k.kind));
            set(kColLBL, k.kind == kLineBox ? QStringLiteral("线条") : QStringLiteral("项目%1").arg(n));
            set(kColX, platform::NumText(x));
            set(kColY, platform::NumText(y));
            set(kColW, platform::NumText(k.kind == kLineBox ? x + 38 : k.kind == kPictureBox ? 20 : 38));
            set(kColH, platform::NumText(k.kind == kLineBox ? y : k.kind == kPictureBox ? 20 : 6));
            set(kColFName, QString::fromUtf8(kFonts[n % 5]));
            set(kColFSize, k.kind == kLineBox ? QStringLiteral("1") : QStringLiteral("10.5"));
            set(kColFBold, n % 3 == 0 ? QStringLiteral("√") : QString());
            set(kColL, platform::NumText(1000 * (n % 3)));
            set(kColCash, k.kind == kLineBox ? QStringLiteral("1") : platform::NumText(n % 7 == 0 ? 305 : 0));
        }
    }
}

inline double Seconds(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e9;
}

// One pass of what is due: the deferred deletions, then the events posted
// so far (among them the paint of a window asked for before).
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Until what was shown is painted. A widget shown on a visible parent asks
// for its paint by an update-later event; the update request that event
// posts is only taken on the next pass. A figure that names the paint
// stops its clock after both passes, so a baseline of widgets shown one by
// one is painted inside its figure just as a canvas shown at once.
inline void SettlePainted() {
    Settle();
    Settle();
}

// The start of a benchmark: data and settings folders in a fresh temporary
// folder, so nothing of the user's is read or changed; the application
// offscreen unless QT_QPA_PLATFORM says otherwise, with the program's name
// and its Windows font names; messages on standard error, as nobody is
// there to close a box; a fixed screen of 19200 x 14400 twips above a
// taskbar of 600, so every run places the windows alike; a fresh database.
class BenchStart {
public:
    // `name` names the folder: velmora-<name>-bench-XXXXXX.
    BenchStart(const char* name, int& argc, char** argv) {
        root_ = QDir::tempPath().toStdString() + "/velmora-" + name + "-bench-XXXXXX";
        if (::mkdtemp(root_.data()) == nullptr) {
            std::fprintf(stderr, "cannot make the folder %s\n", root_.c_str());
            return;
        }
        ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::KeepFreedMemory();  // as the program's main does
        app_ = std::make_unique<QApplication>(argc, argv);
        platform::InitApplicationIdentity();
        platform::InstallFontSubstitutions();
        platform::SetMsgBoxHandler(
            [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
        platform::OverrideScreen(platform::ScreenMetrics{{kScreenWidth, 14400}, {0, 0, kScreenWidth, 13800}});
        if (!store::CreateDatabase(store::DatabasePath())) {
            std::fprintf(stderr, "cannot make the database\n");
            return;
        }
        ready_ = true;
    }

    // False when the folder or the database could not be made: the
    // benchmark then ends with 2.
    bool Ready() const { return ready_; }
    QString Folder() const { return QString::fromStdString(root_); }
    const char* FolderName() const { return root_.c_str(); }

    // The end of a run: the database let go and the folder removed.
    void RemoveFolder() {
        store::ReleaseConnection();
        QDir(Folder()).removeRecursively();
    }

private:
    std::string root_;
    std::unique_ptr<QApplication> app_;
    bool ready_ = false;
};

// The main window as a user has it to design the format `name`: 1280 x
// 900, its canvas frame frameWidth x frameHeight twips, a page of
// widthMm x heightMm, shown. The grid is still empty: the caller fills it
// and builds the boxes.
inline std::unique_ptr<mainwin::MF> ShownMainWindow(const QString& name, int widthMm, int heightMm, int frameWidth,
                                                    int frameHeight) {
    auto mf = std::make_unique<mainwin::MF>();
    document::Open().SetName(name);
    document::Open().SetPageSize(QString::number(widthMm), QString::number(heightMm));
    mf->resize(1280, 900);
    mf->PG->SetFrameSize(frameWidth, frameHeight);
    mf->SetPageSize(widthMm, heightMm);
    mf->show();
    return mf;
}

// A red 200 x 200 JPEG "seal.jpg" in `folder` for the picture boxes; its
// path.
inline QString WriteSealPicture(const QString& folder) {
    const QString picture = QDir(folder).filePath(QStringLiteral("seal.jpg"));
    QImage seal(200, 200, QImage::Format_RGB32);
    seal.fill(Qt::red);
    seal.save(picture, "JPG");
    return picture;
}

// bills bills of boxes rows each into 历史 under format, box k of a bill
// with CID firstID + k and the text content(bill, k), bills numbered from
// 1: one transaction through one prepared statement, as fast as SQLite
// writes.
inline bool WriteHistoryBills(const QString& path, const QString& format, int bills, int boxes, qint64 firstID,
                              const std::function<QString(int bill, int box)>& content) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    const QByteArray name = format.toUtf8();
    for (int b = 0; ok && b < bills; ++b) {
        for (int k = 0; ok && k < boxes; ++k) {
            const QByteArray text = content(b, k).toUtf8();
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 2, b + 1);
            sqlite3_bind_int64(insert, 3, firstID + k);
            sqlite3_bind_text(insert, 4, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_close_v2(db) == SQLITE_OK && ok;
}

}  // namespace benchfixture
