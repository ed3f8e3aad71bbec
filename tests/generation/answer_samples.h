/*
 * Builds complete sample answers in two formats, each a metadata block, a blank line, a "Zozado"
 * heading underlined with equals signs, another blank line and the song body. SunoSequence and
 * MiniMaxSequence list the section headers of the matching body in the order they appear there.
 * MiniMaxMetadata starts from SunoMetadata and changes only the author tag, so an edit to the
 * first changes both. Each call returns a new string or list, so a test can mutate its own copy
 * without affecting other tests.
 */
#pragma once

#include <QString>
#include <QStringList>

// Complete song responses in canonical form, one per format, with the structure sequences their
// prompts would have asked for. Tests mutate them to break one rule at a time.
namespace AnswerSamples {

inline QString SunoMetadata()
{
    // "Verses: 2" and "Min Lines Per Verse: 2" agree with two verses of two lines each in both
    // bodies, and the Hook text is the first chorus line, so a mutation of one can break its
    // agreement with the other.
    return QStringLiteral("[Title: Night Drive]\n"
                          "[Author: Ada]\n"
                          "[Genre: Synthwave]\n"
                          "[Atmosphere: Neon rain]\n"
                          "[Mood: Wistful]\n"
                          "[Tempo: 96 bpm]\n"
                          "[Time Signature: 4/4]\n"
                          "[Key: A minor]\n"
                          "[Style: Retro synths, gated drums]\n"
                          "[Vocals: Female]\n"
                          "[Vocal Textures: Breathy]\n"
                          "[Verses: 2]\n"
                          "[Min Lines Per Verse: 2]\n"
                          "\n"
                          "[Track Description: A late drive through the city.]\n"
                          "\n"
                          "[Album Art Prompt: A car under city lights at night]\n"
                          "\n"
                          "[Hook: Keep driving till the morning]");
}

inline QString SunoZozado()
{
    // Four bracketed setting lines come before the first section. The intro holds a parenthesised
    // cue and the outro a cue in double asterisks rather than sung lines.
    return QStringLiteral("[Natural Voices:True]\n"
                          "[Key: A minor]\n"
                          "[BPM: 96]\n"
                          "[Time Signature: 4/4]\n"
                          "\n"
                          "[Intro]\n"
                          "(soft synth pad)\n"
                          "\n"
                          "[Verse 1]\n"
                          "Streetlights hum a quiet tune\n"
                          "Wipers keep the time\n"
                          "\n"
                          "[Chorus]\n"
                          "Keep driving till the morning\n"
                          "Keep the radio on\n"
                          "\n"
                          "[Verse 2]\n"
                          "Exit signs like falling stars\n"
                          "Your hand upon the dial\n"
                          "\n"
                          "[Chorus]\n"
                          "Keep driving till the morning\n"
                          "Keep the radio on\n"
                          "\n"
                          "[Final Chorus]\n"
                          "Keep driving till the morning\n"
                          "We are almost home\n"
                          "\n"
                          "[Outro]\n"
                          "**Engine Fade**");
}

inline QString SunoAnswer()
{
    // The body begins right after "======" and a blank line, and the metadata's last line is
    // followed by one blank line before the heading.
    return SunoMetadata() + QStringLiteral("\n\nZozado\n======\n\n") + SunoZozado();
}

inline QStringList SunoSequence()
{
    return {QStringLiteral("[Intro]"),   QStringLiteral("[Verse 1]"), QStringLiteral("[Chorus]"),
            QStringLiteral("[Verse 2]"), QStringLiteral("[Chorus]"),  QStringLiteral("[Final Chorus]"),
            QStringLiteral("[Outro]")};
}

inline QString MiniMaxMetadata()
{
    QString metadata = SunoMetadata();
    // replace changes every occurrence, and SunoMetadata holds "[Author: Ada]" once, so only the
    // author line changes.
    metadata.replace(QStringLiteral("[Author: Ada]"), QStringLiteral("[Name: Ada]"));
    return metadata;
}

inline QString MiniMaxZozado()
{
    // The section names carry no numbers and repeat, and the second verse's second line is a
    // quoted "ooh ooh" line.
    return QStringLiteral("[Verse]\n"
                          "Streetlights hum a quiet tune\n"
                          "Wipers keep the time\n"
                          "\n"
                          "[Pre-chorus]\n"
                          "Turn it up\n"
                          "\n"
                          "[Chorus]\n"
                          "Keep driving till the morning\n"
                          "\n"
                          "[Verse]\n"
                          "Exit signs like falling stars\n"
                          "\"ooh ooh\"\n"
                          "\n"
                          "[Pre-chorus]\n"
                          "Turn it up\n"
                          "\n"
                          "[Chorus]\n"
                          "Keep driving till the morning\n"
                          "\n"
                          "[Bridge]\n"
                          "All the lights go green\n"
                          "\n"
                          "[Chorus]\n"
                          "Keep driving till the morning\n"
                          "\n"
                          "[Outro]\n"
                          "Almost home");
}

inline QString MiniMaxAnswer()
{
    // Uses the same separator and heading as SunoAnswer, so the two answers differ only in their
    // metadata tag and body.
    return MiniMaxMetadata() + QStringLiteral("\n\nZozado\n======\n\n") + MiniMaxZozado();
}

inline QStringList MiniMaxSequence()
{
    return {QStringLiteral("[Verse]"),  QStringLiteral("[Pre-chorus]"), QStringLiteral("[Chorus]"),
            QStringLiteral("[Verse]"),  QStringLiteral("[Pre-chorus]"), QStringLiteral("[Chorus]"),
            QStringLiteral("[Bridge]"), QStringLiteral("[Chorus]"),     QStringLiteral("[Outro]")};
}

} // namespace AnswerSamples
