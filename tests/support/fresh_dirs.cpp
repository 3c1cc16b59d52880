/*
 * Gives the test process a throwaway folder tree and points the XDG variables and TMPDIR into it.
 * The current root is kept in g_root; a new tree is made only after the old one is deleted.
 * MakeDocumentsFolder builds on that root and on XDG_CONFIG_HOME, so MakeFreshDirs has to run
 * before it.
 */
#include "support/fresh_dirs.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace testsupport {
namespace {

QString g_root;

void RemoveRoot() {
    if (!g_root.isEmpty()) {
        std::error_code ec;
        std::filesystem::remove_all(g_root.toStdString(), ec);
    }
}

void SetDir(const char* var, const std::string& path) {
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), 0700);
    ::setenv(var, path.c_str(), 1);
}

}  // namespace

QString MakeFreshDirs() {
    static bool registered = false;
    RemoveRoot();
    // TMPDIR cannot serve as the base: after one call it points inside the root that was just
    // removed.
    const char* base = std::getenv("VELMORA_TEST_TMP_BASE");
    std::string pattern = std::string(base ? base : "/tmp") + "/velmora-test-XXXXXX";
    // mkdtemp fills in the X's in place, so from here on pattern is the root's path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder for the test");
    SetDir("XDG_DATA_HOME", pattern + "/data");
    SetDir("XDG_CONFIG_HOME", pattern + "/config");
    SetDir("XDG_CACHE_HOME", pattern + "/cache");
    SetDir("XDG_RUNTIME_DIR", pattern + "/runtime");
    SetDir("TMPDIR", pattern + "/tmp");
    g_root = QString::fromStdString(pattern);
    // One exit handler is enough, since it reads g_root when it runs.
    if (!registered) {
        std::atexit(RemoveRoot);
        registered = true;
    }
    return g_root;
}

QString FreshRoot() { return g_root; }

QString MakeDocumentsFolder() {
    const QString documents = QDir(g_root).filePath(QStringLiteral("文档"));
    QDir().mkpath(documents);
    QFile dirs(QDir(QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"))).filePath(QStringLiteral("user-dirs.dirs")));
    if (!dirs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write user-dirs.dirs for the test");
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    return documents;
}

}  // namespace testsupport
