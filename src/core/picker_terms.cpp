/*
 * Text rules of the picker windows: appending a term to the gathered text, and what the style
 * picker opens with.
 */
#include "core/picker_terms.h"

#include "core/song_inputs.h"

QString AppendPickerTerm(const QString &gathered, const QString &term)
{
    if (gathered.isEmpty())
        return term;
    return gathered + QStringLiteral(", ") + term;
}

QString StylePickerOpeningText(const QString &mainStyleText)
{
    if (mainStyleText.compare(ExampleStyleText(), Qt::CaseInsensitive) == 0)
        return QString();
    return mainStyleText;
}
