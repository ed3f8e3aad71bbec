// The control accessors: each looks its instance up by name among the window's own controls.
#include "main_window/win_main.h"

#include "providers/gemini_api.h"
#include "providers/groq_api.h"
#include "ui/control_table.h"
#include "ui/desktop_custom_button.h"
#include "ui/desktop_rectangle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Gives winMain one accessor per named control, each instantiated through the
// ZOZADO_CONTROL_ACCESSOR macro with the control's class and name. The Groq and Gemini clients are
// reached the same way as the labels, fields and buttons. The window's handlers go through these
// accessors rather than holding pointers: generation reads Groq() for its API key and Memory flag,
// tests btnGenerate()'s enabled state to tell whether a run is in progress, and writes the
// finished answer into txtZozadoResults(), the six line edits, txtStyle() and
// txtTrackDescription(). The copy and clear buttons read and empty txtZozadoResults(), and the
// tempo and verse-count handlers filter their own fields.
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopRectangle, recInclude)
ZOZADO_CONTROL_ACCESSOR(winMain, QPlainTextEdit, txtZozadoResults)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblZozadoResults)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblStatus)
ZOZADO_CONTROL_ACCESSOR(winMain, GroqAPI, Groq)
ZOZADO_CONTROL_ACCESSOR(winMain, GeminiAPI, Gemini)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblHeading)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblZozadoResults1)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtSongName)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblAuthor)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtAuthor)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblGenre)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtGenre)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtMood)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblAtmosphere)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtAtmosphere)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblTempo)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtTempo)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblBPM)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblVerseCount)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtVerseCount)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblBPM1)
ZOZADO_CONTROL_ACCESSOR(winMain, QComboBox, popVocal)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblMood)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblStyle)
ZOZADO_CONTROL_ACCESSOR(winMain, QPlainTextEdit, txtStyle)
ZOZADO_CONTROL_ACCESSOR(winMain, QPlainTextEdit, txtTrackDescription)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblTrackDescription)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnSavePresets)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnLoadPresets)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnCopy)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnSave)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnGenerate)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnTagsOnly)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnGenre)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnMood)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnStyle)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblMinimumLines)
ZOZADO_CONTROL_ACCESSOR(winMain, QComboBox, popMinimumLines)
ZOZADO_CONTROL_ACCESSOR(winMain, QCheckBox, ckbBridge)
ZOZADO_CONTROL_ACCESSOR(winMain, QCheckBox, ckbOutro)
ZOZADO_CONTROL_ACCESSOR(winMain, QCheckBox, ckbChorus)
ZOZADO_CONTROL_ACCESSOR(winMain, QCheckBox, ckbIntro)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblInclude)
ZOZADO_CONTROL_ACCESSOR(winMain, QCheckBox, ckbPreChorus)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblPersona)
ZOZADO_CONTROL_ACCESSOR(winMain, QLineEdit, txtPersona)
ZOZADO_CONTROL_ACCESSOR(winMain, QLabel, lblZozado)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnClearZozado)
ZOZADO_CONTROL_ACCESSOR(winMain, DesktopCustomButton, btnGenerateMiniMax)
