/*
 * Builds, once per process, the list of character classes that texts are drawn from, using Qt's
 * Unicode data. Script letters come from fixed block ranges, filtered to letter categories. A
 * single pass over every code point sorts marks, digits, spaces, punctuation, unassigned code
 * points, emoji and symbols into buckets. Fixed lists cover controls, breaks and ignorables, and
 * lambdas generate emoji sequences and consonant-joiner chains. Alphabet caches the result,
 * ClassIndex finds a class by name, and CharClass::Draw returns either one code point or one
 * generated sequence.
 */
#include "layout_cost_alphabet.h"

#include "core/text_layout_check.h"
#include "core/unicode_properties.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace search {

namespace {

// Both bounds are inclusive: every loop over a Range runs while c <= last, so {0x261D, 0x261D}
// yields exactly one code point.
struct Range
{
    char32_t first;
    char32_t last;
};

// Takes the five letter categories (Lu, Ll, Lt, Lm, Lo). Used to filter script blocks, so digits,
// marks, punctuation and unassigned slots inside a block are dropped. For example, 0x005B '[' in
// the Latin range is Punctuation_Open, so it is left out.
bool IsLetter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

// Takes the four symbol categories (Sm, Sc, Sk, So). The main pass asks this last, after marks,
// digits, spaces, punctuation, unassigned code points and emoji have been taken.
bool IsSymbol(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

// Takes all seven punctuation categories. The main pass keeps only BMP hits, so astral punctuation
// that is not pictographic ends up in no bucket.
bool IsPunctuation(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

bool IsNonCharacter(char32_t c)
{
    // Matches U+FDD0..U+FDEF and the last two code points of every plane. The mask drops the low
    // bit, so 0x1FFFE and 0x1FFFF both give 0xFFFE. The main pass only asks this of code points
    // whose category is Other_NotAssigned.
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Walks the ranges in the order given and keeps each code point that `keep` accepts. The result is
// ascending within each range, and overlapping ranges would give duplicates.
std::vector<char32_t> Collect(std::initializer_list<Range> ranges, const std::function<bool(char32_t)> &keep)
{
    std::vector<char32_t> points;
    for (const Range &range : ranges) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            if (keep(c))
                points.push_back(c);
        }
    }
    return points;
}

std::vector<char32_t> All(std::initializer_list<Range> ranges)
{
    // The unfiltered form, for classes defined by a fixed list rather than by a property. Each
    // listed code point is kept whatever its category.
    return Collect(ranges, [](char32_t) { return true; });
}

// Letters of the scripts, by their blocks, the most written first; Han is split by what fonts
// cover (most have none of Extension B and beyond), Hangul by how its clusters form.
struct ScriptBlocks
{
    const char *name;
    std::initializer_list<Range> blocks;
};

// Each entry becomes one class, in this order, named by its string. The blocks pass through
// IsLetter, so a block with no letters in Qt's data yields an empty class, which is removed at the
// end.
const ScriptBlocks kScripts[] = {
    {"latin", {{0x0041, 0x024F}, {0x1E00, 0x1EFF}}},
    {"greek", {{0x0370, 0x03FF}, {0x1F00, 0x1FFF}}},
    {"cyrillic", {{0x0400, 0x052F}}},
    {"han", {{0x4E00, 0x9FFF}, {0xF900, 0xFAFF}}},
    {"han_ext_a", {{0x3400, 0x4DBF}}},
    {"han_ext_b", {{0x20000, 0x2A6DF}}},
    {"han_ext_c_to_h", {{0x2A700, 0x2EBEF}, {0x2F800, 0x2FA1F}, {0x30000, 0x323AF}}},
    {"hiragana", {{0x3040, 0x309F}, {0x1B000, 0x1B16F}}},
    {"katakana", {{0x30A0, 0x30FF}, {0x31F0, 0x31FF}, {0xFF66, 0xFF9D}}},
    {"hangul_syllables", {{0xAC00, 0xD7A3}}},
    {"hangul_compatibility_jamo", {{0x3130, 0x318F}, {0xFFA0, 0xFFDC}}},
    {"armenian", {{0x0530, 0x058F}}},
    {"georgian", {{0x10A0, 0x10FF}}},
    {"hebrew", {{0x0590, 0x05FF}}},
    {"arabic", {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}}},
    {"arabic_presentation_forms", {{0xFB50, 0xFDFF}, {0xFE70, 0xFEFE}}},
    {"syriac", {{0x0700, 0x074F}}},
    {"thaana", {{0x0780, 0x07BF}}},
    {"nko", {{0x07C0, 0x07FF}}},
    {"samaritan", {{0x0800, 0x083F}}},
    {"devanagari", {{0x0900, 0x097F}}},
    {"bengali", {{0x0980, 0x09FF}}},
    {"gurmukhi", {{0x0A00, 0x0A7F}}},
    {"gujarati", {{0x0A80, 0x0AFF}}},
    {"oriya", {{0x0B00, 0x0B7F}}},
    {"tamil", {{0x0B80, 0x0BFF}}},
    {"telugu", {{0x0C00, 0x0C7F}}},
    {"kannada", {{0x0C80, 0x0CFF}}},
    {"malayalam", {{0x0D00, 0x0D7F}}},
    {"sinhala", {{0x0D80, 0x0DFF}}},
    {"thai", {{0x0E00, 0x0E7F}}},
    {"lao", {{0x0E80, 0x0EFF}}},
    {"tibetan", {{0x0F00, 0x0FFF}}},
    {"myanmar", {{0x1000, 0x109F}, {0xA9E0, 0xA9FF}, {0xAA60, 0xAA7F}}},
    {"ethiopic", {{0x1200, 0x139F}, {0x2D80, 0x2DDF}}},
    {"cherokee", {{0x13A0, 0x13FF}}},
    {"canadian_syllabics", {{0x1400, 0x167F}}},
    {"ogham", {{0x1680, 0x169F}}},
    {"runic", {{0x16A0, 0x16FF}}},
    {"tagalog", {{0x1700, 0x171F}}},
    {"khmer", {{0x1780, 0x17FF}, {0x19E0, 0x19FF}}},
    {"mongolian", {{0x1800, 0x18AF}}},
    {"limbu", {{0x1900, 0x194F}}},
    {"tai_le", {{0x1950, 0x197F}}},
    {"new_tai_lue", {{0x1980, 0x19DF}}},
    {"buginese", {{0x1A00, 0x1A1F}}},
    {"tai_tham", {{0x1A20, 0x1AAF}}},
    {"balinese", {{0x1B00, 0x1B7F}}},
    {"sundanese", {{0x1B80, 0x1BBF}}},
    {"batak", {{0x1BC0, 0x1BFF}}},
    {"lepcha", {{0x1C00, 0x1C4F}}},
    {"ol_chiki", {{0x1C50, 0x1C7F}}},
    {"tifinagh", {{0x2D30, 0x2D7F}}},
    {"bopomofo", {{0x3100, 0x312F}, {0x31A0, 0x31BF}}},
    {"yi", {{0xA000, 0xA4CF}}},
    {"vai", {{0xA500, 0xA63F}}},
    {"bamum", {{0xA6A0, 0xA6FF}, {0x16800, 0x16A3F}}},
    {"syloti_nagri", {{0xA800, 0xA82F}}},
    {"phags_pa", {{0xA840, 0xA87F}}},
    {"saurashtra", {{0xA880, 0xA8DF}}},
    {"kayah_li", {{0xA900, 0xA92F}}},
    {"rejang", {{0xA930, 0xA95F}}},
    {"javanese", {{0xA980, 0xA9DF}}},
    {"cham", {{0xAA00, 0xAA5F}}},
    {"tai_viet", {{0xAA80, 0xAADF}}},
    {"meetei_mayek", {{0xAAE0, 0xAAFF}, {0xABC0, 0xABFF}}},
    {"linear_b", {{0x10000, 0x100FF}}},
    {"gothic_and_old_italic", {{0x10300, 0x1034F}}},
    {"deseret_and_osmanya", {{0x10400, 0x104AF}}},
    {"kharoshthi", {{0x10A00, 0x10A5F}}},
    {"hanifi_rohingya", {{0x10D00, 0x10D3F}}},
    {"brahmi", {{0x11000, 0x1107F}}},
    {"chakma", {{0x11100, 0x1114F}}},
    {"sharada", {{0x11180, 0x111DF}}},
    {"grantha", {{0x11300, 0x1137F}}},
    {"newa", {{0x11400, 0x1147F}}},
    {"tirhuta", {{0x11480, 0x114DF}}},
    {"siddham", {{0x11580, 0x115FF}}},
    {"modi", {{0x11600, 0x1165F}}},
    {"takri", {{0x11680, 0x116CF}}},
    {"ahom", {{0x11700, 0x1174F}}},
    {"dives_akuru", {{0x11900, 0x1195F}}},
    {"zanabazar_square", {{0x11A00, 0x11A4F}}},
    {"soyombo", {{0x11A50, 0x11AAF}}},
    {"bhaiksuki", {{0x11C00, 0x11C6F}}},
    {"masaram_gondi", {{0x11D00, 0x11D5F}}},
    {"cuneiform", {{0x12000, 0x1254F}}},
    {"egyptian_hieroglyphs", {{0x13000, 0x1345F}}},
    {"anatolian_hieroglyphs", {{0x14400, 0x1467F}}},
    {"miao", {{0x16F00, 0x16F9F}}},
    {"tangut", {{0x17000, 0x18AFF}, {0x18D00, 0x18D7F}}},
    {"nushu", {{0x1B170, 0x1B2FF}}},
    {"duployan", {{0x1BC00, 0x1BC9F}}},
    {"math_alphanumerics", {{0x1D400, 0x1D7FF}}},
    {"adlam", {{0x1E900, 0x1E95F}}},
    {"mende_kikakui", {{0x1E800, 0x1E8DF}}},
};

// Consonants and the sign that joins the next consonant below or after them (a virama, a coeng,
// an asat...), for scripts whose shapers build a syllable from such chains.
struct ChainScript
{
    const char *name;
    Range consonants;
    char32_t joiner;
};

// Each entry becomes a class named "chain_" plus its name. Myanmar appears twice, once with each
// joiner, so it gives two separate classes over the same consonant range.
const ChainScript kChains[] = {
    {"devanagari", {0x0915, 0x0939}, 0x094D},   {"bengali", {0x0995, 0x09B9}, 0x09CD},
    {"gurmukhi", {0x0A15, 0x0A39}, 0x0A4D},     {"gujarati", {0x0A95, 0x0AB9}, 0x0ACD},
    {"oriya", {0x0B15, 0x0B39}, 0x0B4D},        {"tamil", {0x0B95, 0x0BB9}, 0x0BCD},
    {"telugu", {0x0C15, 0x0C39}, 0x0C4D},       {"kannada", {0x0C95, 0x0CB9}, 0x0CCD},
    {"malayalam", {0x0D15, 0x0D3A}, 0x0D4D},    {"sinhala", {0x0D9A, 0x0DC6}, 0x0DCA},
    {"khmer_coeng", {0x1780, 0x17A2}, 0x17D2},  {"myanmar_virama", {0x1000, 0x1020}, 0x1039},
    {"myanmar_asat", {0x1000, 0x1020}, 0x103A}, {"tai_tham", {0x1A20, 0x1A4C}, 0x1A60},
    {"balinese", {0x1B13, 0x1B33}, 0x1B44},     {"sundanese", {0x1B8A, 0x1BA0}, 0x1BAB},
    {"javanese", {0xA98F, 0xA9B2}, 0xA9C0},     {"brahmi", {0x11013, 0x11037}, 0x11046},
    {"grantha", {0x11315, 0x11339}, 0x1134D},   {"newa", {0x1140E, 0x11434}, 0x11442},
};

// Emoji that take a skin-tone modifier.
constexpr Range kModifierBases[] = {
    {0x261D, 0x261D},   {0x26F9, 0x26F9},   {0x270A, 0x270D},   {0x1F385, 0x1F385}, {0x1F3C2, 0x1F3C4},
    {0x1F3C7, 0x1F3C7}, {0x1F3CA, 0x1F3CC}, {0x1F442, 0x1F443}, {0x1F446, 0x1F450}, {0x1F466, 0x1F478},
    {0x1F47C, 0x1F47C}, {0x1F481, 0x1F483}, {0x1F485, 0x1F487}, {0x1F4AA, 0x1F4AA}, {0x1F574, 0x1F575},
    {0x1F57A, 0x1F57A}, {0x1F590, 0x1F590}, {0x1F595, 0x1F596}, {0x1F645, 0x1F647}, {0x1F64B, 0x1F64F},
    {0x1F6A3, 0x1F6A3}, {0x1F6B4, 0x1F6B6}, {0x1F6C0, 0x1F6C0}, {0x1F6CC, 0x1F6CC}, {0x1F90C, 0x1F90C},
    {0x1F90F, 0x1F90F}, {0x1F918, 0x1F91F}, {0x1F926, 0x1F926}, {0x1F930, 0x1F939}, {0x1F93C, 0x1F93E},
    {0x1F977, 0x1F977}, {0x1F9B5, 0x1F9B6}, {0x1F9B8, 0x1F9B9}, {0x1F9BB, 0x1F9BB}, {0x1F9CD, 0x1F9CF},
    {0x1F9D1, 0x1F9DD},
};

// Uniform over the list. The list must not be empty, because Below takes count - 1.
char32_t Pick(Rng &rng, const std::vector<char32_t> &points)
{
    return points[Below(rng, points.size())];
}

// Sets only the code point list and leaves `sequence` empty. CharClass::Draw therefore falls to
// its list branch, and IsSequence is false as long as the list is non-empty.
CharClass Points(const QString &name, std::vector<char32_t> points)
{
    CharClass result;
    result.name = name;
    result.points = std::move(points);
    return result;
}

// Sets only the generator and leaves `points` empty, which is what IsSequence tests.
CharClass Sequences(const QString &name, std::function<std::u32string(Rng &)> sequence)
{
    CharClass result;
    result.name = name;
    result.sequence = std::move(sequence);
    return result;
}

// The marks, by general category and canonical combining class (Qt's data): the combining
// class decides how marks reorder and stack, the category whether they take room of their own.
QString MarkClassName(char32_t c)
{
    // The checks run in order, and the first match names the bucket. Any ccc 9 mark counts as a
    // virama whatever its category. Enclosing and spacing marks go by category alone, and the rest
    // are split by combining class. For example, ccc 7 goes to the nukta bucket, 202 to
    // "attached", 222 to the 222–228 bucket, and 234 to the last one.
    const int ccc = QChar::combiningClass(c);
    if (ccc == 9)
        return QStringLiteral("virama_ccc9");
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_Enclosing)
        return QStringLiteral("mark_me");
    if (category == QChar::Mark_SpacingCombining)
        return QStringLiteral("mark_mc");
    if (ccc == 0)
        return QStringLiteral("mark_mn_ccc0");
    if (ccc == 1)
        return QStringLiteral("mark_mn_overlay_ccc1");
    if (ccc < 9)
        return QStringLiteral("mark_mn_nukta_kana_ccc7_8");
    if (ccc < 200)
        return QStringLiteral("mark_mn_fixed_ccc10_199");
    if (ccc < 220)
        return QStringLiteral("mark_mn_attached_ccc200_218");
    if (ccc == 220)
        return QStringLiteral("mark_mn_below_ccc220");
    if (ccc < 230)
        return QStringLiteral("mark_mn_ccc222_228");
    if (ccc == 230)
        return QStringLiteral("mark_mn_above_ccc230");
    return QStringLiteral("mark_mn_ccc232_240");
}

