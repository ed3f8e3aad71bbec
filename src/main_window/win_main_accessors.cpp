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

#define ZOZADO_ACCESSOR(Type, name)                                                                          \
    Type *winMain::name() const                                                                              \
    {                                                                                                        \
        return ui::FindControl<Type>(centralWidget(), QStringLiteral(#name));                                \
    }

ZOZADO_ACCESSOR(DesktopRectangle, recInclude)
ZOZADO_ACCESSOR(QPlainTextEdit, txtZozadoResults)
ZOZADO_ACCESSOR(QLabel, lblZozadoResults)
ZOZADO_ACCESSOR(QLabel, lblStatus)
ZOZADO_ACCESSOR(GroqAPI, Groq)
ZOZADO_ACCESSOR(GeminiAPI, Gemini)
ZOZADO_ACCESSOR(QLabel, lblHeading)
ZOZADO_ACCESSOR(QLabel, lblZozadoResults1)
ZOZADO_ACCESSOR(QLineEdit, txtSongName)
ZOZADO_ACCESSOR(QLabel, lblAuthor)
ZOZADO_ACCESSOR(QLineEdit, txtAuthor)
ZOZADO_ACCESSOR(QLabel, lblGenre)
ZOZADO_ACCESSOR(QLineEdit, txtGenre)
ZOZADO_ACCESSOR(QLineEdit, txtMood)
ZOZADO_ACCESSOR(QLabel, lblAtmosphere)
ZOZADO_ACCESSOR(QLineEdit, txtAtmosphere)
ZOZADO_ACCESSOR(QLabel, lblTempo)
ZOZADO_ACCESSOR(QLineEdit, txtTempo)
ZOZADO_ACCESSOR(QLabel, lblBPM)
ZOZADO_ACCESSOR(QLabel, lblVerseCount)
ZOZADO_ACCESSOR(QLineEdit, txtVerseCount)
ZOZADO_ACCESSOR(QLabel, lblBPM1)
ZOZADO_ACCESSOR(QComboBox, popVocal)
ZOZADO_ACCESSOR(QLabel, lblMood)
ZOZADO_ACCESSOR(QLabel, lblStyle)
ZOZADO_ACCESSOR(QPlainTextEdit, txtStyle)
ZOZADO_ACCESSOR(QPlainTextEdit, txtTrackDescription)
ZOZADO_ACCESSOR(QLabel, lblTrackDescription)
ZOZADO_ACCESSOR(DesktopCustomButton, btnSavePresets)
ZOZADO_ACCESSOR(DesktopCustomButton, btnLoadPresets)
ZOZADO_ACCESSOR(DesktopCustomButton, btnCopy)
ZOZADO_ACCESSOR(DesktopCustomButton, btnSave)
ZOZADO_ACCESSOR(DesktopCustomButton, btnGenerate)
ZOZADO_ACCESSOR(DesktopCustomButton, btnTagsOnly)
ZOZADO_ACCESSOR(DesktopCustomButton, btnGenre)
ZOZADO_ACCESSOR(DesktopCustomButton, btnMood)
ZOZADO_ACCESSOR(DesktopCustomButton, btnStyle)
ZOZADO_ACCESSOR(QLabel, lblMinimumLines)
ZOZADO_ACCESSOR(QComboBox, popMinimumLines)
ZOZADO_ACCESSOR(QCheckBox, ckbBridge)
ZOZADO_ACCESSOR(QCheckBox, ckbOutro)
ZOZADO_ACCESSOR(QCheckBox, ckbChorus)
ZOZADO_ACCESSOR(QCheckBox, ckbIntro)
ZOZADO_ACCESSOR(QLabel, lblInclude)
ZOZADO_ACCESSOR(QCheckBox, ckbPreChorus)
ZOZADO_ACCESSOR(QLabel, lblPersona)
ZOZADO_ACCESSOR(QLineEdit, txtPersona)
ZOZADO_ACCESSOR(QLabel, lblZozado)
ZOZADO_ACCESSOR(DesktopCustomButton, btnClearZozado)
ZOZADO_ACCESSOR(DesktopCustomButton, btnGenerateMiniMax)
