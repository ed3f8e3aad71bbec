#pragma once

#include "core/text_layout_check.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The metadata that a complete answer copies into the inputs, in this order: the title, genre,
// atmosphere, mood, tempo and verses (single-line fields), then the style and the track
// description (areas).
inline constexpr std::size_t kCopiedMetadataCount = 8;
inline constexpr std::array<TextLayoutLines, kCopiedMetadataCount> kCopiedMetadataLines = {
    TextLayoutLines::OneLine,    TextLayoutLines::OneLine,    TextLayoutLines::OneLine,
    TextLayoutLines::OneLine,    TextLayoutLines::OneLine,    TextLayoutLines::OneLine,
    TextLayoutLines::Paragraphs, TextLayoutLines::Paragraphs,
};

// The values of that metadata in an answer, read in one pass over its metadata block; none where
// the answer has no value to copy (no metadata block, or a bracket line left open).
std::array<std::optional<QString>, kCopiedMetadataCount> CopiedMetadataValues(QStringView answer);

// Whether the window can show an answer in time: the answer as the results area lays it out, and
// the metadata values that are copied from it into the inputs, all laid out by the same action
// and checked together (CheckTextLayouts).
TextLayoutCheck CheckAnswerLayout(QStringView answer);
