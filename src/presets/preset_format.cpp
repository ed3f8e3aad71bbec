/*
 * Converts preset members between the window's values, a compact JSON text and parsed steps.
 * kMemberRows holds each member's key, control name, kind, caption and area flag, indexed by the
 * member's enum value, and a static_assert checks that order. PresetJsonText writes every member
 * as a JSON string. ParsePresetText reads the bytes back into one PresetStep per present key, in
 * member order, and stops at the first invalid value. ApplyPresetSteps then copies those steps
 * onto a PresetInputs, so every value travels as text in both directions.
 */
#include "presets/preset_format.h"

#include "core/song_inputs.h"
#include "providers/json_text.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <iterator>
#include <optional>

namespace {

// What the program knows of each member, in member order.
struct MemberRow
{
    PresetMember member;
    const char16_t *key;     // the JSON key
    const char16_t *control; // the main window control
    PresetMemberKind kind;
    const char16_t *caption; // the caption beside the control, for a text member
    bool area;               // a multi-line area rather than a single-line field
};

// Row(member) indexes this array by the enum value, so its order must match both the enum and
// kPresetMembers. The five section keys, "Intro" to "Outro", begin with a capital, unlike the
// rest, and are written and read that way.
constexpr MemberRow kMemberRows[] = {
    {PresetMember::Author, u"author", u"txtAuthor", PresetMemberKind::Text, u"Author", false},
    {PresetMember::Persona, u"persona", u"txtPersona", PresetMemberKind::Text, u"Persona", false},
    {PresetMember::Genre, u"genre", u"txtGenre", PresetMemberKind::Text, u"Genre", false},
    {PresetMember::Atmosphere, u"atmosphere", u"txtAtmosphere", PresetMemberKind::Text, u"Atmosphere", false},
    {PresetMember::Mood, u"mood", u"txtMood", PresetMemberKind::Text, u"Mood", false},
    {PresetMember::Tempo, u"tempo", u"txtTempo", PresetMemberKind::Text, u"Tempo", false},
    {PresetMember::Style, u"style", u"txtStyle", PresetMemberKind::Text, u"Style", true},
    {PresetMember::TrackDescription, u"trackDescription", u"txtTrackDescription", PresetMemberKind::Text,
     u"Track Description", true},
    {PresetMember::VerseCount, u"verseCount", u"txtVerseCount", PresetMemberKind::Text, u"Verses", false},
    {PresetMember::MinLineCount, u"minLineCount", u"popMinimumLines", PresetMemberKind::RowIndex, nullptr,
     false},
    {PresetMember::Vocals, u"vocals", u"popVocal", PresetMemberKind::RowIndex, nullptr, false},
    {PresetMember::Intro, u"Intro", u"ckbIntro", PresetMemberKind::Checked, nullptr, false},
    {PresetMember::Chorus, u"Chorus", u"ckbChorus", PresetMemberKind::Checked, nullptr, false},
    {PresetMember::PreChorus, u"PreChorus", u"ckbPreChorus", PresetMemberKind::Checked, nullptr, false},
    {PresetMember::Bridge, u"Bridge", u"ckbBridge", PresetMemberKind::Checked, nullptr, false},
    {PresetMember::Outro, u"Outro", u"ckbOutro", PresetMemberKind::Checked, nullptr, false},
};

// Checked at compile time: row i must name member i and be entry i of kPresetMembers, and both
// lists must have the same length, so Row never picks another member's row.
constexpr bool RowsInMemberOrder()
{
    for (std::size_t i = 0; i < std::size(kMemberRows); ++i) {
        if (kMemberRows[i].member != kPresetMembers.at(i) ||
            static_cast<std::size_t>(kMemberRows[i].member) != i)
            return false;
    }
    return std::size(kMemberRows) == kPresetMembers.size();
}
static_assert(RowsInMemberOrder());

const MemberRow &Row(PresetMember member)
{
    return kMemberRows[static_cast<std::size_t>(member)];
}

} // namespace

PresetMemberKind PresetKind(PresetMember member)
{
    return Row(member).kind;
}

QString PresetKey(PresetMember member)
{
    return QString::fromUtf16(Row(member).key);
}

QString PresetControlName(PresetMember member)
{
    return QString::fromUtf16(Row(member).control);
}

QString PresetCaption(PresetMember member)
{
    const char16_t *caption = Row(member).caption;
    // Only text members have a caption; the others fall back to their key, so Vocals gives
    // "vocals".
    return caption ? QString::fromUtf16(caption) : PresetKey(member);
}

TextLayoutLines PresetTextLines(PresetMember member)
{
    // Style and Track Description are areas and lay out as paragraphs; every other member is a
    // single-line field and is checked as one line.
    return Row(member).area ? TextLayoutLines::Paragraphs : TextLayoutLines::OneLine;
}

