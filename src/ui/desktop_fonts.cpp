#include "ui/desktop_fonts.h"

#include "core/font_coverage.h"

#include <fontconfig/fontconfig.h>

namespace ui {
namespace {

// The code points that some installed font holds: the union of every font's character set; none
// when fontconfig lists no font, since an empty union would count every character as held by none.
FcCharSet *InstalledCoverage()
{
    static FcCharSet *const coverage = []() -> FcCharSet * {
        if (!FcInit())
            return nullptr;
        FcCharSet *all = nullptr;
        FcPattern *pattern = FcPatternCreate();
        FcObjectSet *objects = FcObjectSetBuild(FC_CHARSET, nullptr);
        if (FcFontSet *fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcCharSet *held = nullptr;
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &held) != FcResultMatch)
                    continue;
                if (!all)
                    all = FcCharSetCreate();
                if (all)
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
        FcCharSet *coverage = InstalledCoverage();
        return !coverage || FcCharSetHasChar(coverage, c) == FcTrue;
    });
}

} // namespace ui
