// The small handlers of the inputs: the digit filters of the tempo and verse-count fields,
// the example style text leaving at a click, COPY and Clear Zozado.
#include "main_window/win_main.h"

#include "ui/desktop_custom_button.h"
#include "ui/plain_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <limits>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The field's text with every character but the ten ASCII digits taken out (other scripts'
// digits and full-width digits go too).
QString KeepAsciiDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text) {
        if (IsAsciiDigit(c))
            digits.append(c);
    }
    return digits;
}

// The decimal value of a run of digits, leading zeros allowed, the empty text 0. A run too
// long for 64 bits counts as the largest value, so it is above any range it is held to.
qint64 DigitValue(const QString &digits)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (QChar c : digits) {
        if (!IsAsciiDigit(c))
            continue;
        const int digit = c.unicode() - '0';
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

// Keeps only digits in the field. When something goes, the caret moves left by as many
// characters as went, so after typing or pasting it stands just after what was kept.
// Writing the field raises its TextChanged again; that run finds only digits and stops.
void FilterDigits(QLineEdit *field)
{
    const qsizetype caret = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const QString text = field->text();
    const QString digits = KeepAsciiDigits(text);
    if (digits.size() == text.size())
        return; // nothing went: no write, the caret stays
    field->setText(digits);
    // Read again: the run that the write started may have changed the text once more.
    const qsizetype kept = field->text().size();
    const qsizetype position = std::max<qsizetype>(0, caret + kept - text.size());
    field->setCursorPosition(
        static_cast<int>(std::min<qsizetype>(position, std::numeric_limits<int>::max())));
}

} // namespace

void winMain::txtTempo_TextChanged(QLineEdit *field)
{
    FilterDigits(field);
}

void winMain::txtVerseCount_TextChanged(QLineEdit *field)
{
    FilterDigits(field);
    // The count is held to 1..4; each test reads the field afresh, since every write
    // starts another run of this handler.
    if (DigitValue(field->text()) > 4)
        field->setText(QStringLiteral("4"));
    if (DigitValue(field->text()) <= 0)
        field->setText(QStringLiteral("1"));
}

bool winMain::txtStyle_MouseDown(QPlainTextEdit *, qint64, qint64)
{
    ClearExampleStyleText();
    return false; // the area still takes the press: focus and caret
}

void winMain::btnCopy_Pressed(DesktopCustomButton *)
{
    QGuiApplication::clipboard()->setText(ExactPlainText(txtZozadoResults()));
}

void winMain::btnClearZozado_Pressed(DesktopCustomButton *)
{
    SetAreaText(txtZozadoResults(), QString());
}
