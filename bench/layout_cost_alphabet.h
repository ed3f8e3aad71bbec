#pragma once

// The alphabet the layout-cost search draws its texts from: classes of characters that Qt and
// HarfBuzz treat differently (letters of each script, marks by category and combining class,
// default-ignorables, joiners, emoji and their sequences, private-use and unassigned code
// points...). A class is either a list of code points, taken from Qt's own Unicode data where
// a property decides membership, or a generator of short sequences (a flag, a keycap, a chain of
// consonants joined by viramas).

#include <QChar>
#include <QString>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace search {

using Rng = std::mt19937_64;

struct CharClass
{
    QString name;
    // The class's code points in order (empty for a class of sequences).
    std::vector<char32_t> points;
    // Draws one sequence (a class of sequences only).
    std::function<std::u32string(Rng &)> sequence;

    bool IsSequence() const { return points.empty(); }
    // One item: a code point of the class, or a sequence.
    std::u32string Draw(Rng &rng) const;
};

// Every class, built once from Qt's Unicode data.
const std::vector<CharClass> &Alphabet();
// The index of the class of that name, or -1.
int ClassIndex(const QString &name);

// A uniformly drawn index below `count` (which is not 0).
inline size_t Below(Rng &rng, size_t count)
{
    return std::uniform_int_distribution<size_t>(0, count - 1)(rng);
}

inline void AppendCodePoint(QString &text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text.append(QChar(QChar::highSurrogate(c)));
        text.append(QChar(QChar::lowSurrogate(c)));
    } else {
        text.append(QChar(char16_t(c)));
    }
}

} // namespace search