PresetInputs StartingPresetInputs()
{
    // Members not set here keep the defaults of PresetInputs; minLineCount and vocals hold row
    // indexes, because ApplyPresetSteps fills them from step.rowIndex.
    PresetInputs inputs;
    inputs.author = QStringLiteral("Pellinor");
    inputs.tempo = QStringLiteral("100");
    inputs.style = ExampleStyleText();
    inputs.verseCount = QStringLiteral("2");
    inputs.minLineCount = 6;
    inputs.vocals = 0;
    inputs.intro = inputs.chorus = inputs.preChorus = inputs.bridge = inputs.outro = true;
    return inputs;
}

QString JsonStringLiteral(const QString &text)
{
    return QString::fromUtf8(JsonStringText(text));
}

QString PresetMemberText(const PresetInputs &inputs, PresetMember member)
{
    // Flags are written as the words True and False, which Checked parsing compares without regard
    // to case.
    const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    switch (member) {
    case PresetMember::Author:
        return inputs.author;
    case PresetMember::Persona:
        return inputs.persona;
    case PresetMember::Genre:
        return inputs.genre;
    case PresetMember::Atmosphere:
        return inputs.atmosphere;
    case PresetMember::Mood:
        return inputs.mood;
    case PresetMember::Tempo:
        return inputs.tempo;
    case PresetMember::Style:
        return inputs.style;
    case PresetMember::TrackDescription:
        return inputs.trackDescription;
    case PresetMember::VerseCount:
        return inputs.verseCount;
    case PresetMember::MinLineCount:
        return QString::number(inputs.minLineCount);
    case PresetMember::Vocals:
        return QString::number(inputs.vocals);
    case PresetMember::Intro:
        return flag(inputs.intro);
    case PresetMember::Chorus:
        return flag(inputs.chorus);
    case PresetMember::PreChorus:
        return flag(inputs.preChorus);
    case PresetMember::Bridge:
        return flag(inputs.bridge);
    case PresetMember::Outro:
        return flag(inputs.outro);
    }
    // Reached only for a value outside the enum's members, since every member returns above.
    return QString();
}

namespace {

// A member value as text; none for null, arrays and objects, which no preset writes.
std::optional<QString> ValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers within exact double range read as plain decimals ("2", not "2e+00").
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    default:
        return std::nullopt;
    }
}

// The UTF-8 bytes of U+FEFF.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The JSON text with each U+FEFF in a string written as the escape \ufeff, which Qt's reader keeps
// (it drops a raw one at the start of a string); none where U+FEFF stands outside a string or
// right after a backslash, where JSON allows no such character.
std::optional<QByteArray> WithByteOrderMarksEscaped(const QByteArray &json)
{
    if (!json.contains(kByteOrderMark))
        return json;
    const auto markAt = [&](qsizetype i) {
        return QByteArrayView(json).sliced(i).startsWith(kByteOrderMark);
    };
    QByteArray escaped;
    escaped.reserve(json.size() + json.size() / 2);
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (markAt(i)) {
            // Outside a string the mark cannot be escaped, so none is returned and the caller
            // fails the preset.
            if (!inString)
                return std::nullopt;
            escaped += "\\ufeff";
            // Together with the loop's ++i, this skips all three bytes of the mark.
            i += 2;
            continue;
        }
        escaped += c;
        if (!inString) {
            inString = c == '"';
        } else if (c == '"') {
            inString = false;
        } else if (c == '\\' && i + 1 < json.size()) {
            // The escaped character is taken as it is: a quote does not end the string, and
            // U+FEFF is no escape.
            if (markAt(i + 1))
                return std::nullopt;
            escaped += json.at(++i);
        }
    }
    return escaped;
}

// A whole number naming an existing row or -1; blanks around it and a sign are allowed.
std::optional<int> RowIndex(const QString &text, int rowCount)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    // At most one sign is allowed: "+3", "-1" and " 2 " pass this scan, while "--1", "1.0" and a
    // bare "-" do not.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (i == t.size())
        return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t[j] < u'0' || t[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int index = t.toInt(&ok);
    // Of the negative values only -1 passes. With rowCount 4, "-1" and "3" give themselves, while
    // "4" and "-2" fail; toInt also fails past the int range.
    if (!ok || index < -1 || index >= rowCount)
        return std::nullopt;
    return index;
}

} // namespace

QString PresetJsonText(const PresetInputs &inputs)
{
    QString out;
    out += u'{';
    for (const PresetMember member : kPresetMembers) {
        if (member != kPresetMembers.front())
            out += u',';
        out += JsonStringLiteral(PresetKey(member));
        out += u':';
        // Every value is written as a JSON string, numbers and flags too: minLineCount 6 becomes
        // "6", and a set flag becomes "True".
        out += JsonStringLiteral(PresetMemberText(inputs, member));
    }
    out += u'}';
    return out;
}

