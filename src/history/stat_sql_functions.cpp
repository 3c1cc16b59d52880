#include "history/stat_sql_functions.h"

#include "history/stat_readers.h"
#include "store/connection_setup.h"

#include <QByteArray>
#include <QHash>
#include <sqlite3.h>

namespace history {
namespace {

QString TextArg(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

// A date as the query compares and groups it: 'YYYY-MM-DD', or "" for none.
QByteArray DateKey(const std::optional<QDate>& date) {
    return date ? date->toString(Qt::ISODate).toUtf8() : QByteArray();
}

void ResultDateKey(sqlite3_context* context, const QByteArray& key) {
    if (key.isEmpty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// A year of bills shows a few hundred dates, each on many bills: each text
// is read once and its answer kept until the next run (ForgetReadDates).
// The answers stay put while a run's statement holds them, so the engine
// may use them without a copy.
QHash<QByteArray, QByteArray>& ReadDates() {
    static QHash<QByteArray, QByteArray> dates;
    return dates;
}

void FullDate(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* text = static_cast<const char*>(sqlite3_value_blob(args[0]));
    const int bytes = sqlite3_value_bytes(args[0]);
    auto& dates = ReadDates();
    // Looked up without copying the text; copied only when it is new.
    auto found = dates.constFind(QByteArray::fromRawData(text ? text : "", bytes));
    if (found == dates.constEnd()) {
        const QByteArray key(text ? text : "", bytes);
        found = dates.insert(key, DateKey(StatFullDate(QString::fromUtf8(key))));
    }
    if (found->isEmpty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, found->constData(), int(found->size()), SQLITE_STATIC);
}

void DatePart(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_result_int(context, StatDatePart(TextArg(args[0])));
}

void SerialDate(sqlite3_context* context, int, sqlite3_value** args) {
    ResultDateKey(context, DateKey(StatSerialDate(sqlite3_value_int(args[0]), sqlite3_value_int(args[1]),
                                       sqlite3_value_int(args[2]))));
}

void DeleteText(void* text) { delete static_cast<QString*>(text); }

// The currency sign is the same for every row of a statement: read once and
// kept with the statement.
const QString& CurrencyArg(sqlite3_context* context, sqlite3_value* value) {
    if (auto* kept = static_cast<QString*>(sqlite3_get_auxdata(context, 2)))
        return *kept;
    auto* text = new QString(TextArg(value));
    sqlite3_set_auxdata(context, 2, text, DeleteText);
    // When the engine could not keep it, it has already deleted it.
    if (auto* kept = static_cast<QString*>(sqlite3_get_auxdata(context, 2)))
        return *kept;
    static thread_local QString fallback;
    fallback = TextArg(value);
    return fallback;
}

void Amount(sqlite3_context* context, int, sqlite3_value** args) {
    sqlite3_result_double(context, StatAmount(TextArg(args[0]), sqlite3_value_double(args[1]),
                                              CurrencyArg(context, args[2])));
}

void Register(sqlite3* db) {
    // Deterministic: the same texts always read alike, so the engine may
    // evaluate a call once where it appears twice.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "stat_full_date", 1, flags, nullptr, FullDate, nullptr, nullptr);
    sqlite3_create_function(db, "stat_date_part", 1, flags, nullptr, DatePart, nullptr, nullptr);
    sqlite3_create_function(db, "stat_serial_date", 3, flags, nullptr, SerialDate, nullptr, nullptr);
    sqlite3_create_function(db, "stat_amount", 3, flags, nullptr, Amount, nullptr, nullptr);
}

}  // namespace

void ForgetReadDates() { ReadDates().clear(); }

void EnsureStatFunctions() {
    static bool added = false;
    if (added)
        return;
    added = true;
    store::AddConnectionSetup(Register);
}

}  // namespace history
