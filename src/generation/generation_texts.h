#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>

// Small pieces of a generation run that need no window: reading the reply out of the chat
// message history and the status texts that carry numbers or outside text.

// The "content" of the newest history entry whose "role" is "assistant" (letter case ignored),
// read as text; empty when the data is no array, no entry has that role, or its content is not
// text. Entries that are not objects are passed over.
QString LastAssistantContent(const QJsonValue &history);

// provider + " request failed", then " (status)" unless the status is 0, then ": " and the
// content exactly as received unless the content is blank.
QString ProviderFailureText(QStringView provider, qint64 httpStatus, QStringView content);

// provider + " rate limit reached. Retrying in " + the delay + " seconds...", the delay in
// the shortest form that keeps six significant digits ("15", "7.66", "0.002").
QString RateLimitRetryText(QStringView provider, double delaySeconds);

// The most characters of a status that the status label shows; the label is one line of a
// few hundred pixels, and laying out a whole error body of megabytes would stall the window.
inline constexpr qsizetype kStatusLineMaxLength = 300;

// A status text as the one-line status label shows it: every line break (CR LF, CR, LF, and the
// Unicode line and paragraph separators) becomes one blank, since a label of one line's height
// centres a text of several lines and so would hide its first line, which says what happened.
// A text longer than kStatusLineMaxLength shows its beginning followed by "…". The debug log
// keeps the whole text.
QString StatusLineText(QStringView text);

// The text with every occurrence of the secret replaced by "[hidden]", so that an error body
// that echoes the request (some proxies do) never puts the API key on the status line or in
// the debug log. Secrets shorter than 8 characters are not looked for: no real key is that
// short, and hiding them would only garble the text.
QString HideSecret(const QString &text, const QString &secret);
