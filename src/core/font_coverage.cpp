#include "core/font_coverage.h"

#include <QChar>

namespace {

FontCoverage &Coverage()
{
    static FontCoverage coverage;
    return coverage;
}

} // namespace

void SetFontCoverage(FontCoverage coverage)
{
    Coverage() = std::move(coverage);
}

bool AnyFontHolds(char32_t c)
{
    // Latin, Greek and the like are in every desktop's fonts, and Qt looks for no font for the
    // control characters, all of which lie there: asking would read the fonts' coverage for nothing.
    if (c < 0x0370)
        return true;
    if (const FontCoverage &coverage = Coverage())
        return coverage(c);
    const QChar::Category category = QChar::category(c);
    return category != QChar::Other_NotAssigned && category != QChar::Other_PrivateUse;
}
