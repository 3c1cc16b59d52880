#include "boxes/remembered_contents.h"

#include "boxes/box_arrays.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_value_codec.h"
#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/progress.h"

#include <QVariant>

#include <limits>
#include <optional>

namespace boxes {
namespace {

const QString kPagesStep = QStringLiteral("pages");

AutoFillFn& FillAutoNumbersHook() {
    static AutoFillFn fill;
    return fill;
}

AutoFillFn& FillCiphersHook() {
    static AutoFillFn fill;
    return fill;
}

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

std::optional<BoxValue> ValueOf(const BoxArrays& boxes, const QWidget* box) {
    BoxValue found{0, QString(), GetCtlValue(box)};
    if (found.value.isEmpty())
        return std::nullopt;
    try {
        found.id = boxes.Grid().GetCtlID(box);
        found.label = boxes.Grid().TextMatrix(BoxParamGrid::RowOfBox(box), kColLBL);
    } catch (const std::exception& e) {
        WarnSkipped("remembering a box", e);
        return std::nullopt;
    }
    return found;
}

// The values of the text, check and picture boxes, kind by kind in
// `BoxIndex` order, read before anything is written so that no event runs
// while the transaction is open. The bar moves once per text box.
std::vector<BoxValue> CollectValues(const BoxArrays& boxes) {
    std::vector<BoxValue> values;
    for (const int kind : {kTextBox, kCheckBox, kPictureBox}) {
        for (int index = FirstCtlIndex(kind); index <= boxes.LastCtlIndex(kind); ++index) {
            if (const QWidget* box = boxes.GetCtlByIndex(index)) {
                if (std::optional<BoxValue> value = ValueOf(boxes, box))
                    values.push_back(std::move(*value));
            }
            if (kind == kTextBox)
                store::StepProgress(1, kPagesStep);
        }
    }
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

void PutBack(const BoxArrays& boxes, const StoredValue& row) {
    if (!row.id)
        return;
    try {
        SetCtlValue(boxes.GetCtlByID(*row.id), row.value);
    } catch (const std::exception& e) {
        WarnSkipped("a remembered content", e);
    }
}

void RunAutoFill(const AutoFillFn& fill, const char* step) {
    if (!fill)
        return;
    try {
        fill();
    } catch (const std::exception& e) {
        WarnSkipped(step, e);
    }
}

}  // namespace

bool SaveDefaults(const QString& format, const BoxArrays& boxes, const PageGroup& group) {
    store::ShowProgress(QStringLiteral("正在保存默认数据..."), boxes.BoxCounts(kTextBox) + 5, 0);
    store::StepProgress(1, kPagesStep);
    store::StepProgress(1, kPagesStep);
    const std::vector<BoxValue> values = CollectValues(boxes);
    const bool saved = store::RunInTransaction([&] { WriteValues(format, group, values); });
    store::CloseProgress();
    return saved;
}

void LoadDefaults(const QString& format, const BoxArrays& boxes) {
    const std::vector<StoredValue> rows = StoredValues(format);
    store::ShowProgress(QStringLiteral("正在读于默认数据..."), int(rows.size()) + 1, 0);
    for (const StoredValue& row : rows) {
        PutBack(boxes, row);
        store::StepProgress(1, kPagesStep);
    }
    // Automatic numbers, first choices of custom lists and cipher zones are
    // made afresh over whatever was remembered in their boxes.
    RunAutoFill(FillAutoNumbersHook(), "FillAutoNumberBoxes");
    RunAutoFill(FillCiphersHook(), "FillCipherBoxes");
    store::CloseProgress();
}

void SetFillAutoNumberBoxes(AutoFillFn fill) { FillAutoNumbersHook() = std::move(fill); }

void SetFillCipherBoxes(AutoFillFn fill) { FillCiphersHook() = std::move(fill); }

}  // namespace boxes
