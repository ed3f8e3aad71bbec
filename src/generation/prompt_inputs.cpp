/*
 * Reads the song-input snapshot into the values the prompt builders share: the section tag
 * sequence, the verse count, the tempo and the vocal choice. The verse field text is parsed as a
 * double, truncated with saturation into 64 bits and raised to at least 2.
 * PopulateStructureSequence then clamps that count to between 1 and kMaxVerseBlocks blocks and
 * chooses the MiniMax or Suno tag order.
 */
#include "generation/prompt_inputs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Each verse block carries its own pre-chorus and chorus. For example, 2 blocks with only the
// chorus ticked give [Verse 1], [Chorus], [Verse 2], [Chorus], [Final Chorus].
void AppendSunoSequence(const SongInputs &in, qint64 blocks, QStringList &sequence)
{
    if (in.intro) {
        sequence.append(QStringLiteral("[Intro]"));
    }
    for (qint64 verse = 1; verse <= blocks; ++verse) {
        sequence.append(QStringLiteral("[Verse %1]").arg(verse));
        if (in.preChorus) {
            sequence.append(QStringLiteral("[Pre-Chorus]"));
        }
        if (in.chorus) {
            sequence.append(QStringLiteral("[Chorus]"));
        }
    }
    if (in.bridge) {
        sequence.append(QStringLiteral("[Bridge]"));
    }
    if (in.chorus) {
        sequence.append(QStringLiteral("[Final Chorus]"));
    }
    if (in.outro) {
        sequence.append(QStringLiteral("[Outro]"));
    }
}

// The MiniMax format has no intro, no verse numbers and no final-chorus tag.
void AppendMiniMaxSequence(const SongInputs &in, qint64 blocks, QStringList &sequence)
{
    for (qint64 verse = 1; verse <= blocks; ++verse) {
        sequence.append(QStringLiteral("[Verse]"));
        if (in.preChorus) {
            sequence.append(QStringLiteral("[Pre-chorus]"));
        }
        if (in.chorus) {
            sequence.append(QStringLiteral("[Chorus]"));
        }
    }
    if (in.bridge) {
        sequence.append(QStringLiteral("[Bridge]"));
    }
    if (in.chorus) {
        sequence.append(QStringLiteral("[Chorus]"));
    }
    if (in.outro) {
        sequence.append(QStringLiteral("[Outro]"));
    }
}

// The field's filter admits digits only; other texts read as C-locale numbers, and anything
// unreadable as 0. A number too large even for a double reads as infinity, which then saturates.
double VerseFieldNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return (ok || std::isinf(value)) ? value : 0.0;
}

// Truncates toward zero; out-of-range values saturate (a plain cast would be undefined behaviour).
qint64 SaturatingTruncate(double value)
{
    // 2^63 is exactly representable, while the qint64 maximum is not, so ">=" against it catches
    // every value whose cast would overflow.
    constexpr double twoPow63 = 9223372036854775808.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= twoPow63) {
        return std::numeric_limits<qint64>::max();
    }
    // -2^63 itself equals the qint64 minimum, so only values strictly below it saturate.
    if (value < -twoPow63) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(value);
}

} // namespace

void PopulateStructureSequence(const SongInputs &in, qint64 verseCount, QStringList &sequence)
{
    sequence.clear();
    // A count of 0 or below still yields one block.
    const qint64 blocks = std::clamp<qint64>(verseCount, 1, kMaxVerseBlocks);
    // Any other format text, the empty one included, gets the Suno tags.
    if (in.activeFormat.compare(QLatin1String("MiniMax"), Qt::CaseInsensitive) == 0) {
        AppendMiniMaxSequence(in, blocks, sequence);
    } else {
        AppendSunoSequence(in, blocks, sequence);
    }
}

qint64 DetermineVerseCount(const SongInputs &in)
{
    const qint64 count = SaturatingTruncate(VerseFieldNumber(in.verseCount));
    // "", "0" and "1" all give 2; "3.7" truncates to 3.
    return count <= 1 ? 2 : count;
}

QString ResolveTempoValue(const SongInputs &in)
{
    const QString tempo = in.tempo.trimmed();
    return tempo.isEmpty() ? QStringLiteral("0") : tempo;
}

QString ResolveVocalChoice(const SongInputs &in)
{
    // A negative row means no selection, so the vocal text is not consulted.
    if (in.vocalRow < 0) {
        return QStringLiteral("Male");
    }
    const QString vocal = in.vocalText.trimmed();
    return vocal.isEmpty() ? QStringLiteral("Male") : vocal;
}
