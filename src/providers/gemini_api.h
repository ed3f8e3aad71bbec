#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

// Client of Gemini's generateContent service; built and configured, never sent through.
class GeminiAPI : public QObject
{
    Q_OBJECT
public:
    explicit GeminiAPI(QObject *parent = nullptr);

Q_SIGNALS:
    void ResponseReceived(GeminiAPI *sender, const QString &kind, const QJsonValue &data);
    void ErrorReceived(GeminiAPI *sender, const QString &url, qint64 httpStatus, const QString &body);
};
