#include "core/platform/Clock.h"

namespace radovaru {

namespace {
const Clock* g_clock = nullptr;
} // namespace

const Clock& appClock()
{
    static SystemClock real;
    return g_clock ? *g_clock : real;
}

void setClock(const Clock* clock) { g_clock = clock; }

} // namespace radovaru
