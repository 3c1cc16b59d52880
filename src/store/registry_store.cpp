#include "store/registry_store.h"

#include "platform/files/program_folder.h"
#include "platform/program/warn.h"

#include <QDir>
#include <QSettings>
#include <QVariant>

namespace store {
namespace {

QString SettingPath(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

// Writes the file now rather than when the object dies, so that a failure
// (a folder that is not writable, a disk that is full) is seen and told.
bool Commit(QSettings& settings, const QString& path) {
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    platform::Warn(QStringLiteral("cannot write setting %1 to %2")
                       .arg(path, settings.fileName()));
    return false;
}

// Writes the value of a setting. QSettings escapes key names that are not
// plain identifiers ("T(0)", Chinese names) and quotes values that hold
// commas or edge blanks, so every text comes back exactly as it went in.
bool SetRegDefault(const QString& application, const QString& path, const QString& value) {
    QSettings settings(RegFilePath(application), QSettings::IniFormat);
    settings.setValue(path, value);
    return Commit(settings, path);
}

// Reads the value of a setting; false when there is none or it is not a
// single text. A setting asked for but never written is created empty.
bool QueryRegDefault(const QString& application, const QString& path, QString& value) {
    QSettings settings(RegFilePath(application), QSettings::IniFormat);
    if (!settings.contains(path)) {
        settings.setValue(path, QString());
        Commit(settings, path);
        return false;
    }
    const QVariant stored = settings.value(path);
    if (stored.typeId() != QMetaType::QString)
        return false;  // a list or another kind of value edited into the file by hand
    value = stored.toString();
    return true;
}

}  // namespace

QString RegFilePath(const QString& application) {
    return QDir(platform::ConfigFolder()).filePath(application + QStringLiteral(".ini"));
}

bool SetRegValue(const QString& application, const QString& section, const QString& key,
                 const QString& value) {
    return SetRegDefault(application, SettingPath(section, key), value);
}

QString GetRegValue(const QString& application, const QString& section, const QString& key,
                    const QString& defaultValue) {
    QString value;
    if (QueryRegDefault(application, SettingPath(section, key), value) && !value.isEmpty())
        return value;
    return defaultValue;
}

}  // namespace store
