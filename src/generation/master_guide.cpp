/*
 * Holds the long metatag guide as a fixed list of lines in an unnamed namespace and hands it out
 * as one text joined with line feeds. MasterGuideLines rebuilds the whole list on every call, so
 * LoadSunoGuideText keeps the joined result in a function-local static and builds it only while
 * that cache is blank. Because the cache is local to that function, it can be reached only through
 * LoadSunoGuideText. The guide covers bracket, parenthesis, brace, pipe and double-asterisk
 * notation, structure, vocal and instrumental tags, and style prompts, in seven numbered sections.
 */
#include "generation/master_guide.h"

#include <QStringList>

namespace {

// Double quotes stand only in the four lines that quote an example.
QStringList MasterGuideLines()
{
    // The list runs as a title and an attribution line, then seven numbered sections, each set off
    // by a blank line, a "***" rule and another blank line. Within a section a heading usually
    // comes first, then one lead sentence, then "- " items that each name a tag and say what it
    // does. The empty QString() entries become the blank lines once joined. The BPM item tells the
    // reader to copy the number from the [Tempo:] metadata line, which the prompt builders write
    // as "[Tempo: <tempo> bpm]", so those two texts are meant to be read together.
    return {
        QStringLiteral("How to Use AI Lyric Metatags (Master Guide)"),
        QString(),
        QStringLiteral("By: Pellinor     Date: 12/28/2025"),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral(
            "This guide combines the master commands for the Zozado Box and the Style Box to give you "
            "full control over the AI's generation process."),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral("1. Technical Foundation"),
        QStringLiteral(
            "Place these tags at the very top of the Zozado Box to set the song's skeleton and the "
            "quality of the vocals."),
        QStringLiteral(
            "- [Natural Voices:True]: Makes the vocal performance sound more organic and human-like."),
        QStringLiteral("- [Key: C Minor]: Sets the musical key of the song."),
        QStringLiteral(
            "- [BPM: ###]: Replace ### with the tempo number from the [Tempo:] metadata line, so that "
            "the BPM follows the user's request."),
        QStringLiteral("- [Time Signature: 4/4]: Sets the rhythmic meter of the song."),
        QStringLiteral(
            "- [Chord Progression]: Add this only when you want to name specific chords; otherwise "
            "leave it out."),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral("2. The Director's Formatting Toolkit"),
        QStringLiteral(
            "Use these specific brackets to communicate with the AI and to control how the zozado are "
            "performed."),
        QStringLiteral(
            "- The Blueprint [] (Square Brackets): Used for structural instructions and production "
            "cues, never for sung zozado."),
        QStringLiteral(
            "- The Texture () (Parentheses): Used for \"Atlas\" sounds, such as ad-libs, echoes, and "
            "secondary background textures."),
        QStringLiteral("- The Atmosphere {} (Curly Brackets): Used for atmospheric details and style shifts "
                       "inside a line, for instance {Whispered}."),
        QStringLiteral("- The Pipe | (Vertical Bar): Combines several instructions on one line inside one "
                       "bracket, for instance [Verse | Low Energy | Acoustic Guitar]."),
        QStringLiteral(
            "- The Effect ** (Double Asterisks): Put standalone sound effects like **Foot Stomp**, "
            "**Bell** or **Buzz** in double asterisks, not square brackets."),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral("3. Song Structure Tags"),
        QStringLiteral("Place these tags on lines of their own to map out the skeleton of the song."),
        QStringLiteral("- [Intro]: Opens the song and sets the mood before the vocals begin."),
        QStringLiteral("- [Fade In]: Brings the music in gradually from silence."),
        QStringLiteral(
            "- [Verse 1], [Verse 2]: Tell the story of the song; number the verses in the order they "
            "are sung."),
        QStringLiteral("- [Pre-Chorus]: Builds tension and leads into the chorus."),
        QStringLiteral("- [Chorus]: Carries the main message and the most memorable melody of the song."),
        QStringLiteral("- [Post-Chorus]: Extends the energy of the chorus with a short follow-up section."),
        QStringLiteral("- [Bridge]: Brings contrast before the last return of the chorus."),
        QStringLiteral("- [Interlude] / [Break]: Gives a short pause or an instrumental passage between two "
                       "sections."),
        QStringLiteral("- [Outro]: Closes the song and lets it wind down."),
        QStringLiteral("- [End] / [Big Finish]: Marks a clear ending or a dramatic final hit."),
        QStringLiteral("- [Fade Out]: Lets the music fade away gradually at the very end."),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral("4. Vocal & Delivery Tags"),
        QStringLiteral("These tags control who is singing and the texture of the delivery."),
        QStringLiteral(
            "- [Male Vocal] / [Female Vocal] / [Male/Female Vocal]: Chooses the singer, or a mix of "
            "both voices."),
        QStringLiteral("- [Duet]: Two voices trade lines or sing together."),
        QStringLiteral(
            "- [Choir] / [Male Choir] / [Female Choir] / [Full Choir] / [Gospel Choir]: Calls for a "
            "group of voices."),
        QStringLiteral(
            "- [Announcer] / [Narrator]: A speaking voice that introduces the song or tells its story."),
        QStringLiteral("- [Whisper]: A soft, breathy, whispered delivery."),
        QStringLiteral("- [Vulnerable Vocals]: A fragile, intimate and emotional delivery."),
        QStringLiteral("- [Screaming Vocals] / [Growl]: A harsh, aggressive delivery for heavy styles."),
        QStringLiteral("- [Spoken Word]: The words are spoken rather than sung."),
        QStringLiteral(
            "- [Rap] / [Fast Flow]: A rhythmic, rapped delivery, at high speed with the fast flow."),
        QStringLiteral("- [Emotional] / [Sad] / [Crying]: Colours the voice with strong feeling."),
        QStringLiteral("- ALL CAPS: Writing a line in capital letters calls for shouting or high energy."),
        QStringLiteral("- [Ad-lib: \"Yeah!\"]: Use this for direct control over specific ad-libs."),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral("5. Instrumental & Dynamic Tags"),
        QStringLiteral("Use these tags to control the music, the solos and the shifts in energy."),
        QStringLiteral("- [Instrumental] / [Instrumental Break]: A section without any vocals."),
        QStringLiteral(
            "- [Guitar Solo], [Piano Solo], [Drum Solo], [Bass Solo]: Names the lead instrument of a "
            "solo."),
        QStringLiteral("- [Bass Drop] / [Drop]: The climax of the beat, where the bass hits hardest."),
        QStringLiteral("- [Crescendo] / [Build Up]: A build in loudness and intensity."),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral("6. Style Box Prompting"),
        QStringLiteral("The Style Prompt is the separate text field that acts as the master control over the "
                       "sound of the song."),
        QStringLiteral(
            "- Golden Formula: [Genre] + [Vibe] + [Key Instruments] + [Tempo]. This is the recipe of a "
            "good style prompt."),
        QStringLiteral("- Example: \"Dark Synthwave, retro 80s, heavy bass, fast tempo, male vocals.\""),
        QStringLiteral("- Negative prompting can use terms like \"no piano\" or \"exclude\" to avoid certain "
                       "sounds."),
        QString(),
        QStringLiteral("***"),
        QString(),
        QStringLiteral("7. Advanced Formatting Tips"),
        QStringLiteral("- [Verse: Sad, Spoken Word]: Add descriptors after a colon inside the section tag."),
        QStringLiteral(
            "- [Chorus | anthemic chorus | stacked harmonies | bass drop]: Stack several instructions "
            "with the pipe."),
    };
}

} // namespace

// After the first build, every call returns the same text. The join puts a single '\n' between
// list entries, so the text has no trailing line feed, and each QString() entry yields an empty
// line rather than being dropped.
QString LoadSunoGuideText()
{
    // A function-local static starts empty on first use and lives until the program ends, so in
    // the normal case the list is built and joined once per process.
    static QString cachedGuide;
    // The test is on the trimmed text rather than on isEmpty, so a cache holding only whitespace
    // counts as unbuilt and is rebuilt. The guide as written never joins to blank text, so after
    // the first successful call this branch always returns.
    if (!cachedGuide.trimmed().isEmpty()) {
        return cachedGuide;
    }
    // Stored only once the whole text is joined, so a failed build is simply retried next time.
    const QString guide = MasterGuideLines().join(QLatin1Char('\n'));
    cachedGuide = guide;
    // The cached object is returned rather than the local. Since QString is implicitly shared,
    // callers get the same character data without a copy.
    return cachedGuide;
}
