#pragma once

// What the collect system asks of the HUD's collect counter: to show itself
// or not when a level's collect settings are read, and the gold total, which
// decides whether collects that take gold may drop and stay.
struct ICollectCounter
{
    virtual void Show(bool show) = 0;
    virtual int GetCount() = 0;

protected:
    ~ICollectCounter() = default;
};
