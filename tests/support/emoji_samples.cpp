/*
 * Builds the shared emoji test strings from code points. U turns one code point into a QString,
 * and every other function composes its result from U. FamilyWithSkinTones calls TagLetters once
 * per member, so the `tags` count is repeated after each of the four.
 */
#include "support/emoji_samples.h"

namespace {

QString U(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

QStringList MemberStateFlags()
{
    // Each flag takes two letters, and each letter maps to a regional indicator by its distance
    // from 'A' (A gives U+1F1E6, B gives U+1F1E7).
    static const char kCodes[] =
        "AFALDZADAOAGARAMAUATAZBSBHBDBBBYBEBZBJBTBOBABWBRBNBGBFBICVKHCMCACFTDCLCNCOKMCGCRCIHRCUCYCZKPCDDK"
        "DJDMDOECEGSVGQEREESZETFJFIFRGAGMGEDEGHGRGDGTGNGWGYHTHNHUISINIDIRIQIEILITJMJPJOKZKEKIKWKGLALVLB"
        "LSLRLYLILTLUMGMWMYMVMLMTMHMRMUMXFMMCMNMEMAMZMMNANRNPNLNZNINENGMKNOOMPKPWPAPGPYPEPHPLPTQAKRMDRO"
        "RURWKNLCVCWSSMSTSASNRSSCSLSGSKSISBSOZASSESLKSDSRSECHSYTJTHTLTGTOTTTNTRTMTVUGUAAEGBTZUSUYUZVUVE"
        "VNYEZMZW";
    QStringList flags;
    // The loop stops at the terminating zero, and an odd trailing letter would be dropped.
    for (const char *code = kCodes; code[0] && code[1]; code += 2)
        flags.append(U(0x1F1E6 + char32_t(code[0] - 'A')) + U(0x1F1E6 + char32_t(code[1] - 'A')));
    return flags;
}

QString KissWithSkinTones(bool second)
{
    return U(0x1F9D1) + U(second ? 0x1F3FD : 0x1F3FB) + QStringLiteral("\u200D\u2764\uFE0F\u200D") +
           U(0x1F48B) + u'\u200D' + U(0x1F9D1) + U(0x1F3FC);
}

QString FamilyWithSkinTones(bool second, qsizetype tags)
{
    const char32_t members[][2] = {{0x1F468, 0x1F3FB},
                                   {0x1F469, 0x1F3FC},
                                   {0x1F467, 0x1F3FD},
                                   {0x1F466, second ? char32_t(0x1F3FF) : char32_t(0x1F3FE)}};
    QString family;
    for (const auto &member : members) {
        // Zero-width joiners go only between members, never before the first.
        if (!family.isEmpty())
            family += u'\u200D';
        family += U(member[0]) + U(member[1]) + TagLetters(tags);
    }
    return family;
}

QString TagLetters(qsizetype count)
{
    QString tags;
    for (qsizetype i = 0; i < count; ++i)
        tags += U(0xE0061 + char32_t(i % 26));
    return tags;
}
