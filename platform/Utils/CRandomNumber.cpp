/*
 * Draws a uniform integer from a closed range when the object is built, using one Mersenne Twister
 * that the whole process shares.
 */
#include "platform/Utils/CRandomNumber.h"

#include <random>
#include <utility>

namespace QuorrelGames
{
namespace
{
std::mt19937& Engine()
{
    // Made on first use and seeded from random_device unless Seed is called.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}

CRandomNumber::CRandomNumber(int min, int max)
{
    // Reversed bounds are swapped, so (6, 1) draws from 1 to 6.
    if (min > max)
        std::swap(min, max);
    m_value = std::uniform_int_distribution<int>(min, max)(Engine());
}

CRandomNumber::operator int() const
{
    return m_value;
}

void CRandomNumber::Seed(unsigned int seed)
{
    // Reseeding makes every later draw, from any instance, repeat the same sequence.
    Engine().seed(seed);
}
}
