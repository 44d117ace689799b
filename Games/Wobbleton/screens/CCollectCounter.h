#pragma once

#include "foundation/CImageWidget.h"
#include "foundation/CTextWidget.h"
#include "Games/Wobbleton/core/ICollectsEventsSink.h"
#include "Games/Wobbleton/gameplay/ICollectCounter.h"

// The gold gathered in the current level: gold collects add their value,
// collects that take gold subtract theirs, and the total never goes below 0.
// It also pays for bought time, and the player store keeps it as the
// profile's gold count.
class CCollectCounter : public ICollectsEventsSink, public ICollectCounter
{
public:
    CCollectCounter();
    CCollectCounter(const CCollectCounter&) = delete;
    CCollectCounter& operator=(const CCollectCounter&) = delete;

    // Binds "CollectImage" and "CollectText", listens to the collects and
    // becomes the counter the collect system reads.
    bool Initialise();
    void Shutdown();
    // Shown only when asked to and the current level has collects that count
    // gold.
    void Show(bool show) override;
    // The total grows by amount (shrinks for a negative one), never below 0.
    void Add(int amount);
    // Back to 0, shown.
    void Reset();
    int GetCount() override { return m_total; }

    void OnCollectDropped(int, int) override {}
    void OnCollectCollected(int type, int value, int potIndex) override;
    void OnCollectReserved(int) override {}
    void OnCollectExpired(int) override {}
    void OnCollectCollided(int) override {}

private:
    void SetTotal(int total);

    CImageWidget m_image;
    CTextWidget m_text;
    int m_total;
};
