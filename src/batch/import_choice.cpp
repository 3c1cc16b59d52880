/*
 * Keeps the one import choice in a function-local static, built at the first call, and tests path
 * endings.
 */
#include "batch/import_choice.h"

namespace batch {

ImportChoice& CurrentImport() {
    static ImportChoice choice;
    return choice;
}

bool IsCsvPath(const QString& path) { return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive); }

bool IsXlsPath(const QString& path) { return path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive); }

}  // namespace batch
