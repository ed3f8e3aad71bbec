#include "generation/rate_limit_delay.h"

#include <QtMath>

#include <cmath>
#include <optional>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads digits with an optional fraction at `at`; moves `at` past them. nullopt when no digit
// stands there (a lone "." is no number).
std::optional<double> ReadNumberAt(QStringView text, qsizetype &at)
{
    const qsizetype start = at;
    qsizetype end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    bool anyDigit = end > start;
    if (end < text.size() && text[end] == u'.') {
        qsizetype fractionEnd = end + 1;
        while (fractionEnd < text.size() && IsDigit(text[fractionEnd]))
            ++fractionEnd;
        if (fractionEnd > end + 1 || anyDigit) {
            anyDigit = anyDigit || fractionEnd > end + 1;
            end = fractionEnd;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    at = end;
    // Only digits and one point: the C locale reading is exact enough and never fails.
    return text.sliced(start, end - start).toString().toDouble();
}

void SkipBlanks(QStringView text, qsizetype &at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
}

// Seconds per unit at `at`, longest unit name first; moves `at` past it. 0 when no unit.
double ReadUnitAt(QStringView text, qsizetype &at)
{
    struct Unit
    {
        QStringView name;
        double seconds;
    };
    static const Unit units[] = {
        {u"ms", 1e-3},  {u"us", 1e-6}, {u"\u00b5s", 1e-6}, {u"ns", 1e-9},
        {u"h", 3600.0}, {u"m", 60.0},  {u"s", 1.0},
    };
    const QStringView rest = text.sliced(at);
    for (const Unit &unit : units) {
        if (rest.startsWith(unit.name, Qt::CaseInsensitive)) {
            at += unit.name.size();
            return unit.seconds;
        }
    }
    return 0.0;
}

} // namespace

double ReadLeadingNumber(QStringView text)
{
    qsizetype at = 0;
    SkipBlanks(text, at);
    return ReadNumberAt(text, at).value_or(0.0);
}

double ReadDurationSeconds(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    qsizetype at = 0;
    const std::optional<double> first = ReadNumberAt(trimmed, at);
    if (!first)
        return 0.0;
    if (at == trimmed.size())
        return *first; // a plain number: seconds

    // "2m59.56s": pairs of a number and a unit, blanks allowed between them.
    double total = 0.0;
    at = 0;
    while (at < trimmed.size()) {
        const std::optional<double> number = ReadNumberAt(trimmed, at);
        if (!number)
            return ReadLeadingNumber(trimmed);
        SkipBlanks(trimmed, at);
        const double perUnit = ReadUnitAt(trimmed, at);
        if (perUnit == 0.0)
            return ReadLeadingNumber(trimmed);
        total += *number * perUnit;
        SkipBlanks(trimmed, at);
    }
    return total;
}

double DetermineRetryDelaySeconds(QStringView retryAfter, QStringView resetTokens)
{
    double delay = 0.0;
    const QStringView after = retryAfter.trimmed();
    if (!after.isEmpty())
        delay = ReadLeadingNumber(after);
    if (!(delay > 0.0)) {
        const QStringView reset = resetTokens.trimmed();
        delay = reset.isEmpty() ? 0.0 : ReadDurationSeconds(reset);
    }
    // A number too long for a double reads as infinity: no usable delay.
    if (!(delay > 0.0) || !std::isfinite(delay))
        delay = kDefaultRetryDelaySeconds;
    return delay;
}

int RetryTimerPeriodMs(double delaySeconds)
{
    double delay = delaySeconds;
    if (!(delay > 0.0) || !std::isfinite(delay))
        delay = kDefaultRetryDelaySeconds;
    delay = std::min(delay, kLongestRetryPauseSeconds);
    // Truncated as the product stands in doubles: 7.66 * 1000 is exactly 7660, while 1.005,
    // stored just below itself, gives 1004.999... and so 1004. The cap keeps it within an int.
    return int(std::trunc(delay * 1000.0));
}
