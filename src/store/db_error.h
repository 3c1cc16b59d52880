#pragma once
#include <QString>
#include <stdexcept>

namespace store {

// A database failure passed to the caller (a query that cannot run, a
// connection that cannot be opened). Statements run through ExecuteSQL do
// not throw it: they warn and go on.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& what, bool noConnection = false)
        : std::runtime_error(what.toStdString()), noConnection_(noConnection) {}
    QString Text() const { return QString::fromStdString(what()); }
    // True when DATA.mdb could not be opened at all (missing, not a database).
    bool NoConnection() const { return noConnection_; }

private:
    bool noConnection_;
};

}  // namespace store
