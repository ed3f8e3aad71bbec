/*
 * Forms the fallback settings path by joining a fixed entry name to the platform's writable
 * Documents location.
 */
#include "presets/settings_file.h"

#include <QDir>
#include <QStandardPaths>

std::optional<QString> SettingsFileIn(const QString &documentsFolder)
{
    // An empty folder would otherwise yield a bare relative name.
    if (documentsFolder.isEmpty())
        return std::nullopt;
    return QDir(documentsFolder).filePath(QStringLiteral("Zerore Zozado Settings.json"));
}

std::optional<QString> GetSettingsFile()
{
    return SettingsFileIn(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
