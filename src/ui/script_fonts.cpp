#include "ui/script_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QMap>
#include <QtEndian>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace ui {
namespace {

// ---- Reading font data ----

constexpr quint32 Tag(const char (&text)[5])
{
    return quint32(uchar(text[0])) << 24 | quint32(uchar(text[1])) << 16 | quint32(uchar(text[2])) << 8 |
           quint32(uchar(text[3]));
}

quint32 Tag(const QByteArray &text)
{
    return text.size() == 4 ? qFromBigEndian<quint32>(text.constData()) : 0;
}

QByteArray TagText(quint32 tag)
{
    QByteArray text(4, '\0');
    qToBigEndian(tag, text.data());
    return text;
}

// Big-endian reads that refuse anything outside the data.
class Reader
{
public:
    Reader(const char *data, qsizetype size) : mData(data), mSize(size) {}

    bool Has(qint64 at, qint64 length) const
    {
        return at >= 0 && length >= 0 && at <= mSize && length <= mSize - at;
    }
    quint16 U16(qint64 at) const { return qFromBigEndian<quint16>(mData + at); }
    quint32 U32(qint64 at) const { return qFromBigEndian<quint32>(mData + at); }
    const char *At(qint64 at) const { return mData + at; }
    qsizetype Size() const { return mSize; }

private:
    const char *mData;
    qsizetype mSize;
};

struct TableRecord
{
    quint32 tag = 0;
    quint32 offset = 0;
    quint32 length = 0;
};

struct Face
{
    quint32 version = 0;
    QList<TableRecord> tables;

    const TableRecord *Find(quint32 tag) const
    {
        for (const TableRecord &table : tables) {
            if (table.tag == tag)
                return &table;
        }
        return nullptr;
    }
};

// The table directory of one face of a font or a font collection of `size` bytes, read piece by
// piece through `read(at, length)` (which gives the bytes, or fewer past the end), so that a look
// at a font file reads a few hundred bytes of it; nothing when it is not a font or a table lies
// outside the data.
template <class Read> std::optional<Face> ReadFace(const Read &read, qint64 size, int face)
{
    const auto u16 = [](const QByteArray &bytes, qsizetype at) {
        return qFromBigEndian<quint16>(bytes.constData() + at);
    };
    const auto u32 = [](const QByteArray &bytes, qsizetype at) {
        return qFromBigEndian<quint32>(bytes.constData() + at);
    };
    const QByteArray header = read(0, 12);
    if (header.size() != 12)
        return std::nullopt;
    qint64 start = 0;
    if (u32(header, 0) == Tag("ttcf")) {
        if (face < 0 || qint64(face) >= qint64(u32(header, 8)))
            return std::nullopt;
        const QByteArray offset = read(12 + 4 * qint64(face), 4);
        if (offset.size() != 4)
            return std::nullopt;
        start = u32(offset, 0);
    } else if (face != 0) {
        return std::nullopt;
    }
    const QByteArray offsets = read(start, 12);
    if (offsets.size() != 12)
        return std::nullopt;
    Face result;
    result.version = u32(offsets, 0);
    if (result.version != 0x00010000 && result.version != Tag("OTTO") && result.version != Tag("true"))
        return std::nullopt;
    const int count = u16(offsets, 4);
    const QByteArray directory = read(start + 12, qint64(count) * 16);
    if (directory.size() != qsizetype(count) * 16)
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = qsizetype(i) * 16;
        TableRecord table{u32(directory, record), u32(directory, record + 8), u32(directory, record + 12)};
        if (qint64(table.offset) > size || qint64(table.length) > size - qint64(table.offset))
            return std::nullopt;
        result.tables.append(table);
    }
    return result;
}

// Reads pieces of font data that is all in memory.
auto ReadFrom(const QByteArray &font)
{
    return [&font](qint64 at, qint64 length) {
        return at >= 0 && length >= 0 && at <= font.size() && length <= font.size() - at
                   ? font.mid(at, length)
                   : QByteArray();
    };
}

