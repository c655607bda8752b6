#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one seeded random engine behind every random draw of the game and the engine, so a
/// seed makes a whole run repeatable.
class Random {
public:
    static Random& shared();

    void seed(std::uint32_t value) { m_engine.seed(value); }
    std::uint32_t nextU32() { return static_cast<std::uint32_t>(m_engine()); }
    /// Uniform in [0, 1).
    float next01() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform in [-1, 1).
    float nextMinus1To1() { return next01() * 2.0f - 1.0f; }

private:
    std::mt19937 m_engine{5489u};
};

}  // namespace engine
