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

QByteArray JsonStringText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out.append('"');
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (byte < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out.append("\\u00");
                out.append(hex[byte >> 4]);
                out.append(hex[byte & 0xF]);
            } else {
                out.append(c);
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
