/*
 * Draws come from one process-wide Mersenne Twister seeded from random_device, unless a
 * CTestRandom has switched on the shared script. While it is on, each draw takes the script's next
 * value and every draw is recorded. CTestRandom clears the script both when made and when
 * destroyed, so neither values nor draws carry over between tests.
 */
#include "platform/base/Utils/CRandomNumber.h"

#include <algorithm>
#include <deque>
#include <random>
#include <utility>

namespace QuorrelGames
{
namespace
{
std::mt19937& Engine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// The values of the live CTestRandom, if any: one thread draws.
struct stScript
{
    bool active = false;
    std::deque<int> values;
    std::vector<CTestRandom::stDraw> draws;
};

stScript& Script()
{
    static stScript script;
    return script;
}
}

CRandomNumber::CRandomNumber(int min, int max)
{
    // The bounds as the caller gave them, before any swap, are what the record keeps.
    const int first = min;
    const int second = max;
    if (min > max)
        std::swap(min, max);
    stScript& script = Script();
    if (script.active && !script.values.empty())
    {
        // A scripted value outside the bounds is clamped: 9 for a draw of 1 to 6 gives 6.
        m_value = std::clamp(script.values.front(), min, max);
        script.values.pop_front();
    }
    else
        m_value = std::uniform_int_distribution<int>(min, max)(Engine());
    // Draws are still recorded once the scripted values run out.
    if (script.active)
        script.draws.push_back(CTestRandom::stDraw{first, second, m_value});
}

CRandomNumber::operator int() const { return m_value; }

void CRandomNumber::Seed(unsigned int seed) { Engine().seed(seed); }

CTestRandom::CTestRandom(std::initializer_list<int> values)
{
    Script() = stScript();
    Script().active = true;
    Add(values);
}

CTestRandom::~CTestRandom() { Script() = stScript(); }

void CTestRandom::Add(std::initializer_list<int> values)
{
    Script().values.insert(Script().values.end(), values.begin(), values.end());
}

const std::vector<CTestRandom::stDraw>& CTestRandom::GetDraws() const { return Script().draws; }

int CTestRandom::GetRemaining() const { return static_cast<int>(Script().values.size()); }
}
