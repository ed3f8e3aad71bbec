#pragma once

#include <QString>

class QPlainTextEdit;

// The whole text of a plain-text area exactly as it was set or typed: unlike toPlainText(),
// no-break spaces and line separators stay; only paragraph breaks read as "\n".
QString ExactPlainText(const QPlainTextEdit *area);
