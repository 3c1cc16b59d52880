#include "store/delete_fmt.h"

#include "platform/tell/message_box.h"
#include "store/db_error.h"
#include "store/db_operate.h"
#include "store/format_name.h"
#include "store/program_globals.h"
#include "store/ask_sel_format.h"

namespace store {
namespace {

// The tables whose rows carry the format's name in their column Fmt, in
// the order they are emptied.
const char* const kFormatTables[] = {"历史", "默认", "映射", "待存单据", "标签编号", "Fmt"};

// The settings keys that belong to a format begin with this.
QString FormatKeyPrefix(const QString& name) { return name + QStringLiteral("=>"); }

}  // namespace

QString DeleteFmtQuestion(const QString& name) {
    return QStringLiteral("您确定要删除格式：“%1”？").arg(name);
}

QString DeleteFmtWithHeldBillsQuestion(const QString& name, qint64 bills) {
    return QStringLiteral("格式“%1”还有%2张单据已经交给打印机，等打印完成后存入历史记录。"
                          "删除格式后，这些单据即使打印出来也不会存入历史记录。\n")
               .arg(name)
               .arg(bills) +
           DeleteFmtQuestion(name);
}

// The bills of the format held for their jobs that still carry their
// boxes: on a queue, or on paper and not filed. A number alone, whose job
// ended without printing, is "[]" (history/kept_bills_text.h) and no bill.
static qint64 HeldBillsOf(const QString& name) {
    return OpenRs(QStringLiteral("SELECT COUNT(*) FROM 待存单据 WHERE Fmt=? AND Con<>'[]'"), {name})
        .Field(0)
        .toLongLong();
}

QString DeleteFmtFailed(const QString& name) {
    return QStringLiteral("格式“%1”未能删除，数据没有任何改动！").arg(name);
}

bool DeleteFormatRows(const QString& name) {
    const QString prefix = FormatKeyPrefix(name);
    return RunInTransaction([&] {
        for (const char* table : kFormatTables)
            ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE Fmt=?").arg(QuoteIdent(QString::fromUtf8(table))),
                       {name});
        ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE substr(Var, 1, length(?)) = ? COLLATE NOCASE"),
                   {prefix, prefix});
    });
}

bool DeleteFmt(const QString& name, const QString& openFormat,
               const std::function<void(const QString&)>& removeTreeNode) {
    if (!name.isEmpty())
        SelResult = name;
    else
        AskSelFormat(QStringLiteral("Format"), false, openFormat);
    const QString n = SelResult;
    if (n.isEmpty())
        return false;
    // The open format in other letter case is the same format to the store.
    if (SameFormatName(n, openFormat)) {
        platform::MsgBox(kOpenFormatNotDeletable);
        return false;
    }
    // The clerk is told of the bills that would be filed nowhere.
    qint64 held = 0;
    try {
        held = HeldBillsOf(n);
    } catch (const DbError&) {
        platform::MsgBox(DeleteFmtFailed(n));
        return false;
    }
    if (!platform::AskYesNo(held > 0 ? DeleteFmtWithHeldBillsQuestion(n, held) : DeleteFmtQuestion(n)))
        return false;
    if (!DeleteFormatRows(n)) {
        platform::MsgBox(DeleteFmtFailed(n));
        return false;
    }
    if (removeTreeNode)
        removeTreeNode(n);
    return true;
}

}  // namespace store
