#pragma once
// The catalogue server (tools/catalogue_server.py) run for one test on
// 127.0.0.1 at a free port, serving a fresh folder, logging every request;
// the program's server root points at it. Stopped by its process id.
#include <QColor>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace catalogue {

class CatalogueServer {
public:
    // extraArgs: --hang, --hold, --cut, --redirect, --no-length, --chunked
    // as the server takes them.
    // pointProgram: make it the program's server root.
    explicit CatalogueServer(const QStringList& extraArgs = {}, bool pointProgram = true);
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    QString Root() const { return root_; }
    QString Folder() const { return folder_.path(); }
    // Writes bytes to the file at relative path in the served folder.
    void Put(const QString& relativePath, const QByteArray& bytes) const;
    // One object per request so far: path, raw_path, query, headers.
    QVector<QJsonObject> Log() const;
    // Requests for path so far.
    int Requests(const QString& path) const;
    // Lets one request for a path held by --hold go: one that waits, or
    // else the next to come.
    void Release(const QString& path);
    void Stop();

private:
    QTemporaryDir folder_;
    QTemporaryDir logDir_;
    QProcess process_;
    QString root_;
};

// A small JPEG picture of one colour, as the server offers previews.
QByteArray Jpeg(const QColor& color);

}  // namespace catalogue
