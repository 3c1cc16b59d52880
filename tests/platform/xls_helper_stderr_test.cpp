// What the workbook helper writes on its standard error: in a sanitizer
// run (the sanitizers' options in the environment) it reaches the
// program's own standard error, where the run counts the helper's
// reports; anywhere else it is dropped, as it tells the user nothing.
#include "platform/workbooks/xls_reader_process.h"

#include "support/fresh_dirs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>

namespace {

constexpr char kMarker[] = "helper-stderr-marker";

// A stand-in helper that writes the marker on its standard error and
// fails, as a helper does that dies of a sanitizer's report.
QString MarkingHelper() {
    const QString path = QDir(testsupport::FreshRoot()).filePath(QStringLiteral("marking-helper.sh"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QByteArray("#!/bin/sh\necho ") + kMarker + " >&2\nexit 1\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    return path;
}

// Standard error of this process while run() runs, caught in a file.
QByteArray StandardErrorOf(const std::function<void()>& run) {
    QTemporaryFile caught;
    EXPECT_TRUE(caught.open());
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(caught.handle(), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    caught.seek(0);
    return caught.readAll();
}

// An environment variable set or unset for the scope, then restored.
class EnvScope {
public:
    EnvScope(const char* name, const QByteArray* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvScope() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(XlsHelperStandardError, ReachesTheProgramOnlyInASanitizerRun) {
    const QByteArray standIn = MarkingHelper().toLocal8Bit();
    const EnvScope helper("VELMORA_XLS_READER", &standIn);
    const QByteArray options("halt_on_error=1");
    const struct {
        const char* what;
        const QByteArray* asan;
        const QByteArray* ubsan;
        bool passedOn;
    } cases[] = {
        {"no sanitizer", nullptr, nullptr, false},
        {"address sanitizer", &options, nullptr, true},
        {"undefined-behaviour sanitizer", nullptr, &options, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvScope asan("ASAN_OPTIONS", c.asan);
        const EnvScope ubsan("UBSAN_OPTIONS", c.ubsan);
        platform::XlsReadResult result;
        const QByteArray caught = StandardErrorOf([&] { result = platform::RunXlsReader(QStringLiteral("any.xls")); });
        EXPECT_NE(result.error, 0);
        EXPECT_EQ(caught.contains(kMarker), c.passedOn) << caught.constData();
    }
}

}  // namespace
