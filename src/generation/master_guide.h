#pragma once

#include <QString>

// The long tag guide for AI lyric metatags (83 lines, ASCII). Built on the first call, then served
// from a cache for the rest of the program's life; a build that throws leaves the cache empty.
QString LoadSunoGuideText();
