/*
 * Rebuilds a song answer in its canonical form. SplitResponse finds the divider once, and
 * FindSecondZozadoStart cuts a repeated body off the section. ReadMetadataValues reads every key
 * from the block in one pass, and KeyNames lists the keys so that each value is reached as
 * values[key]. The lines are then written in a fixed order through three lambdas that differ in
 * how they treat blank and unclosed values, and the section follows the divider.
 */
#include "generation/response_normalizer.h"

#include "generation/bracket_line.h"
#include "generation/response_layout.h"

#include <QList>
#include <QStringList>

namespace {

// Each enumerator must equal its key's position in KeyNames(), because both names[key] and
// values[key] are indexed by it.
enum Key {
    Title,
    Author,
    Name,
    Genre,
    Atmosphere,
    Mood,
    Tempo,
    TimeSignature,
    KeyName,
    Style,
    Vocals,
    VocalTextures,
    Verses,
    MinLinesPerVerse,
    TrackDescription,
    AlbumArtPrompt,
    Hook,
};

// Every key the normaliser reads, indexed by Key: the Suno keys with "Name" after "Author".
const QList<QStringView> &KeyNames()
{
    static const QList<QStringView> names = [] {
        QList<QStringView> keys = MetadataKeys(false);
        // Name is inserted at index 2, just after Author, so Genre and every later key move up by
        // one to match the enum; Hook ends at index 16 of 17.
        keys.insert(Name, MetadataKeys(true)[1]);
        return keys;
    }();
    return names;
}

} // namespace

QString NormalizeFormattedResponse(QStringView answer, QStringView activeFormat)
{
    const QStringView trimmed = answer.trimmed();
    if (trimmed.isEmpty())
        return {};

    const ResponseParts parts = SplitResponse(trimmed);
    const QStringView block = parts.metadataBlock;
    QStringView section = parts.zozadoSection;
    // Without a divider both views are empty, so this test also returns answers that have none.
    if (block.isEmpty() || section.isEmpty())
        return trimmed.toString();

    // For "A\n\n[Intro]x\n\n[Intro]y" the cut lands on the second "[" and trimming drops the
    // "\n\n", leaving "A\n\n[Intro]x".
    const qsizetype repeat = FindSecondZozadoStart(section);
    if (repeat >= 0)
        section = section.first(repeat).trimmed();

    const QList<QStringView> &names = KeyNames();
    const QStringList values = ReadMetadataValues(block, names);

    QStringList lines;
    // The most lines ever written are 13 key lines, 3 empty lines with 3 key lines between them,
    // and the 4 divider lines, which makes 23.
    lines.reserve(24);
    // Writes the bracket line even for an empty value; TimeSignature, KeyName, VocalTextures,
    // TrackDescription and, in MiniMax, Name always appear.
    auto line = [&](Key key) { lines << FormatBracketValue(names[key].toString(), values[key]); };
    auto lineUnlessBlank = [&](Key key) {
        if (!values[key].trimmed().isEmpty())
            line(key);
    };
    // The album-art and hook lines are the ones the service most often leaves open; an open one
    // is written empty so the check asks for it again instead of carrying the marker along.
    auto lineOrEmptyForm = [&](Key key) {
        const QString &value = values[key];
        // The marker is matched whatever its letter case, so "__unclosed__" also gives the empty
        // form.
        if (value.trimmed().isEmpty() || value.compare(kUnclosedMarker, Qt::CaseInsensitive) == 0)
            lines << FormatBracketValue(names[key].toString(), QString());
        else
            line(key);
    };

    lineUnlessBlank(Title);
    if (IsMiniMaxFormat(activeFormat))
        line(Name);
    else
        lineUnlessBlank(Author);
    lineUnlessBlank(Genre);
    lineUnlessBlank(Atmosphere);
    lineUnlessBlank(Mood);
    lineUnlessBlank(Tempo);
    line(TimeSignature);
    line(KeyName);
    lineUnlessBlank(Style);
    lineUnlessBlank(Vocals);
    line(VocalTextures);
    lineUnlessBlank(Verses);
    lineUnlessBlank(MinLinesPerVerse);
    lines << QString();
    line(TrackDescription);
    lines << QString();
    lineOrEmptyForm(AlbumArtPrompt);
    lines << QString();
    lineOrEmptyForm(Hook);
    lines << QString() << QStringLiteral("Zozado") << QStringLiteral("======") << QString();

    // The last joined element is empty, so the text ends "======\n"; the added newline makes one
    // empty line before the section.
    QString result = lines.join(u'\n');
    result.reserve(result.size() + 1 + section.size());
    result += u'\n';
    result += section;
    return result;
}
