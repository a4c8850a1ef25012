/*
 * Runs the benchmarks inside a Qt application; the platform, offscreen unless the environment
 * names one, is set first because QApplication reads it while being constructed.
 */
#include "LateBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (velmo::bench::Registration registration : velmo::bench::lateRegistrations())
        registration();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
