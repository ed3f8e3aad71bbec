#include "ui/plain_text.h"

#include "core/unicode_properties.h"

#include "core/line_breaks.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

QString ExactPlainText(const QPlainTextEdit *area)
{
    // toPlainText() would turn no-break spaces into blanks and line separators into line feeds.
    QString text = area->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

namespace {

void SetWrapMode(QPlainTextEdit *area, QTextOption::WrapMode mode)
{
    if (area->wordWrapMode() != mode)
        area->setWordWrapMode(mode);
}

// Whether the text may need more lines than the area shows. Only a guess, made from the
// paragraph count and the length: a wrong guess costs one more layout of a text that fits in
// the area (a long text of zero-width characters), or of a short text.
bool MayOverflow(const QPlainTextEdit *area, QStringView text)
{
    const QWidget *viewport = area->viewport();
    const QFontMetrics metrics = area->fontMetrics();
    const qsizetype lines = std::max(1, viewport->height() / std::max(1, metrics.lineSpacing()));
    qsizetype lineEnds = 0;
    // The text's width in halves of the average character, the narrowest a character is: a guess
    // that asks for the bar too late only for a text that fits in the area or nearly, so that the
    // layout it costs again is a short one. An ideograph or a Hangul syllable takes four halves;
    // an emoji twelve, for it is wide, makes its line taller, and costs the most to lay out
    // again, so that for emoji the guess errs the other way.
    qsizetype halves = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit == u'\n' || unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator)
            ++lineEnds;
        const char32_t c = CodePointAt(text, i);
        if (c > 0xFFFF)
            ++i;
        if (IsEmojiPresentation(c) || IsRegionalIndicator(c)) {
            halves += 12;
        } else {
            switch (QChar::script(c)) {
            case QChar::Script_Han:
            case QChar::Script_Hangul:
            case QChar::Script_Hiragana:
            case QChar::Script_Katakana:
                halves += 4;
                break;
            default:
                halves += 1;
                break;
            }
        }
    }
    if (lineEnds >= lines)
        return true;
    const qsizetype perLine = std::max(1, 2 * viewport->width() / std::max(1, metrics.averageCharWidth()));
    return halves > lines * perLine;
}

// Marks a paragraph that holds a long run. The marks count themselves, and a mark goes with its
// paragraph (deleted, joined to another, the whole text replaced), so the count says whether any
// paragraph still holds a long run without a look at the others.
class LongRunMark : public QTextBlockUserData
{
public:
    explicit LongRunMark(std::shared_ptr<qsizetype> count) : mCount(std::move(count)) { ++*mCount; }
    ~LongRunMark() override { --*mCount; }

private:
    std::shared_ptr<qsizetype> mCount;
};

// Fits an area's wrap mode to each change of its text, whatever made it: typing, a paste or a
// drop, an input method, undo and redo. The document reports a change (contentsChange) before
// its layout lays out the paragraph it touched, so the mode is right before any layout.
class WrapModeFitter : public QObject
{
    Q_OBJECT
public:
    explicit WrapModeFitter(QPlainTextEdit *area) : QObject(area), mArea(area)
    {
        connect(area->document(), &QTextDocument::contentsChange, this, &WrapModeFitter::Fit);
    }

    // SetAreaText has read a text that holds no long run: while it goes in, no paragraph needs a
    // look, and the mode stays.
    bool reads = true;

private:
    void Fit(int from, int /*removed*/, int added)
    {
        if (!reads)
            return;
        QTextDocument *document = mArea->document();
        // The counts may take in the paragraph end that every document has after its text.
        const int last = std::min(from + added, document->characterCount() - 1);
        for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() <= last;
             block = block.next())
            Mark(block);
        SetWrapMode(mArea,
                    *mLongRuns > 0 ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void Mark(QTextBlock block)
    {
        // What an input method is composing shows inside the paragraph, and is laid out with it.
        QString text = block.text();
        if (const QTextLayout *layout = block.layout(); layout && !layout->preeditAreaText().isEmpty())
            text.insert(layout->preeditAreaPosition(), layout->preeditAreaText());
        const bool holds = HoldsRunLongerThan(text, kLongestWordWrappedAtBoundaries);
        if (holds != (dynamic_cast<LongRunMark *>(block.userData()) != nullptr))
            block.setUserData(holds ? new LongRunMark(mLongRuns) : nullptr);
    }

    QPlainTextEdit *mArea;
    std::shared_ptr<qsizetype> mLongRuns = std::make_shared<qsizetype>(0);
};

// Qt shapes a paragraph's text anew each time it places the cursor in it, paints it or selects in
// it, unless its layout keeps the glyphs: three or four times for one change, and shaping an emoji
// decodes its picture from the colour font each time. Each paragraph that the area lays out keeps
// its glyphs until its text, its format or the font changes (which Qt marks by reshaping).
class GlyphKeepingLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        if (block.isValid())
            block.layout()->setCacheEnabled(true);
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
};

} // namespace

QTextOption::WrapMode WrapModeFor(QStringView text)
{
    return HoldsRunLongerThan(text, kLongestWordWrappedAtBoundaries)
               ? QTextOption::WrapAnywhere
               : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void SetAreaText(QPlainTextEdit *area, const QString &text)
{
    QTextDocument *document = area->document();
    // A change of mode lays the whole text out again, and so does a change of width when the
    // vertical scroll bar comes or goes: both happen while the area is empty.
    if (!document->isEmpty())
        area->setPlainText(QString());
    const QTextOption::WrapMode mode = WrapModeFor(text);
    SetWrapMode(area, mode);
    // A text without a long run has no paragraph with one: the fitter need not read it again.
    WrapModeFitter *fitter = area->findChild<WrapModeFitter *>(QString(), Qt::FindDirectChildrenOnly);
    const bool readAgain = mode == QTextOption::WrapAnywhere || !fitter;
    // The text goes in at the width it keeps: next to the scroll bar when it will need it. Qt
    // shows or hides the bar for a new text only after a queued call, which would lay the text
    // out again at the new width; a fixed policy shows or hides it now.
    const Qt::ScrollBarPolicy policy = area->verticalScrollBarPolicy();
    const bool settleBar = policy == Qt::ScrollBarAsNeeded;
    if (settleBar)
        area->setVerticalScrollBarPolicy(MayOverflow(area, text) ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    // What setPlainText() does, but for selecting the new text, which lays its last paragraph
    // out an extra time: the undo history goes, the cursor goes to the start.
    const bool undoable = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    if (!readAgain)
        fitter->reads = false;
    QTextCursor(document).insertText(text);
    if (!readAgain)
        fitter->reads = true;
    document->setUndoRedoEnabled(undoable);
    document->setModified(false);
    area->setTextCursor(QTextCursor(document));
    if (settleBar)
        area->setVerticalScrollBarPolicy(policy);
}

void KeepWrapModeFitted(QPlainTextEdit *area)
{
    if (!area->findChild<WrapModeFitter *>(QString(), Qt::FindDirectChildrenOnly))
        new WrapModeFitter(area);
}

PlainTextArea::PlainTextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *document = new QTextDocument(this);
    document->setDocumentLayout(new GlyphKeepingLayout(document));
    setDocument(document);
    KeepWrapModeFitted(this);
}

#include "plain_text.moc"
