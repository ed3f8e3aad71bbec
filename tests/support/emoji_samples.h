#pragma once

#include <QString>
#include <QStringList>

// Emoji texts that tests and benchmarks share.

// The flags of the 193 member states of the United Nations.
QStringList MemberStateFlags();

// A kiss of two people with two skin tones: ten code points that a colour font draws as one
// picture. The second variant has another skin tone.
QString KissWithSkinTones(bool second = false);

// `count` tag characters, spelling "abc..." over and over, as a region's flag would after a
// black flag.
QString TagLetters(qsizetype count);