// ---- A GSUB's script list ----

struct LangSys
{
    quint16 requiredFeature = 0xFFFF;
    QList<quint16> features;
};

struct Script
{
    std::optional<LangSys> defaultLangSys;
    QList<std::pair<quint32, LangSys>> langSys;
};

struct ScriptRecord
{
    quint32 tag = 0;
    Script script;
};

std::optional<LangSys> ReadLangSys(const Reader &table, qint64 at)
{
    if (!table.Has(at, 6))
        return std::nullopt;
    LangSys langSys;
    langSys.requiredFeature = table.U16(at + 2);
    const int count = table.U16(at + 4);
    if (!table.Has(at + 6, qint64(count) * 2))
        return std::nullopt;
    for (int i = 0; i < count; ++i)
        langSys.features.append(table.U16(at + 6 + qint64(i) * 2));
    return langSys;
}

std::optional<Script> ReadScript(const Reader &table, qint64 at)
{
    if (!table.Has(at, 4))
        return std::nullopt;
    Script script;
    if (const quint16 offset = table.U16(at); offset != 0) {
        script.defaultLangSys = ReadLangSys(table, at + offset);
        if (!script.defaultLangSys)
            return std::nullopt;
    }
    const int count = table.U16(at + 2);
    if (!table.Has(at + 4, qint64(count) * 6))
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const qint64 record = at + 4 + qint64(i) * 6;
        const std::optional<LangSys> langSys = ReadLangSys(table, at + table.U16(record + 4));
        if (!langSys)
            return std::nullopt;
        script.langSys.append({table.U32(record), *langSys});
    }
    return script;
}

// The script list of a GSUB (or GPOS) table.
std::optional<QList<ScriptRecord>> ReadScriptList(const Reader &table)
{
    if (!table.Has(0, 10))
        return std::nullopt;
    const qint64 list = table.U16(4);
    if (!table.Has(list, 2))
        return std::nullopt;
    const int count = table.U16(list);
    if (!table.Has(list + 2, qint64(count) * 6))
        return std::nullopt;
    QList<ScriptRecord> records;
    for (int i = 0; i < count; ++i) {
        const qint64 record = list + 2 + qint64(i) * 6;
        std::optional<Script> script = ReadScript(table, list + table.U16(record + 4));
        if (!script)
            return std::nullopt;
        records.append({table.U32(record), std::move(*script)});
    }
    return records;
}

// ---- Writing ----

void Put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void Set16(QByteArray &out, qsizetype at, quint16 value)
{
    qToBigEndian(value, out.data() + at);
}

void Set32(QByteArray &out, qsizetype at, quint32 value)
{
    qToBigEndian(value, out.data() + at);
}

void PutLangSys(QByteArray &out, const LangSys &langSys)
{
    Put16(out, 0); // lookupOrderOffset, reserved
    Put16(out, langSys.requiredFeature);
    Put16(out, quint16(langSys.features.size()));
    for (const quint16 feature : langSys.features)
        Put16(out, feature);
}

// A script table, its language systems after it; nothing when an offset would not fit 16 bits.
std::optional<QByteArray> PutScript(const Script &script)
{
    QByteArray out;
    Put16(out, 0);
    Put16(out, quint16(script.langSys.size()));
    for (const auto &[tag, langSys] : script.langSys) {
        Put32(out, tag);
        Put16(out, 0);
    }
    auto place = [&out](qsizetype offsetAt, const LangSys &langSys) {
        if (out.size() > 0xFFFF)
            return false;
        Set16(out, offsetAt, quint16(out.size()));
        PutLangSys(out, langSys);
        return true;
    };
    if (script.defaultLangSys && !place(0, *script.defaultLangSys))
        return std::nullopt;
    for (qsizetype i = 0; i < script.langSys.size(); ++i) {
        if (!place(4 + i * 6 + 4, script.langSys[i].second))
            return std::nullopt;
    }
    return out;
}

