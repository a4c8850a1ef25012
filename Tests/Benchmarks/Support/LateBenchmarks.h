#pragma once

#include <vector>

namespace velmo::bench {

// Benchmarks whose list is known only once the application runs (which
// scenes it builds, for instance): BenchMain calls each registration after
// the application is made and before the benchmarks run.
using Registration = void (*)();

inline std::vector<Registration> &lateRegistrations()
{
    static std::vector<Registration> registrations;
    return registrations;
}

struct RegisterLate {
    explicit RegisterLate(Registration registration) { lateRegistrations().push_back(registration); }
};

} // namespace velmo::bench
