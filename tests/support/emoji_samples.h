#pragma once

#include <QString>
#include <QStringList>

// Emoji texts that tests and benchmarks share.

// The flags of the 193 member states of the United Nations.
QStringList MemberStateFlags();

// A kiss of two people with two skin tones: ten code points that a colour font draws as one
// picture. The second variant has another skin tone.
QString KissWithSkinTones(bool second = false);

// A family of four with a different skin tone on each member: no sequence that Unicode recommends,
// so the colour font draws each member apart. The second variant has another tone on the son;
// `tags` tag characters follow each member when asked for (clusters of 31 code points with 5).
QString FamilyWithSkinTones(bool second = false, qsizetype tags = 0);

// `count` tag characters, spelling "abc..." over and over, as a region's flag would after a
// black flag.
QString TagLetters(qsizetype count);
