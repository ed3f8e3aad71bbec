#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>

// Client of Groq's OpenAI-style chat-completions service. Its history, settings,
// request building and reply parsing are filled in by the chat-client work; this
// declaration fixes the two events that the main window binds.
class GroqAPI : public QObject
{
    Q_OBJECT
public:
    explicit GroqAPI(QObject *parent = nullptr);

Q_SIGNALS:
    // Raised synchronously, the sending client first.
    void ResponseReceived(GroqAPI *sender, const QString &kind, const QJsonValue &data);
    void ErrorReceived(GroqAPI *sender, const QString &url, qint64 httpStatus, const QString &body);
};
