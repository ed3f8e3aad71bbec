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
    if (const FontCoverage &coverage = Coverage())
        return coverage(c);
    const QChar::Category category = QChar::category(c);
    return category != QChar::Other_NotAssigned && category != QChar::Other_PrivateUse;
}
