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

void AppendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

QByteArray JsonStringText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        switch (unit) {
        case u'"':
            out.append("\\\"");
            break;
        case u'\\':
            out.append("\\\\");
            break;
        case u'\b':
            out.append("\\b");
            break;
        case u'\f':
            out.append("\\f");
            break;
        case u'\n':
            out.append("\\n");
            break;
        case u'\r':
            out.append("\\r");
            break;
        case u'\t':
            out.append("\\t");
            break;
        case 0xFEFF:
            // Qt's reader drops a raw byte-order mark that opens a string; escaped, it reads back.
            AppendUnicodeEscape(out, unit);
            break;
        default:
            if (unit < 0x20) {
                AppendUnicodeEscape(out, unit);
            } else if (QChar::isHighSurrogate(unit) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
                AppendUtf8(out, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
                ++i;
            } else if (QChar::isSurrogate(unit)) {
                // A lone surrogate has no UTF-8 form; the escape reads back as the same code unit.
                AppendUnicodeEscape(out, unit);
            } else {
                AppendUtf8(out, unit);
            }
        }
    }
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
