#include "core/text_layout_check.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>

namespace {

struct CodePointRange
{
    char32_t first;
    char32_t last;
};

// Extended_Pictographic, from Unicode 15.0's emoji data (emoji-data.txt), adjacent ranges
// merged. It takes in unassigned code points of the emoji blocks, so that emoji added later
// count too.
constexpr CodePointRange kExtendedPictographic[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x231A, 0x231B},   {0x2328, 0x2328},
    {0x2388, 0x2388},   {0x23CF, 0x23CF},   {0x23E9, 0x23F3},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},
    {0x25AA, 0x25AB},   {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FE},   {0x2600, 0x2605},
    {0x2607, 0x2612},   {0x2614, 0x2685},   {0x2690, 0x2705},   {0x2708, 0x2712},   {0x2714, 0x2714},
    {0x2716, 0x2716},   {0x271D, 0x271D},   {0x2721, 0x2721},   {0x2728, 0x2728},   {0x2733, 0x2734},
    {0x2744, 0x2744},   {0x2747, 0x2747},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2763, 0x2767},   {0x2795, 0x2797},   {0x27A1, 0x27A1},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF},   {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},
    {0x2B55, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},   {0x3297, 0x3297},   {0x3299, 0x3299},
    {0x1F000, 0x1F0FF}, {0x1F10D, 0x1F10F}, {0x1F12F, 0x1F12F}, {0x1F16C, 0x1F171}, {0x1F17E, 0x1F17F},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1AD, 0x1F1E5}, {0x1F201, 0x1F20F}, {0x1F21A, 0x1F21A},
    {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A}, {0x1F23C, 0x1F23F}, {0x1F249, 0x1F3FA}, {0x1F400, 0x1F53D},
    {0x1F546, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F774, 0x1F77F}, {0x1F7D5, 0x1F7FF}, {0x1F80C, 0x1F80F},
    {0x1F848, 0x1F84F}, {0x1F85A, 0x1F85F}, {0x1F888, 0x1F88F}, {0x1F8AE, 0x1F8FF}, {0x1F90C, 0x1F93A},
    {0x1F93C, 0x1F945}, {0x1F947, 0x1FAFF}, {0x1FC00, 0x1FFFD},
};

constexpr char32_t kFirstRegionalIndicator = 0x1F1E6;
constexpr char32_t kLastRegionalIndicator = 0x1F1FF;
constexpr char32_t kFirstSkinToneModifier = 0x1F3FB;
constexpr char32_t kLastSkinToneModifier = 0x1F3FF;
constexpr char32_t kCombiningEnclosingKeycap = 0x20E3;

} // namespace

bool IsCombiningMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool IsExtendedPictographic(char32_t c)
{
    // The first range whose last code point is not below c.
    const auto range = std::lower_bound(std::begin(kExtendedPictographic), std::end(kExtendedPictographic), c,
                                        [](const CodePointRange &r, char32_t v) { return r.last < v; });
    return range != std::end(kExtendedPictographic) && range->first <= c;
}

bool IsEmojiCharacter(char32_t c)
{
    return IsExtendedPictographic(c) || (c >= kFirstRegionalIndicator && c <= kLastRegionalIndicator) ||
           (c >= kFirstSkinToneModifier && c <= kLastSkinToneModifier) || c == kCombiningEnclosingKeycap;
}

TextLayoutCheck CheckTextLayout(QStringView text)
{
    // The clusters as Qt's layout finds them (Unicode's extended grapheme clusters).
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype clusterEnd = clusters.toNextBoundary();
    qsizetype inCluster = 0;
    qsizetype marksInARow = 0;
    qsizetype emoji = 0;
    qsizetype inParagraph = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        char32_t c = text.at(i++).unicode();
        if (QChar::isHighSurrogate(c) && i < text.size() && text.at(i).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(i++).unicode());

        // Where a text area starts a new paragraph (a line feed, a carriage return, U+2029).
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            inParagraph = 0;
        else if (++inParagraph > kMaxParagraphLength)
            return {TextLayoutProblem::Paragraph, at};
        marksInARow = IsCombiningMark(c) ? marksInARow + 1 : 0;
        if (marksInARow > kMaxCombiningMarksInARow)
            return {TextLayoutProblem::CombiningMarks, at};
        while (clusterEnd != -1 && at >= clusterEnd) {
            clusterEnd = clusters.toNextBoundary();
            inCluster = 0;
        }
        if (++inCluster > kMaxCodePointsInACluster)
            return {TextLayoutProblem::Cluster, at};
        if (IsEmojiCharacter(c) && ++emoji > kMaxEmoji)
            return {TextLayoutProblem::Emoji, at};
    }
    return {};
}

QString TextLayoutProblemText(TextLayoutProblem problem)
{
    switch (problem) {
    case TextLayoutProblem::None:
        break;
    case TextLayoutProblem::CombiningMarks:
        return QStringLiteral("more than %1 combining marks in a row").arg(kMaxCombiningMarksInARow);
    case TextLayoutProblem::Cluster:
        return QStringLiteral("a character of more than %1 joined code points").arg(kMaxCodePointsInACluster);
    case TextLayoutProblem::Emoji:
        return QStringLiteral("more than %1 emoji").arg(kMaxEmoji);
    case TextLayoutProblem::Paragraph:
        return QStringLiteral("a paragraph of more than %1 characters").arg(kMaxParagraphLength);
    }
    return {};
}