PresetParse ParsePresetText(const QByteArray &bytes, const PresetRowCounts &rows)
{
    PresetParse parse;
    QByteArray body = bytes;
    // A leading byte-order mark is dropped before escaping, so it never counts as a mark outside a
    // string.
    if (body.startsWith(kByteOrderMark))
        body.remove(0, 3);
    const std::optional<QByteArray> escaped = WithByteOrderMarksEscaped(body);

    // Whitespace alone, or nothing after the leading mark, gives Empty rather than Failed.
    if (QString::fromUtf8(body).trimmed().isEmpty()) {
        parse.outcome = PresetParse::Outcome::Empty;
        return parse;
    }

    QJsonParseError error;
    // fromJson runs only on an escaped text. The test below checks escaped before error, since
    // only fromJson fills error.
    const QJsonDocument document = escaped ? QJsonDocument::fromJson(*escaped, &error) : QJsonDocument();
    // Valid JSON that is not an object, such as an array, also fails, and leaves failedAt unset.
    if (!escaped || error.error != QJsonParseError::NoError || !document.isObject()) {
        parse.outcome = PresetParse::Outcome::Failed;
        return parse;
    }
    const QJsonObject object = document.object();

    for (const PresetMember member : kPresetMembers) {
        QString key = PresetKey(member);
        // "minLinesCount" is read when "minLineCount" is absent; step.key keeps whichever key was
        // found.
        if (member == PresetMember::MinLineCount && !object.contains(key))
            key = QStringLiteral("minLinesCount");
        // A missing key gives no step, so that member keeps its current value when the steps are
        // applied.
        if (!object.contains(key))
            continue;

        const std::optional<QString> text = ValueText(object.value(key));
        PresetStep step;
        step.member = member;
        step.key = key;
        bool valid = text.has_value();
        if (valid) {
            switch (PresetKind(member)) {
            case PresetMemberKind::Text:
                step.text = *text;
                break;
            case PresetMemberKind::RowIndex: {
                // Each row member is checked against the row count given for it in rows.
                const int rowCount = member == PresetMember::Vocals ? rows.vocals : rows.minimumLines;
                const std::optional<int> index = RowIndex(*text, rowCount);
                valid = index.has_value();
                // -1 on failure, but in that case the step is not kept.
                step.rowIndex = index.value_or(-1);
                break;
            }
            case PresetMemberKind::Checked:
                // Any text other than True, in any case, reads as unchecked: "true" and a JSON
                // true are checked, while "yes" and 1 are not.
                step.checked = text->trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
                break;
            }
        }
        // A null, array or object value, or a bad row index, stops parsing. steps keeps the
        // members before it, and failedAt names this one.
        if (!valid) {
            parse.outcome = PresetParse::Outcome::Failed;
            parse.failedAt = member;
            return parse;
        }
        parse.steps.append(step);
    }
    parse.outcome = PresetParse::Outcome::Loaded;
    return parse;
}

PresetInputs ApplyPresetSteps(PresetInputs inputs, const QList<PresetStep> &steps)
{
    // Steps apply in list order, so a later step for the same member wins; members without a step
    // keep their value from the copy passed in.
    for (const PresetStep &step : steps) {
        switch (step.member) {
        case PresetMember::Author:
            inputs.author = step.text;
            break;
        case PresetMember::Persona:
            inputs.persona = step.text;
            break;
        case PresetMember::Genre:
            inputs.genre = step.text;
            break;
        case PresetMember::Atmosphere:
            inputs.atmosphere = step.text;
            break;
        case PresetMember::Mood:
            inputs.mood = step.text;
            break;
        case PresetMember::Tempo:
            inputs.tempo = step.text;
            break;
        case PresetMember::Style:
            inputs.style = step.text;
            break;
        case PresetMember::TrackDescription:
            inputs.trackDescription = step.text;
            break;
        case PresetMember::VerseCount:
            inputs.verseCount = step.text;
            break;
        case PresetMember::MinLineCount:
            inputs.minLineCount = step.rowIndex;
            break;
        case PresetMember::Vocals:
            inputs.vocals = step.rowIndex;
            break;
        case PresetMember::Intro:
            inputs.intro = step.checked;
            break;
        case PresetMember::Chorus:
            inputs.chorus = step.checked;
            break;
        case PresetMember::PreChorus:
            inputs.preChorus = step.checked;
            break;
        case PresetMember::Bridge:
            inputs.bridge = step.checked;
            break;
        case PresetMember::Outro:
            inputs.outro = step.checked;
            break;
        }
    }
    return inputs;
}
