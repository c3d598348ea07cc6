#pragma once
// The random number generator, behind an interface so that tests fix the
// numbers drawn.

#include <cstddef>
#include <utility>
#include <vector>

namespace radovaru {

class Random {
public:
    virtual ~Random() = default;
    // Seeds the generator from the system clock.
    virtual void seedFromClock() = 0;
    // A uniform number in [0, 1).
    virtual double uniform() = 0;
};

// The program-wide generator (a clock-seeded Mersenne twister unless a test
// installs another).
Random& randomSource();
void setRandom(Random* r);


} // namespace radovaru
