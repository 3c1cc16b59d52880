#pragma once
// The print history the statistics benchmarks run over: one format of 20
// boxes (a date box of type 110 "开票日期", an amount box "金额" holding
// "￥1,234.50"-style texts, a condition box "客户" of 10 values and 17
// others), its bills spread over the year 2024, written straight into the
// file: the runs are measured, not the filing.
#include <QString>
#include <sqlite3.h>
#include <string>

namespace statsbench {

inline const QString kFormat = QStringLiteral("销售发票");
constexpr int kBoxes = 20;

bool Exec(sqlite3* db, const char* sql);
void BindText(sqlite3_stmt* st, int at, const QString& text);

// The format's boxes, through the store.
void AddBoxes();

// bills bills of kBoxes values each into the file at path.
bool WriteHistory(const QString& path, int bills);

// A fresh folder under the temporary folder as XDG_DATA_HOME, and the
// offscreen platform unless QT_QPA_PLATFORM names another; before the
// application is made. Empty when the folder could not be made.
std::string UseFreshDataFolder();

// DATA.mdb made with the format and bills bills written into it, said on
// standard output; needs the application. False, said on standard error,
// when it could not be.
bool MakeHistory(int bills);

}  // namespace statsbench
