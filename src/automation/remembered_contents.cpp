#include "automation/remembered_contents.h"

#include "automation/auto_fill.h"
#include "automation/box_values.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/progress.h"

#include <QVariant>

#include <functional>
#include <limits>
#include <optional>

namespace automation {
namespace {

const QString kPagesStep = QStringLiteral("pages");

void WarnSkipped(const char* step, const std::exception& e) {
    platform::Warn(QStringLiteral("%1 skipped: %2").arg(QLatin1String(step), QString::fromUtf8(e.what())));
}

// ---- SaveDefaults ----------------------------------------------------------

struct BoxValue {
    qint32 id = 0;
    QString label;
    QString value;
};

// Only a capital "S" passes a value on; "s" is an ordinary label.
bool PassesOn(const QString& label) { return label.startsWith(QLatin1Char('S'), Qt::CaseSensitive); }

std::optional<BoxValue> ValueOf(const boxes::BoxParamGrid& grid, int index, qint32 row) {
    BoxValue found{0, QString(), OpenBoxValue(index)};
    if (found.value.isEmpty())
        return std::nullopt;
    try {
        found.id = OpenBoxID(grid, index);
        found.label = grid.TextMatrix(row, boxes::kColLBL);
    } catch (const std::exception& e) {
        WarnSkipped("remembering a box", e);
        return std::nullopt;
    }
    return found;
}

// The values of the text, check and picture boxes, kind by kind in
// `BoxIndex` order, read before anything is written so that no event runs
// while the transaction is open. The bar moves once per text box.
std::vector<BoxValue> CollectValues(const boxes::BoxParamGrid* grid) {
    std::vector<BoxValue> values;
    ForEachOpenValueBox([&](int index, qint32 row) {
        if (grid) {
            if (std::optional<BoxValue> value = ValueOf(*grid, index, row))
                values.push_back(std::move(*value));
        }
        if (boxes::KindOfBoxIndex(index) == boxes::kTextBox)
            store::StepProgress(1, kPagesStep);
    });
    return values;
}

void AddRow(const QString& format, qint32 id, const QString& value) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, ?, ?)"), {format, id, value});
}

// The boxes of another page that share the label (matched as the engine
// matches names, letter case ignored).
std::vector<qint32> BoxesLabelled(const QString& format, const QString& label) {
    std::vector<qint32> ids;
    store::Recordset rs =
        store::OpenRs(QStringLiteral("SELECT ID FROM Fmt WHERE Fmt = ? AND LBL = ?"), {format, label});
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        ids.push_back(platform::CLng(rs.Field(0).toDouble()));
    return ids;
}

// A later page keeps what its own boxes remembered, except where an "S"
// box of this page now speaks for them: the earlier row goes first, so the
// page holds one row per box.
void PassOn(const PageGroup::Page& page, const BoxValue& value) {
    for (const qint32 target : BoxesLabelled(page.format, value.label)) {
        store::ExecuteSQL(QStringLiteral("DELETE FROM 默认 WHERE Fmt = ? AND ID = ?"), {page.format, target});
        AddRow(page.format, target, value.value);
    }
}

void WriteValues(const QString& format, const PageGroup& group, const std::vector<BoxValue>& values) {
    // The current page as a 16-bit number, as pages have always been
    // compared; one beyond it compares as page 0.
    const qint16 current = platform::TryCInt(group.currentPage).value_or(0);
    store::ExecuteSQL(QStringLiteral("DELETE FROM 默认 WHERE Fmt = ?"), {format});
    for (const BoxValue& value : values) {
        AddRow(format, value.id, value.value);
        if (!PassesOn(value.label))
            continue;
        for (const PageGroup::Page& page : group.others) {
            if (page.number >= current)
                PassOn(page, value);
        }
    }
}

// ---- LoadDefaults ----------------------------------------------------------

struct StoredValue {
    std::optional<qint32> id;
    QString value;
};

std::optional<qint32> StoredID(const QVariant& field) {
    bool ok = false;
    const qlonglong id = field.toLongLong(&ok);
    if (!ok || id < std::numeric_limits<qint32>::min() || id > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(id);
}

std::vector<StoredValue> StoredValues(const QString& format) {
    std::vector<StoredValue> rows;
    try {
        store::Recordset rs =
            store::OpenRs(QStringLiteral("SELECT ID, Con FROM 默认 WHERE Fmt = ?"), {format});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rows.push_back({StoredID(rs.Field(0)), rs.Field(1).toString()});
    } catch (const std::exception& e) {
        WarnSkipped("reading remembered contents", e);
    }
    return rows;
}

void PutBack(const boxes::BoxParamGrid* grid, const StoredValue& row) {
    if (!row.id || !grid)
        return;
    try {
        if (const std::optional<int> index = OpenBoxOfID(*grid, *row.id))
            SetOpenBoxValue(*index, row.value);
    } catch (const std::exception& e) {
        WarnSkipped("a remembered content", e);
    }
}

void RunAutoFill(const std::function<void()>& fill, const char* step) {
    try {
        fill();
    } catch (const std::exception& e) {
        WarnSkipped(step, e);
    }
}

}  // namespace

bool SaveDefaults(const QString& format, const PageGroup& group) {
    const document::OpenFormat& open = document::Open();
    store::ShowProgress(QStringLiteral("正在保存默认数据..."), open.Boxes().Count(boxes::kTextBox) + 5, 0);
    store::StepProgress(1, kPagesStep);
    store::StepProgress(1, kPagesStep);
    const std::vector<BoxValue> values = CollectValues(open.Rows());
    const bool saved = store::RunInTransaction([&] { WriteValues(format, group, values); });
    store::CloseProgress();
    return saved;
}

void LoadDefaults(const QString& format) {
    const std::vector<StoredValue> rows = StoredValues(format);
    store::ShowProgress(QStringLiteral("正在读于默认数据..."), int(rows.size()) + 1, 0);
    for (const StoredValue& row : rows) {
        PutBack(document::Open().Rows(), row);
        store::StepProgress(1, kPagesStep);
    }
    // Automatic numbers, first choices of custom lists and cipher zones are
    // made afresh over whatever was remembered in their boxes.
    RunAutoFill(FillAutoNumberBoxes, "FillAutoNumberBoxes");
    RunAutoFill(FillCipherBoxes, "FillCipherBoxes");
    store::CloseProgress();
}

}  // namespace automation
