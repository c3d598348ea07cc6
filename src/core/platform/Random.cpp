#include "core/platform/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace radovaru {

namespace {

class ClockRandom : public Random {
public:
    void seedFromClock() override
    {
        engine_.seed(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
    }
    double uniform() override
    {
        // The distribution may round up to 1.0; keep the promise of [0, 1).
        const double v = dist_(engine_);
        return v < 1.0 ? v : std::nextafter(1.0, 0.0);
    }

private:
    std::mt19937 engine_{std::random_device{}()};
    std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

Random* g_random = nullptr;

} // namespace

Random& randomSource()
{
    static ClockRandom fallback;
    return g_random ? *g_random : fallback;
}

void setRandom(Random* r) { g_random = r; }
} // namespace radovaru
