#include "providers/json_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <charconv>
#include <cmath>

QByteArray JsonDoubleText(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("null");
    char buffer[64];
    // Shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QByteArray text(buffer, int(result.ptr - buffer));
    const qsizetype exponent = text.indexOf('e');
    const QByteArray mantissa = exponent < 0 ? text : text.left(exponent);
    if (!mantissa.contains('.')) {
        if (exponent < 0)
            text.append(".0");
        else
            text.insert(exponent, ".0");
    }
    return text;
}

namespace {

void AppendUnicodeEscape(QByteArray &out, char16_t unit)
{
    static const char hex[] = "0123456789abcdef";
    out.append("\\u");
    out.append(hex[(unit >> 12) & 0xF]);
    out.append(hex[(unit >> 8) & 0xF]);
    out.append(hex[(unit >> 4) & 0xF]);
    out.append(hex[unit & 0xF]);
}

} // namespace

QByteArray JsonStringText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    const QStringView units(text);
    // Characters that need no escape go out as UTF-8 a run at a time, through Qt's encoder.
    qsizetype run = 0;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const char16_t unit = units.at(i).unicode();
        const char *escape = nullptr; // a short escape, or none
        switch (unit) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        default:
            if (QChar::isHighSurrogate(unit) && i + 1 < units.size() && units.at(i + 1).isLowSurrogate()) {
                ++i; // a whole pair stays in the run
                continue;
            }
            // Other controls; a lone surrogate, which has no UTF-8 form; and U+FEFF, which Qt's
            // reader drops where it opens a string: each escaped reads back as the same code unit.
            if (unit >= 0x20 && !QChar::isSurrogate(unit) && unit != 0xFEFF)
                continue;
        }
        out.append(units.sliced(run, i - run).toUtf8());
        if (escape)
            out.append(escape);
        else
            AppendUnicodeEscape(out, unit);
        run = i + 1;
    }
    out.append(units.sliced(run).toUtf8());
    out.append('"');
    return out;
}

namespace {
void appendValue(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out.append("null");
        break;
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        break;
    case QJsonValue::Double:
        // Qt keeps whole numbers that fit 64 bits as integers; only true doubles
        // go through the double form.
        if (value.toVariant().userType() == QMetaType::LongLong)
            out.append(QByteArray::number(value.toInteger()));
        else
            out.append(JsonDoubleText(value.toDouble()));
        break;
    case QJsonValue::String:
        out.append(JsonStringText(value.toString()));
        break;
    case QJsonValue::Array: {
        out.append('[');
        bool first = true;
        for (const QJsonValue &element : value.toArray()) {
            if (!first)
                out.append(',');
            first = false;
            appendValue(out, element);
        }
        out.append(']');
        break;
    }
    case QJsonValue::Object: {
        out.append('{');
        const QJsonObject object = value.toObject();
        bool first = true;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!first)
                out.append(',');
            first = false;
            out.append(JsonStringText(it.key()));
            out.append(':');
            appendValue(out, it.value());
        }
        out.append('}');
        break;
    }
    }
}
} // namespace

QByteArray CompactJsonText(const QJsonValue &value)
{
    QByteArray out;
    appendValue(out, value);
    return out;
}
