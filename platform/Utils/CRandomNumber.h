#pragma once

namespace QuorrelGames
{
// A whole number drawn evenly from min to max, both included (the bounds may
// come in either order).
class CRandomNumber
{
public:
    CRandomNumber(int min, int max);
    operator int() const;

    // Makes the draws repeatable, for tests.
    static void Seed(unsigned int seed);

private:
    int m_value;
};
}
