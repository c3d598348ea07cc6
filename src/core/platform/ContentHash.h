#pragma once
// A fast 64-bit hash of a byte stream, the same however the stream is cut
// into pieces: a reader and a writer of one file agree on it.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace radovaru {

class ContentHash {
public:
    void add(std::string_view bytes)
    {
        const char* p = bytes.data();
        std::size_t n = bytes.size();
        total_ += n;
        while (n > 0 && held_ > 0) {
            carry_[held_++] = *p++;
            --n;
            if (held_ == 8) {
                mix(load(carry_));
                held_ = 0;
            }
        }
        while (n >= 8) {
            mix(load(p));
            p += 8;
            n -= 8;
        }
        while (n > 0) {
            carry_[held_++] = *p++;
            --n;
        }
    }
    std::uint64_t value() const
    {
        std::uint64_t h = h_;
        for (unsigned i = 0; i < held_; ++i)
            h = (h ^ static_cast<unsigned char>(carry_[i])) * kPrime;
        h ^= total_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    static std::uint64_t load(const char* p)
    {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }
    void mix(std::uint64_t w)
    {
        h_ ^= w;
        h_ *= 0x9E3779B97F4A7C15ULL;
        h_ ^= h_ >> 29;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
    std::uint64_t total_ = 0;
    char carry_[8] = {};
    unsigned held_ = 0;
};

} // namespace radovaru
