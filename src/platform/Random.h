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

// Returns planned numbers in turn (cycling; 0 when none are planned) and
// counts the seedings.
class FakeRandom : public Random {
public:
    std::vector<double> values;
    int seeds = 0;
    // Plans new numbers, starting from the first.
    void plan(std::vector<double> v)
    {
        values = std::move(v);
        next_ = 0;
    }
    void seedFromClock() override { ++seeds; }
    double uniform() override;

private:
    std::size_t next_ = 0;
};

} // namespace radovaru
