// The libFuzzer entry of one target, chosen at build time.
#include "FuzzTargets.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const velmo::fuzz::Target *target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "velmo-fuzz";
    static char *argv[] = {name, nullptr};
    // Sockets and timers need an application object.
    new QCoreApplication(argc, argv);
    target = velmo::fuzz::targetNamed(QStringLiteral(VELMO_FUZZ_TARGET));
    if (!target)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        target->run(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const velmo::fuzz::PropertyFailure &failure) {
        std::fprintf(stderr, "property broken: %s\n", failure.what());
        std::abort();
    }
    return 0;
}
