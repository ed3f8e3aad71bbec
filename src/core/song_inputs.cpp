/*
 * Supplies the example style text and the main window's opening inputs, whose style starts as that
 * text, which StylePickerOpeningText treats as empty.
 */
#include "core/song_inputs.h"

QString ExampleStyleText()
{
    return QStringLiteral("Folk, Whimsical, Flute, Guitar, and Tambourine, Playful Acoustic");
}

SongInputs StartingSongInputs()
{
    SongInputs in;
    in.author = QStringLiteral("Pellinor");
    in.tempo = QStringLiteral("100");
    in.verseCount = QStringLiteral("2");
    in.vocalRow = 0;
    in.vocalText = QStringLiteral("Male");
    in.style = ExampleStyleText();
    in.minimumLines = QStringLiteral("8");
    // All five section boxes start ticked.
    in.intro = in.preChorus = in.chorus = in.bridge = in.outro = true;
    in.activeFormat = QStringLiteral("Suno");
    return in;
}
