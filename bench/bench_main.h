#pragma once

// Runs the benchmarks registered so far, with the command line's options: the body of every
// benchmark's main().

#include <benchmark/benchmark.h>

inline int RunRegisteredBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
