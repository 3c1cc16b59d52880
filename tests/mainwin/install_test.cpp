// `cmake --install` into a temporary prefix: the program and its workbook
// helper, its menu entry and the icon the entry names, the entry judged by
// desktop-file-validate.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString output;
};

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(300000))
        return {};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAll())};
}

// The values of the entry's [Desktop Entry] group, read as plain lines
// (QSettings would take the ";" of Categories for a list separator).
QMap<QString, QString> EntryValues(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return values;
}

TEST(Install, PrefixGetsTheProgramAValidMenuEntryAndItsIcon) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const ToolRun install = RunTool(QStringLiteral(VELMORA_CMAKE), {QStringLiteral("--install"),
                                                               QStringLiteral(VELMORA_BUILD_DIR),
                                                               QStringLiteral("--prefix"), prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();

    const QDir root(prefix.path());
    const QFileInfo program(root.filePath(QStringLiteral("bin/velmora")));
    EXPECT_TRUE(program.isFile() && program.isExecutable());
    // The program looks for its workbook helper beside itself.
    const QFileInfo helper(root.filePath(QStringLiteral("bin/velmora-xls-reader")));
    EXPECT_TRUE(helper.isFile() && helper.isExecutable());

    const QString entry = root.filePath(QStringLiteral("share/applications/velmora.desktop"));
    ASSERT_TRUE(QFileInfo::exists(entry));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is missing: scripts/install-deps.sh installs it";
    const ToolRun validate = RunTool(validator, {entry});
    EXPECT_EQ(validate.exitCode, 0);
    EXPECT_TRUE(validate.output.trimmed().isEmpty()) << validate.output.toStdString();

    const QMap<QString, QString> values = EntryValues(entry);
    EXPECT_EQ(values.value(QStringLiteral("Name")), "Velmora");
    EXPECT_TRUE(values.value(QStringLiteral("Categories")).split(';').contains("Office"));
    EXPECT_EQ(values.value(QStringLiteral("Exec")), program.fileName());
    // The icon the entry names is installed in the icon theme under the prefix.
    const QString icon = values.value(QStringLiteral("Icon"));
    ASSERT_FALSE(icon.isEmpty());
    for (const char* file : {"share/icons/hicolor/scalable/apps/%1.svg", "share/icons/hicolor/128x128/apps/%1.png"}) {
        const QFileInfo installed(root.filePath(QString::fromLatin1(file).arg(icon)));
        EXPECT_TRUE(installed.isFile() && installed.size() > 0) << installed.filePath().toStdString();
    }
}

}  // namespace