std::vector<CharClass> BuildAlphabet()
{
    // Classes are appended in a fixed order: script letters, Hangul jamo, marks, the property
    // buckets, fixed lists, emoji, then sequences. An index from ClassIndex is therefore stable
    // for a given Qt Unicode version.
    std::vector<CharClass> classes;
    for (const ScriptBlocks &script : kScripts)
        classes.push_back(Points(QLatin1String(script.name), Collect(script.blocks, IsLetter)));
    classes.push_back(Points(QStringLiteral("hangul_jamo_leading"),
                             Collect({{0x1100, 0x115F}, {0xA960, 0xA97C}}, IsLetter)));
    classes.push_back(
        Points(QStringLiteral("hangul_jamo_vowel"), Collect({{0x1160, 0x11A7}, {0xD7B0, 0xD7C6}}, IsLetter)));
    classes.push_back(Points(QStringLiteral("hangul_jamo_trailing"),
                             Collect({{0x11A8, 0x11FF}, {0xD7CB, 0xD7FB}}, IsLetter)));

    // One pass over every code point for the classes that a property decides.
    std::map<QString, std::vector<char32_t>> marks;
    std::vector<char32_t> astralMarks, digits, spaces, punctuation, symbolsBmp, symbolsAstral, emoji,
        emojiBmp, unassignedBmp, unassignedAstral, unassignedHighPlanes, noncharacters;
    // About 1.1 million category lookups. The cost is paid once, because Alphabet caches the
    // result.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QChar::Category category = QChar::category(c);
        // Surrogate code points go into no bucket, so no class built from this pass can hold half
        // of a pair.
        if (category == QChar::Other_Surrogate)
            continue;
        // The branches are exclusive, and their order decides where a code point lands. A
        // combining mark never reaches the digit, punctuation or symbol tests, and pictographic
        // code points are taken before IsSymbol is asked.
        if (IsCombiningMark(c)) {
            marks[MarkClassName(c)].push_back(c);
            // Astral marks go both into their combining-class bucket and into mark_astral.
            if (c > 0xFFFF)
                astralMarks.push_back(c);
        } else if (category == QChar::Number_DecimalDigit) {
            digits.push_back(c);
        } else if (category == QChar::Separator_Space) {
            spaces.push_back(c);
        } else if (IsPunctuation(c) && c <= 0xFFFF) {
            punctuation.push_back(c);
        } else if (category == QChar::Other_NotAssigned) {
            // Unassigned code points are split by plane. Planes 1–3 and 14 (below 0x40000 or from
            // 0xE0000) go one way, and planes 4–13 the other. For example, 0x50000 lands in the
            // planes 4–13 bucket. Noncharacters are taken out first.
            if (IsNonCharacter(c))
                noncharacters.push_back(c);
            else if (c <= 0xFFFF)
                unassignedBmp.push_back(c);
            else if (c < 0x40000 || c >= 0xE0000)
                unassignedAstral.push_back(c);
            else
                unassignedHighPlanes.push_back(c);
        } else if (IsExtendedPictographic(c)) {
            (c <= 0xFFFF ? emojiBmp : emoji).push_back(c);
        } else if (IsSymbol(c)) {
            (c <= 0xFFFF ? symbolsBmp : symbolsAstral).push_back(c);
        }
    }
    // std::map iterates keys in sorted order, so the mark classes are appended alphabetically by
    // name, not in the order they were first met.
    for (auto &[name, points] : marks)
        classes.push_back(Points(name, std::move(points)));
    classes.push_back(Points(QStringLiteral("mark_astral"), std::move(astralMarks)));
    // Printable ASCII only, from space to tilde.
    classes.push_back(Points(QStringLiteral("ascii"), All({{0x20, 0x7E}})));
    classes.push_back(Points(QStringLiteral("digits"), std::move(digits)));
    classes.push_back(Points(QStringLiteral("spaces"), std::move(spaces)));
    classes.push_back(Points(QStringLiteral("punctuation"), std::move(punctuation)));
    classes.push_back(Points(QStringLiteral("symbols_bmp"), std::move(symbolsBmp)));
    classes.push_back(Points(QStringLiteral("symbols_astral"), std::move(symbolsAstral)));
    // C0 and C1 controls, excluding NUL, 0x09–0x0D and 0x85. LF, CR, VT, FF and NEL are placed in
    // the break classes below.
    classes.push_back(
        Points(QStringLiteral("controls"), All({{0x01, 0x08}, {0x0E, 0x1F}, {0x7F, 0x84}, {0x86, 0x9F}})));
    // LF, CR and the paragraph separator each form their own class, apart from the line separator
    // and the other breaks.
    classes.push_back(Points(QStringLiteral("paragraph_breaks"), {0x000A, 0x000D, 0x2029}));
    classes.push_back(Points(QStringLiteral("line_separator"), {0x2028}));
    classes.push_back(Points(QStringLiteral("other_breaks"), {0x000B, 0x000C, 0x0085}));
    classes.push_back(Points(QStringLiteral("zwj"), {0x200D}));
    classes.push_back(Points(QStringLiteral("zwnj"), {0x200C}));
    classes.push_back(Points(QStringLiteral("bidi_controls"),
                             All({{0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069}})));
    // A fixed list, not filtered by category. Its code points can also sit in other classes; for
    // example, 0x1BCA0..0x1BCA3 is also in format_controls_other.
    classes.push_back(Points(QStringLiteral("default_ignorables"), All({{0x00AD, 0x00AD},
                                                                        {0x034F, 0x034F},
                                                                        {0x115F, 0x1160},
                                                                        {0x17B4, 0x17B5},
                                                                        {0x180B, 0x180F},
                                                                        {0x200B, 0x200B},
                                                                        {0x2060, 0x2065},
                                                                        {0x206A, 0x206F},
                                                                        {0x3164, 0x3164},
                                                                        {0xFEFF, 0xFEFF},
                                                                        {0xFFA0, 0xFFA0},
                                                                        {0xFFF0, 0xFFF8},
                                                                        {0x1BCA0, 0x1BCA3},
                                                                        {0x1D173, 0x1D17A},
                                                                        {0xE0000, 0xE0000},
                                                                        {0xE0002, 0xE001F},
                                                                        {0xE0080, 0xE00FF},
                                                                        {0xE01F0, 0xE0FFF}})));
    classes.push_back(Points(QStringLiteral("prepended_concatenation_marks"),
                             {0x0600, 0x0601, 0x0602, 0x0603, 0x0604, 0x0605, 0x06DD, 0x070F, 0x0890, 0x0891,
                              0x08E2, 0x110BD, 0x110CD}));
    classes.push_back(Points(QStringLiteral("format_controls_other"),
                             All({{0xFFF9, 0xFFFB}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}})));
    classes.push_back(Points(QStringLiteral("variation_selectors"), All({{0xFE00, 0xFE0F}})));
    classes.push_back(Points(QStringLiteral("variation_selectors_supplement"), All({{0xE0100, 0xE01EF}})));
    classes.push_back(
        Points(QStringLiteral("tag_characters"), All({{0xE0001, 0xE0001}, {0xE0020, 0xE007F}})));
    classes.push_back(Points(QStringLiteral("regional_indicators"), All({{0x1F1E6, 0x1F1FF}})));
    classes.push_back(Points(QStringLiteral("skin_tone_modifiers"), All({{0x1F3FB, 0x1F3FF}})));
    classes.push_back(Points(QStringLiteral("private_use_bmp"), All({{0xE000, 0xF8FF}})));
    classes.push_back(
        Points(QStringLiteral("private_use_astral"), All({{0xF0000, 0xFFFFD}, {0x100000, 0x10FFFD}})));
    classes.push_back(Points(QStringLiteral("unassigned_bmp"), std::move(unassignedBmp)));
    classes.push_back(Points(QStringLiteral("unassigned_planes_1_3_14"), std::move(unassignedAstral)));
    classes.push_back(Points(QStringLiteral("unassigned_planes_4_13"), std::move(unassignedHighPlanes)));
    classes.push_back(Points(QStringLiteral("noncharacters"), std::move(noncharacters)));
    // These are copied rather than moved, because emojiBmp and emoji are still read below to build
    // anyEmoji.
    classes.push_back(Points(QStringLiteral("emoji_bmp"), emojiBmp));
    classes.push_back(Points(QStringLiteral("emoji_astral"), emoji));

    // Emoji sequences.
    std::vector<char32_t> anyEmoji = emoji;
    // Astral pictographs first, then BMP ones. Pick is uniform over the whole list, so each code
    // point is equally likely.
    anyEmoji.insert(anyEmoji.end(), emojiBmp.begin(), emojiBmp.end());
    std::vector<char32_t> bases;
    // Each base is expanded from its inclusive range into a flat list, so Pick is uniform over the
    // bases.
    for (const Range &range : kModifierBases) {
        for (char32_t c = range.first; c <= range.last; ++c)
            bases.push_back(c);
    }
    // A pictograph followed by U+FE0F. The next class pairs it with U+FE0E instead.
    classes.push_back(Sequences(QStringLiteral("emoji_with_fe0f"), [anyEmoji](Rng &rng) {
        return std::u32string{Pick(rng, anyEmoji), 0xFE0F};
    }));
    classes.push_back(Sequences(QStringLiteral("emoji_with_fe0e"), [anyEmoji](Rng &rng) {
        return std::u32string{Pick(rng, anyEmoji), 0xFE0E};
    }));
    classes.push_back(Sequences(QStringLiteral("keycaps"), [](Rng &rng) {
        // The literal holds 12 keys plus a terminator, and Below(rng, 12) gives indices 0–11, so
        // the terminator is never picked. One draw in four omits U+FE0F before the keycap mark
        // U+20E3.
        const char32_t key = U"0123456789#*"[Below(rng, 12)];
        return Below(rng, 4) == 0 ? std::u32string{key, 0x20E3} : std::u32string{key, 0xFE0F, 0x20E3};
    }));
    classes.push_back(Sequences(QStringLiteral("flags"), [](Rng &rng) {
        // The two regional indicators, A–Z each, are drawn independently, so a pair may name no
        // real country. For example, two draws of 0 give U+1F1E6 twice.
        return std::u32string{char32_t(0x1F1E6 + Below(rng, 26)), char32_t(0x1F1E6 + Below(rng, 26))};
    }));
    classes.push_back(Sequences(QStringLiteral("emoji_with_skin_tone"), [bases](Rng &rng) {
        // A modifier base followed by one of the five skin tones, U+1F3FB..U+1F3FF.
        return std::u32string{Pick(rng, bases), char32_t(0x1F3FB + Below(rng, 5))};
    }));
    classes.push_back(Sequences(QStringLiteral("emoji_zwj_sequences"), [bases, anyEmoji](Rng &rng) {
        std::u32string sequence;
        // Between 2 and 4 parts, joined by U+200D. Each part is a modifier base or any pictograph
        // with even odds. It is then followed by U+FE0F with chance 1/3, by a skin tone with
        // chance 2/3 × 1/3 = 2/9, or by nothing with chance 4/9.
        const size_t parts = 2 + Below(rng, 3);
        for (size_t i = 0; i < parts; ++i) {
            if (i > 0)
                sequence += char32_t(0x200D);
            sequence += Below(rng, 2) == 0 ? Pick(rng, bases) : Pick(rng, anyEmoji);
            if (Below(rng, 3) == 0)
                sequence += char32_t(0xFE0F);
            else if (Below(rng, 3) == 0)
                sequence += char32_t(0x1F3FB + Below(rng, 5));
        }
        return sequence;
    }));
    classes.push_back(Sequences(QStringLiteral("emoji_tag_sequences"), [](Rng &rng) {
        // U+1F3F4, then 2–6 tag letters from U+E0061 through U+E007A, then the cancel tag U+E007F.
        std::u32string sequence{0x1F3F4};
        const size_t tags = 2 + Below(rng, 5);
        for (size_t i = 0; i < tags; ++i)
            sequence += char32_t(0xE0061 + Below(rng, 26));
        sequence += char32_t(0xE007F);
        return sequence;
    }));
    for (const ChainScript &chain : kChains) {
        // The consonant range passes through IsLetter, so unassigned slots inside it are never
        // drawn.
        const std::vector<char32_t> consonants = Collect({chain.consonants}, IsLetter);
        const char32_t joiner = chain.joiner;
        // Consonant and joiner pairs: repeated, they make one unbroken chain.
        classes.push_back(
            Sequences(QStringLiteral("chain_") + QLatin1String(chain.name), [consonants, joiner](Rng &rng) {
                std::u32string sequence;
                // Between 1 and 4 pairs. Every consonant is followed by the joiner, so the
                // sequence always ends on a joiner that would join whatever comes next.
                const size_t pairs = 1 + Below(rng, 4);
                for (size_t i = 0; i < pairs; ++i)
                    sequence += std::u32string{Pick(rng, consonants), joiner};
                return sequence;
            }));
    }
    // A class that Qt's data leaves empty (an older Unicode) would have nothing to draw.
    std::erase_if(classes, [](const CharClass &c) { return !c.sequence && c.points.empty(); });
    return classes;
}

} // namespace

std::u32string CharClass::Draw(Rng &rng) const
{
    // A generator takes priority. Classes built with Sequences have no points, so the list branch
    // is never reached for them.
    if (sequence)
        return sequence(rng);
    return std::u32string(1, points[Below(rng, points.size())]);
}

const std::vector<CharClass> &Alphabet()
{
    // Built on the first call. C++ initializes the local static once, even with concurrent
    // callers. Every later call returns the same vector, so references and indices stay valid for
    // the life of the process.
    static const std::vector<CharClass> classes = BuildAlphabet();
    return classes;
}

int ClassIndex(const QString &name)
{
    const std::vector<CharClass> &classes = Alphabet();
    // A linear search by exact name that returns the first match. Names differ only in
    // case-sensitive ways, and chain classes carry the "chain_" prefix.
    for (size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].name == name)
            return int(i);
    }
    return -1;
}

} // namespace search
