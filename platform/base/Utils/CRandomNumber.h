#pragma once

#include <initializer_list>
#include <vector>

#pragma GCC visibility push(default)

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

// Replaces the draws for tests: while one exists, every CRandomNumber in every
// library of the process takes the next of the values the test gave, kept
// within the draw's bounds; once they run out, draws are random again. Each
// draw is written down with the bounds it asked for.
class CTestRandom
{
public:
    struct stDraw
    {
        int min;
        int max;
        int value;
    };

    explicit CTestRandom(std::initializer_list<int> values = {});
    ~CTestRandom();
    CTestRandom(const CTestRandom&) = delete;
    CTestRandom& operator=(const CTestRandom&) = delete;

    // Appends values to those still to come.
    void Add(std::initializer_list<int> values);
    // The draws taken since it was made, oldest first.
    const std::vector<stDraw>& GetDraws() const;
    // How many of the given values are still to come.
    int GetRemaining() const;
};
}
#pragma GCC visibility pop