// A script list holding `records` and the added `tags`, each added script sharing the table of
// the script a shaper falls back to, or an empty one.
std::optional<QByteArray> PutScriptList(QList<ScriptRecord> records, const QList<quint32> &tags)
{
    std::optional<Script> fallback;
    for (const quint32 tag : {Tag("DFLT"), Tag("dflt"), Tag("latn")}) {
        auto found = std::find_if(records.begin(), records.end(),
                                  [tag](const ScriptRecord &record) { return record.tag == tag; });
        if (found != records.end()) {
            fallback = found->script;
            break;
        }
    }
    if (!fallback) {
        fallback = Script{};
        fallback->defaultLangSys = LangSys{};
    }
    for (const quint32 tag : tags) {
        const bool listed = std::any_of(records.begin(), records.end(),
                                        [tag](const ScriptRecord &record) { return record.tag == tag; });
        if (!listed)
            records.append({tag, *fallback});
    }
    std::sort(records.begin(), records.end(),
              [](const ScriptRecord &a, const ScriptRecord &b) { return a.tag < b.tag; });

    QByteArray out;
    Put16(out, quint16(records.size()));
    for (const ScriptRecord &record : records) {
        Put32(out, record.tag);
        Put16(out, 0);
    }
    for (qsizetype i = 0; i < records.size(); ++i) {
        const std::optional<QByteArray> script = PutScript(records[i].script);
        if (!script || out.size() > 0xFFFF)
            return std::nullopt;
        Set16(out, 2 + i * 6 + 4, quint16(out.size()));
        out.append(*script);
    }
    return out;
}

// The GSUB table with the script list extended: the new list goes right after the header and the
// old body follows unchanged, its offsets from the header moved by the list's size. Without a
// GSUB, one that lists the scripts and substitutes nothing.
std::optional<QByteArray> ExtendedGsub(const std::optional<Reader> &gsub, const QList<quint32> &tags)
{
    if (!gsub) {
        const std::optional<QByteArray> scripts = PutScriptList({}, tags);
        if (!scripts)
            return std::nullopt;
        QByteArray out;
        Put16(out, 1);
        Put16(out, 0);
        Put16(out, 10);                            // the script list
        Put16(out, quint16(10 + scripts->size())); // an empty feature list
        Put16(out, quint16(12 + scripts->size())); // an empty lookup list
        out.append(*scripts);
        Put16(out, 0);
        Put16(out, 0);
        return out;
    }
    std::optional<QList<ScriptRecord>> records = ReadScriptList(*gsub);
    if (!records || gsub->U16(0) != 1)
        return std::nullopt;
    const bool variations = gsub->U16(2) >= 1;
    const qint64 header = variations ? 14 : 10;
    if (!gsub->Has(0, header))
        return std::nullopt;
    const std::optional<QByteArray> scripts = PutScriptList(std::move(*records), tags);
    if (!scripts)
        return std::nullopt;
    const qint64 moved = scripts->size();
    QByteArray out(gsub->At(0), header);
    Set16(out, 4, quint16(header));
    for (const qsizetype at : {6, 8}) {
        const qint64 offset = gsub->U16(at);
        if (offset != 0 && offset + moved > 0xFFFF)
            return std::nullopt;
        Set16(out, at, quint16(offset == 0 ? 0 : offset + moved));
    }
    if (variations && gsub->U32(10) != 0)
        Set32(out, 10, quint32(gsub->U32(10) + moved));
    out.append(*scripts);
    out.append(gsub->At(header), gsub->Size() - header);
    return out;
}

quint32 CheckSum(const QByteArray &data, qsizetype at, qsizetype length)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < length; i += 4)
        sum += qFromBigEndian<quint32>(data.constData() + at + i);
    return sum;
}

