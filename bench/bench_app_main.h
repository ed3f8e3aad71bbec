#pragma once

// The main() of a benchmark that needs the program's application object: offscreen unless
// the caller chose a platform, then the benchmarks. `before` runs once the App exists.

#include "app/app.h"
#include "bench_main.h"

#include <QCoreApplication>

template <class Before> int RunAppBenchmarks(int argc, char **argv, Before before)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    class App app(argc, argv);
    before();
    return RunRegisteredBenchmarks(argc, argv);
}
