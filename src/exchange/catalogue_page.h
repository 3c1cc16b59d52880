#pragma once
// The catalogue page of the server ("/MXV/fmt.asp") cut into records. The
// page comes from the network, so every record is checked before it may
// reach the table and, later, a URL or a file name: a record that does not
// pass is skipped and named, never half taken.
#include <QDateTime>
#include <QString>
#include <QVector>

namespace exchange {

// `WebFormatRecord`: one offered format.
struct WebFormatRecord {
    QString clas;   // category
    QString name;   // format name
    QString fPath;  // format file on the server, from "/"
    QString pPath;  // preview picture on the server, from "/"
    QDateTime dat;  // last update
};

// A piece of the page that was not taken, and why.
struct RejectedRecord {
    int number = 0;  // 1-based place of the piece on the page
    QString piece;
    QString reason;
};

struct CataloguePage {
    QVector<WebFormatRecord> records;
    QVector<RejectedRecord> rejected;
};

// Longest category or name taken, in characters; a path may be longer.
constexpr int kMaxCatalogueNameChars = 255;
constexpr int kMaxCataloguePathChars = 1024;
// A record is at most two names, two paths, a date and four "|".
constexpr int kMaxCatalogueRecordChars = 2 * kMaxCatalogueNameChars + 2 * kMaxCataloguePathChars + 64;
// Pieces taken from one page; the rest is told as one rejection. The
// catalogue offers some hundreds of formats.
constexpr int kMaxCatalogueRecords = 20000;

// A path the catalogue may name on its server: one leading "/", then no
// "//", no "." or ".." segment, no "\", no ":" (so no scheme or port),
// no control character, no "?" or "#".
bool IsServerPath(const QString& path);

// Cuts a finished page (the one `HttpGet` gave) at every "<br>"; the
// piece after the last one (the end marker) is never a record, empty
// pieces are passed over. A record has five fields joined by "|":
// category, name, format path, picture path, date (read as the program
// reads dates); category and name not empty, no control character in
// them, within the lengths above, and a name the store can hold
// (store::kMaxFormatNameBytes). Linear in the page; at most
// kMaxCatalogueRecords pieces are judged.
CataloguePage ParseCataloguePage(const QString& page);

// One message naming every rejected piece (the first ones in full, then
// how many more), or "" when there is none.
QString RejectedRecordsMessage(const QVector<RejectedRecord>& rejected);

}  // namespace exchange
