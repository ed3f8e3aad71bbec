#pragma once

#include <QString>

#include <optional>

// The fallback settings file: "Zerore Zozado Settings.json" directly in the user's Documents
// folder, in the preset format. Naming it creates nothing and tests nothing on disk.

// The entry in the given Documents folder; none when there is no such folder (empty path).
std::optional<QString> SettingsFileIn(const QString &documentsFolder);

// The entry in the platform's Documents folder, formed anew at each call; none when the
// platform names no Documents folder.
std::optional<QString> GetSettingsFile();
