#pragma once
// 注册模块: settings that belong to the user rather than to the
// installation. A setting is named by three levels (application, section,
// key) and holds one text value. Each application name has its own INI
// file in the user's config folder (MXV.ini, KV01.ini), where the section
// is the INI group and the key the entry, so the files stay readable.
#include <QString>

namespace store {

// Stores value as the setting, creating the file and the section when they
// are missing. True when the file was written; on failure a warning is
// left on standard error (callers ignore the result).
bool SetRegValue(const QString& application, const QString& section, const QString& key,
                 const QString& value);

// The setting's value, or defaultValue when it is missing, empty or
// unreadable. A setting that was never written is created empty, so the
// files list every setting the program has asked for.
QString GetRegValue(const QString& application, const QString& section, const QString& key,
                    const QString& defaultValue);

// Full path of the settings file of an application name.
QString RegFilePath(const QString& application);

}  // namespace store
