/*
 * Writes the instruction that asks the service to go on with a cut-off song response. It splits
 * the answer so far into its metadata block and its Zozado section, and lists the required
 * sections still missing. It then picks one of two wordings: finish the metadata and start the
 * Zozado section, or continue the lyrics from the last non-blank line, which LastValidLyricLine
 * finds.
 */
#include "generation/continuation_instruction.h"

#include "generation/response_checks.h"
#include "generation/response_layout.h"

QString LastValidLyricLine(QStringView zozadoSection)
{
    // "\r\n", a lone "\r" and "\n" all end a line.
    qsizetype end = zozadoSection.size();
    // Walks back from the end one line at a time and returns the last line that is not blank once
    // trimmed. For "a\nb\n\n" the two lines after b are empty, so it returns "b"; an empty or
    // all-blank section gives an empty string.
    while (end > 0) {
        qsizetype start = end;
        while (start > 0 && zozadoSection[start - 1] != u'\n' && zozadoSection[start - 1] != u'\r')
            --start;
        const QStringView line = zozadoSection.sliced(start, end - start).trimmed();
        if (!line.isEmpty())
            return line.toString();
        // start - 1 skips the break before the line. With "\r\n", the \r leaves an empty line
        // between the two characters, which is skipped like any blank line.
        end = start - 1;
    }
    return {};
}

QString BuildContinuationInstruction(QStringView accumulatedResponse, QStringView reason,
                                     const QStringList &structureSequence)
{
    const QString metadataBlock = ExtractMetadataBlock(accumulatedResponse);
    const QString zozadoSection = ExtractZozadoSection(accumulatedResponse);
    const QString missing =
        DetermineMissingSections(accumulatedResponse, structureSequence).join(QStringLiteral(", "));
    // The list is trimmed so that an empty or blank list adds no sentence about missing sections.
    const bool hasMissing = !missing.trimmed().isEmpty();

    QString text;
    // A blank Zozado section takes the metadata-first wording, which quotes no lyric line.
    if (zozadoSection.trimmed().isEmpty()) {
        text += QStringLiteral("Continue the song response exactly where it stopped. Reason: ");
        text += reason;
        text += QStringLiteral(".");
        text +=
            QStringLiteral(" The response has not reached the Zozado section yet, so finish any incomplete "
                           "metadata first, then continue with the Zozado heading, divider, and the full "
                           "zozado body.");
        text += QStringLiteral(
            " Resume immediately after the last provided text without restarting from the top.");
        text += QStringLiteral(" Do not repeat already completed metadata lines.");
        text +=
            QStringLiteral(" Once metadata is complete, continue into the Zozado section using the required "
                           "format.");
        if (hasMissing)
            text += QStringLiteral(" Required lyric sections still needed: ") + missing + QStringLiteral(".");
        return text;
    }

    text += QStringLiteral("Continue only the Zozado section of the song response. Reason: ");
    text += reason;
    text += QStringLiteral(".");
    text += QStringLiteral(" Do not regenerate or revise the metadata block.");
    if (hasMissing)
        text += QStringLiteral(" Remaining required sections: ") + missing + QStringLiteral(".");
    if (!metadataBlock.trimmed().isEmpty())
        text += QStringLiteral(" Treat the metadata block as already completed and locked.");
    text += QStringLiteral(" Resume immediately after this exact last valid lyric line: ");
    // The line is quoted as found; when every line is blank, the quotes are empty.
    text += QLatin1Char('"') + LastValidLyricLine(zozadoSection) + QLatin1Char('"');
    text += QStringLiteral(".");
    text += QStringLiteral(" Return zozado content only from the resume point forward.");
    text +=
        QStringLiteral(" Do not repeat any prior content. Do not include [Title:], [Author:], [Genre:], "
                       "[Atmosphere:], [Mood:], [Tempo:], [Time Signature:], [Key:], [Style:], [Vocals:], "
                       "[Vocal Textures:], [Verses:], [Min Lines Per Verse:], [Track Description:], "
                       "[Album Art Prompt:], [Hook:], or the 'Zozado'/'======' header again.");
    text += QStringLiteral(" Keep all formatting rules and stop once every required section is delivered.");
    return text;
}
