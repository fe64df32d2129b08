#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// Random numbers, in two grades. Strong draws come from the system's generator and are for keys
// and anything an opponent must not guess; seeded draws come from a fast generator for decorations,
// picks and effects. Tests inject a scripted sequence that every draw then takes its values from.
class RandomSource
{
public:
    static RandomSource& shared();

    // Strong: the operating system's generator (getrandom, else /dev/urandom).
    uint32_t strongU32();
    // False only when the system generator is unavailable; out is then left unfilled.
    bool strongBytes(unsigned char* out, size_t size);

    // Seeded: a Mersenne twister, seeded from the strong generator until seed() is called.
    void seed(uint32_t value);
    uint32_t seededU32();
    // Uniform in [0, 1), from the seeded generator.
    float uniform();

    // Tests: while a script is set, every draw takes the next script value (a byte takes its low 8
    // bits; uniform() maps v to (v >> 8) / 2^24, so 0x80000000 gives 0.5), starting over at its end.
    void setScript(std::vector<uint32_t> values);
    void clearScript();
    bool isScripted() const { return !m_script.empty(); }

private:
    RandomSource();
    uint32_t nextScripted();

    std::mt19937 m_seeded;
    std::vector<uint32_t> m_script;
    size_t m_scriptPos = 0;
};

} // namespace engine