// One font from its tables, each at a four-byte boundary, with the checksums set.
QByteArray PutFont(quint32 version, QList<std::pair<quint32, QByteArray>> tables)
{
    std::sort(tables.begin(), tables.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray out;
    Put32(out, version);
    Put16(out, count);
    Put16(out, quint16(power * 16));
    Put16(out, log);
    Put16(out, quint16(count * 16 - power * 16));
    const qsizetype directory = out.size();
    out.append(QByteArray(qsizetype(count) * 16, '\0'));
    qsizetype head = -1;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const auto &[tag, data] = tables[i];
        const qsizetype at = out.size();
        out.append(data);
        out.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
        if (tag == Tag("head") && data.size() >= 12) {
            head = at;
            Set32(out, at + 8, 0); // checkSumAdjustment, set below
        }
        const qsizetype record = directory + i * 16;
        Set32(out, record, tag);
        Set32(out, record + 4, CheckSum(out, at, out.size() - at));
        Set32(out, record + 8, quint32(at));
        Set32(out, record + 12, quint32(data.size()));
    }
    if (head >= 0)
        Set32(out, head + 8, 0xB1B0AFBA - CheckSum(out, 0, out.size()));
    return out;
}

// ---- The scripts ----

// The scripts Qt shapes with OpenType only with a GSUB that lists them: a letter of each, and the
// tags HarfBuzz looks for. A copy lists the first: for Indic scripts the old one, which makes
// HarfBuzz shape as it did a font that listed none of them.
struct ComplexScript
{
    char32_t letter;
    QList<QByteArray> tags;
};

const QList<ComplexScript> &ComplexScripts()
{
    static const QList<ComplexScript> scripts = {
        {U'\u0710', {"syrc"}},                 // Syriac
        {U'\u0780', {"thaa"}},                 // Thaana
        {U'\u0915', {"deva", "dev2", "dev3"}}, // Devanagari
        {U'\u0995', {"beng", "bng2", "bng3"}}, // Bengali
        {U'\u0A15', {"guru", "gur2", "gur3"}}, // Gurmukhi
        {U'\u0A95', {"gujr", "gjr2", "gjr3"}}, // Gujarati
        {U'\u0B15', {"orya", "ory2", "ory3"}}, // Oriya
        {U'\u0B95', {"taml", "tml2", "tml3"}}, // Tamil
        {U'\u0C15', {"telu", "tel2", "tel3"}}, // Telugu
        {U'\u0C95', {"knda", "knd2", "knd3"}}, // Kannada
        {U'\u0D15', {"mlym", "mlm2", "mlm3"}}, // Malayalam
        {U'\u0D9A', {"sinh"}},                 // Sinhala
        {U'\u1780', {"khmr"}},                 // Khmer
        {U'\u07CA', {"nko "}},                 // N'Ko
    };
    return scripts;
}

// A font file and a face in it.
using FaceKey = std::pair<QString, int>;

// The installed faces that have a letter of each script, and the scripts each has letters of.
QMap<FaceKey, QList<const ComplexScript *>> FacesWithLetters()
{
    QMap<FaceKey, QList<const ComplexScript *>> faces;
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, static_cast<char *>(nullptr));
    for (const ComplexScript &script : ComplexScripts()) {
        FcPattern *pattern = FcPatternCreate();
        FcCharSet *letters = FcCharSetCreate();
        FcCharSetAddChar(letters, FcChar32(script.letter));
        FcPatternAddCharSet(pattern, FC_CHARSET, letters);
        FcCharSetDestroy(letters);
        if (FcFontSet *set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8 *file = nullptr;
                int index = 0;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                if (FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
                    index = 0;
                // The high bits name an instance of a variable font; the face is the low ones.
                faces[{QFile::decodeName(reinterpret_cast<const char *>(file)), index & 0xFFFF}].append(
                    &script);
            }
            FcFontSetDestroy(set);
        }
        FcPatternDestroy(pattern);
    }
    FcObjectSetDestroy(objects);
    return faces;
}

// A copy is made of fonts up to this size; larger ones stay as they are.
constexpr qint64 kLargestFontCopied = 32 * 1024 * 1024;

