#pragma once

// Runs a Qt Test class inside the program's own application object (version data, identity,
// the shared menu bar), offscreen as every test runs. Tests using it link zozado_gui.

#include "app/app.h"

#include <QtTest>

#define ZOZADO_APP_TEST_MAIN(TestObject)                                                                     \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        class App app(argc, argv);                                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
