#pragma once

#include "core/text_layout_check.h"

#include <QStringView>

// Whether the window can show an answer in time: the answer as the results area lays it out, and
// the metadata values that are copied from it into the inputs (the title, genre, atmosphere, mood,
// tempo and verses into single-line fields, the style and track description into areas), all laid
// out by the same action.
TextLayoutCheck CheckAnswerLayout(QStringView answer);
