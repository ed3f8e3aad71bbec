// Real text of every script passes the layout check: the translations that Debian's iso-codes
// package installs (names of languages, countries, currencies and scripts, in some hundred
// languages and thirty scripts), each name as a single-line field holds it, and each language's
// names run together into texts of a song's length, as an area holds them.
#include "core/text_layout_check.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>
#include <QtTest>

namespace {

const QString kLocales = QStringLiteral("/usr/share/locale");

// The translated messages of a GNU gettext catalogue (.mo), plural forms apart.
QStringList Translations(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    if (data.size() < 28)
        return {};
    const auto word = [&data](qsizetype at) -> quint32 {
        return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
    };
    if (word(0) != 0x950412de)
        return {};
    const quint32 count = word(8);
    const quint32 table = word(16);
    QStringList messages;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 length = word(table + 8 * i);
        const quint32 offset = word(table + 8 * i + 4);
        if (qsizetype(offset) + length > data.size())
            return {};
        const QByteArray message = data.mid(offset, length);
        for (const QByteArray &form : message.split('\0')) {
            if (!form.isEmpty() && !form.startsWith("Project-Id-Version"))
                messages.append(QString::fromUtf8(form));
        }
    }
    return messages;
}

// The characters of a song with its title and notes: the longest text that a whole lyric sheet
// in one language comes to.
constexpr qsizetype kSongLength = 3000;

} // namespace

class tst_RealTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyScriptFits();
};

void tst_RealTexts::everyScriptFits()
{
    const QStringList languages = QDir(kLocales).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QSet<int> scripts;
    qsizetype names = 0;
    for (const QString &language : languages) {
        const QStringList catalogues = QDir(kLocales + u'/' + language + QStringLiteral("/LC_MESSAGES"))
                                           .entryList({QStringLiteral("iso_*.mo")}, QDir::Files);
        QString song;
        for (const QString &catalogue : catalogues) {
            const QString path = kLocales + u'/' + language + QStringLiteral("/LC_MESSAGES/") + catalogue;
            const QStringList messages = Translations(path);
            for (const QString &message : messages) {
                const TextLayoutCheck field = CheckTextLayout(message, TextLayoutLines::OneLine);
                QVERIFY2(field.fits(),
                         qPrintable(path + u' ' + message + u' ' + TextLayoutProblemText(field.problem)));
                for (const char32_t c : message.toUcs4())
                    scripts.insert(QChar::script(c));
                ++names;
                if (song.size() + message.size() + 1 > kSongLength) {
                    const TextLayoutCheck area = CheckTextLayout(song);
                    QVERIFY2(area.fits(), qPrintable(path + u' ' + TextLayoutProblemText(area.problem)));
                    song.clear();
                }
                song += message + u'\n';
            }
        }
        const TextLayoutCheck last = CheckTextLayout(song);
        QVERIFY2(last.fits(), qPrintable(language + u' ' + TextLayoutProblemText(last.problem)));
    }
    if (names == 0)
        QSKIP("No translations installed (Debian's iso-codes)");
    // The catalogues cover the world's scripts, not Latin alone.
    QVERIFY2(scripts.size() > 25, qPrintable(QString::number(scripts.size())));
}

QTEST_APPLESS_MAIN(tst_RealTexts)
#include "tst_real_texts.moc"
