// Starts the program as main.cpp does, makes one save the way the first argument names, and
// prints what a test checks, then closes the main window. The test starts it in a child
// process whose disk is full or whose file size is limited, so the save fails in the writer
// itself, not at opening.
//
//   save_probe <way> <target> <earlier>
//
// way: "direct" (SaveFileAtomically alone), "button" (SAVE PRESETS), "menu" (File > Save
// Presets...), "fallback" (SaveUserSettings with no file: the fallback settings file, `target`
// unused) or "lyric" (the lyric SAVE button). The dialogs answer `target` and "Replace".
// earlier: before the save, the preset ways load this preset file and the lyric way saves a
// short lyric to it, so that each has a last file to keep.
//
// Prints "status: " and the status line (for "direct": the writer's error, or "saved"), then
// "remembered: " and the last preset or lyric file ("(none)" when there is none).
#include "app/startup.h"
#include "main_window/win_main.h"
#include "presets/text_file.h"
#include "support/fake_chooser.h"
#include "ui/desktop_custom_button.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Longer than any limit the test sets, so the save must fail part-way.
QString LongText(const QString &unit)
{
    return unit.repeated(40);
}

void Print(const char *name, const QString &value)
{
    std::printf("%s: %s\n", name, value.toUtf8().constData());
    std::fflush(stdout);
}

QString Remembered(const std::optional<QFileInfo> &file)
{
    return file ? file->absoluteFilePath() : QStringLiteral("(none)");
}

void Run(const QString &way, const QString &target, const QString &earlier)
{
    if (way == QLatin1String("direct")) {
        const FileWriteResult result =
            SaveFileAtomically(target, LongText(QStringLiteral("new text\n")).toUtf8());
        Print("status", result.ok ? QStringLiteral("saved") : result.error);
        Print("remembered", QStringLiteral("(none)"));
        return;
    }

    auto *w = winMain();
    FakeChooser chooser;
    chooser.nextSaveFile(target);
    chooser.nextConfirm(true);
    const bool lyric = way == QLatin1String("lyric");
    if (lyric) {
        w->txtZozadoResults()->setPlainText(QStringLiteral("short"));
        w->SaveLyricFile(earlier);
        w->txtZozadoResults()->setPlainText(LongText(QStringLiteral("[Verse 1]\nA new line\n")));
        QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    } else {
        w->LoadUserSettings(false, earlier);
        w->txtAuthor()->setText(QStringLiteral("Someone Else"));
        w->txtTrackDescription()->setPlainText(LongText(QStringLiteral("A long description. ")));
        if (way == QLatin1String("button"))
            QTest::mouseClick(w->btnSavePresets(), Qt::LeftButton);
        else if (way == QLatin1String("menu"))
            w->FileSavePresets()->trigger();
        else
            w->SaveUserSettings(true, std::nullopt);
    }
    Print("status", w->lblStatus()->text());
    Print("remembered", Remembered(lyric ? w->mLyricFile : w->mPresetFile));
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList ways{QStringLiteral("direct"), QStringLiteral("button"), QStringLiteral("menu"),
                           QStringLiteral("fallback"), QStringLiteral("lyric")};
    if (argc != 4 || !ways.contains(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s <way> <target> <earlier>\n", argv[0]);
        return 2;
    }
    const QString way = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    const QString earlier = QString::fromLocal8Bit(argv[3]);
    return RunZozado(argc, argv, [&] {
        Run(way, target, earlier);
        QTimer::singleShot(0, [] { winMain()->close(); });
    });
}
