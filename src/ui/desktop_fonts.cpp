#include "ui/desktop_fonts.h"

#include "core/font_coverage.h"

#include <fontconfig/fontconfig.h>

namespace ui {
namespace {

// The code points that some installed font holds: the union of every font's character set.
FcCharSet *InstalledCoverage()
{
    static FcCharSet *const coverage = [] {
        FcCharSet *all = FcCharSetCreate();
        if (!all || !FcInit())
            return all;
        FcPattern *pattern = FcPatternCreate();
        FcObjectSet *objects = FcObjectSetBuild(FC_CHARSET, nullptr);
        if (FcFontSet *fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcCharSet *held = nullptr;
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &held) == FcResultMatch)
                    FcCharSetMerge(all, held, nullptr);
            }
            FcFontSetDestroy(fonts);
        }
        if (objects)
            FcObjectSetDestroy(objects);
        if (pattern)
            FcPatternDestroy(pattern);
        return all;
    }();
    return coverage;
}

} // namespace

void UseDesktopFontCoverage()
{
    SetFontCoverage([](char32_t c) {
        // Latin, Greek and the like are in every desktop's fonts; asking for them would read the
        // fonts' coverage for nothing.
        if (c < 0x0370)
            return true;
        FcCharSet *coverage = InstalledCoverage();
        return !coverage || FcCharSetHasChar(coverage, c) == FcTrue;
    });
}

} // namespace ui
