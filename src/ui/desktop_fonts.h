#pragma once

// Tells the layout check which code points the installed fonts hold (AnyFontHolds), as fontconfig,
// where Qt finds its fonts, lists them. The fonts' coverage is read once, when the check first asks
// about a character beyond the first few blocks: a few milliseconds, not at start-up.
namespace ui {

void UseDesktopFontCoverage();

} // namespace ui
