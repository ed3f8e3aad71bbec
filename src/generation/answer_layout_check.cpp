/*
 * Reads the metadata values that an answer copies into the inputs, and checks them for layout
 * together with the answer itself.
 */
#include "generation/answer_layout_check.h"

#include "generation/response_layout.h"

#include <vector>

std::array<std::optional<QString>, kCopiedMetadataCount> CopiedMetadataValues(QStringView answer)
{
    std::array<std::optional<QString>, kCopiedMetadataCount> copied;
    const QString block = ExtractMetadataBlock(answer);
    if (block.trimmed().isEmpty())
        return copied;
    static const QList<QStringView> keys = {
        u"Title", u"Genre", u"Atmosphere", u"Mood", u"Tempo", u"Verses", u"Style", u"Track Description",
    };
    const QStringList values = ReadMetadataValues(block, keys);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        // A value left open stays unset, as does every value when the block is blank.
        if (values.at(qsizetype(i)).compare(kUnclosedMarker, Qt::CaseInsensitive) != 0)
            copied[i] = values.at(qsizetype(i));
    }
    return copied;
}

TextLayoutCheck CheckAnswerLayout(QStringView answer)
{
    const auto copied = CopiedMetadataValues(answer);
    // The answer is text 0, and only present values follow it, so an index in the result need not
    // match a key's position. The views point into copied, which lives until the check returns.
    std::vector<LaidOutText> texts = {{answer, TextLayoutLines::Paragraphs}};
    for (std::size_t i = 0; i < copied.size(); ++i) {
        if (copied[i])
            texts.push_back({*copied[i], kCopiedMetadataLines[i]});
    }
    return CheckTextLayouts(texts);
}