// The script tags that face `face` lists in its GSUB, read through `read` as ReadFace reads: only
// the table directory and the GSUB's script records. Empty without a GSUB; nothing when the data
// is not a font.
template <class Read> std::optional<QList<quint32>> ListedScripts(const Read &read, qint64 size, int face)
{
    const std::optional<Face> font = ReadFace(read, size, face);
    if (!font)
        return std::nullopt;
    QList<quint32> tags;
    const TableRecord *gsub = font->Find(Tag("GSUB"));
    if (!gsub)
        return tags;
    const QByteArray gsubHeader = read(gsub->offset, 10);
    if (gsubHeader.size() != 10)
        return std::nullopt;
    const qint64 list = gsub->offset + qFromBigEndian<quint16>(gsubHeader.constData() + 4);
    const QByteArray listCount = read(list, 2);
    if (listCount.size() != 2)
        return std::nullopt;
    const int scripts = qFromBigEndian<quint16>(listCount.constData());
    const QByteArray records = read(list + 2, qint64(scripts) * 6);
    if (records.size() != qsizetype(scripts) * 6)
        return std::nullopt;
    for (int j = 0; j < scripts; ++j)
        tags.append(qFromBigEndian<quint32>(records.constData() + qsizetype(j) * 6));
    return tags;
}

} // namespace

QList<QByteArray> GsubScripts(const QByteArray &font, int face)
{
    const std::optional<QList<quint32>> listed = ListedScripts(ReadFrom(font), font.size(), face);
    QList<QByteArray> tags;
    for (const quint32 tag : listed.value_or(QList<quint32>()))
        tags.append(TagText(tag));
    return tags;
}

QByteArray WithGsubScripts(const QByteArray &font, int face, const QList<QByteArray> &tags)
{
    const Reader data(font.constData(), font.size());
    const std::optional<Face> read = ReadFace(ReadFrom(font), font.size(), face);
    if (!read)
        return {};
    QList<quint32> added;
    for (const QByteArray &tag : tags) {
        if (Tag(tag) != 0)
            added.append(Tag(tag));
    }
    const TableRecord *gsubRecord = read->Find(Tag("GSUB"));
    std::optional<Reader> gsub;
    if (gsubRecord)
        gsub = Reader(data.At(gsubRecord->offset), gsubRecord->length);
    const std::optional<QByteArray> extended = ExtendedGsub(gsub, added);
    if (!extended)
        return {};
    QList<std::pair<quint32, QByteArray>> tables;
    for (const TableRecord &table : read->tables) {
        // A signature no longer holds for the changed font.
        if (table.tag == Tag("GSUB") || table.tag == Tag("DSIG"))
            continue;
        tables.append({table.tag, QByteArray(data.At(table.offset), table.length)});
    }
    tables.append({Tag("GSUB"), *extended});
    return PutFont(read->version, std::move(tables));
}

int RegisterScriptFonts()
{
    // Application fonts outlive the application object: once a process is enough.
    static bool done = false;
    if (done)
        return 0;
    done = true;
    // The copies take the place of the installed fonts only when these were registered first.
    QFontDatabase::families();
    int registered = 0;
    const QMap<FaceKey, QList<const ComplexScript *>> faces = FacesWithLetters();
    for (auto face = faces.begin(); face != faces.end(); ++face) {
        QFile file(face.key().first);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        const std::optional<QList<quint32>> listed = ListedScripts(
            [&file](qint64 at, qint64 length) { return file.seek(at) ? file.read(length) : QByteArray(); },
            file.size(), face.key().second);
        if (!listed)
            continue;
        QList<QByteArray> missing;
        for (const ComplexScript *script : face.value()) {
            const bool found =
                std::any_of(script->tags.begin(), script->tags.end(),
                            [&listed](const QByteArray &tag) { return listed->contains(Tag(tag)); });
            if (!found)
                missing.append(script->tags.first());
        }
        if (missing.isEmpty() || file.size() > kLargestFontCopied || !file.seek(0))
            continue;
        const QByteArray copy = WithGsubScripts(file.readAll(), face.key().second, missing);
        if (!copy.isEmpty() && QFontDatabase::addApplicationFontFromData(copy) >= 0)
            ++registered;
    }
    return registered;
}

} // namespace ui
