/*
 * Reads the Groq key and base address. Each comes from its environment variable when that is not
 * empty, else from the application's user settings, where a missing entry gives empty text.
 */
#include "providers/groq_settings.h"

#include <QSettings>
#include <QtGlobal>

namespace {
QString readSetting(const char *environmentName, const QString &settingsKey)
{
    if (!qEnvironmentVariableIsEmpty(environmentName))
        return qEnvironmentVariable(environmentName);
    const QSettings settings(QStringLiteral("Zerore Software"), QStringLiteral("Zerore Zozado"));
    return settings.value(settingsKey).toString();
}
} // namespace

QString ReadGroqAPIKey()
{
    return readSetting("GROQ_API_KEY", QStringLiteral("Groq/APIKey"));
}

QString ReadGroqBaseURL()
{
    QString address = readSetting("GROQ_BASE_URL", QStringLiteral("Groq/BaseURL")).trimmed();
    if (address.isEmpty())
        return QString::fromLatin1(DefaultGroqBaseURL);
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}
