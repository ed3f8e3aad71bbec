#include "support/emoji_samples.h"

namespace {

QString U(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

QStringList MemberStateFlags()
{
    static const char kCodes[] =
        "AFALDZADAOAGARAMAUATAZBSBHBDBBBYBEBZBJBTBOBABWBRBNBGBFBICVKHCMCACFTDCLCNCOKMCGCRCIHRCUCYCZKPCDDK"
        "DJDMDOECEGSVGQEREESZETFJFIFRGAGMGEDEGHGRGDGTGNGWGYHTHNHUISINIDIRIQIEILITJMJPJOKZKEKIKWKGLALVLB"
        "LSLRLYLILTLUMGMWMYMVMLMTMHMRMUMXFMMCMNMEMAMZMMNANRNPNLNZNINENGMKNOOMPKPWPAPGPYPEPHPLPTQAKRMDRO"
        "RURWKNLCVCWSSMSTSASNRSSCSLSGSKSISBSOZASSESLKSDSRSECHSYTJTHTLTGTOTTTNTRTMTVUGUAAEGBTZUSUYUZVUVE"
        "VNYEZMZW";
    QStringList flags;
    for (const char *code = kCodes; code[0] && code[1]; code += 2)
        flags.append(U(0x1F1E6 + char32_t(code[0] - 'A')) + U(0x1F1E6 + char32_t(code[1] - 'A')));
    return flags;
}

QString KissWithSkinTones(bool second)
{
    return U(0x1F9D1) + U(second ? 0x1F3FD : 0x1F3FB) + QStringLiteral("\u200D\u2764\uFE0F\u200D") +
           U(0x1F48B) + u'\u200D' + U(0x1F9D1) + U(0x1F3FC);
}

QString TagLetters(qsizetype count)
{
    QString tags;
    for (qsizetype i = 0; i < count; ++i)
        tags += U(0xE0061 + char32_t(i % 26));
    return tags;
}
