#pragma once

// Runs a Qt Test class inside the program's own application object (version data, identity,
// the shared menu bar), offscreen as every test runs. Tests using it link zozado_gui.
// A FakeChooser answers every dialog for the whole run (cancel, unless a test queues an
// answer with its own), so no test can block on a real modal dialog or start a browser.

#include "app/app.h"
#include "support/fake_chooser.h"

#include <QtTest>

#define ZOZADO_APP_TEST_MAIN(TestObject)                                                                     \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        class App app(argc, argv);                                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        FakeChooser refuseDialogs;                                                                           \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
