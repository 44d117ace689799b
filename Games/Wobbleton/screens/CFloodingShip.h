#pragma once

#include "foundation/CModelKit.h"
#include "foundation/CRouteKit.h"
#include "foundation/CSparkKit.h"
#include "foundation/IRouteKitSink.h"
#include "Games/Wobbleton/core/IStageEventsSink.h"
#include "Games/Wobbleton/screens/CSinkingShip.h"
#include "Games/Wobbleton/screens/CThemeScreens.h"

// The flooding ship: the sinking ship's water without the parrot and its
// cage, where the time running out is not the end: a message in a bottle
// (the mesh "sos_mesh") drifts along its route ("sos_path") to a point above
// the risen water, sparkles there ("sos_effect"), and clicking it wins; the
// theme screens of the sector then close the mini-game.
class CFloodingShip : public CSinkingShip, public CThemeScreens, public IRouteKitSink, public IStageEventsSink
{
public:
    explicit CFloodingShip(const wchar_t* stateName);
    ~CFloodingShip() override;

    // The bottle's kind of object is reported when clicked; the theme
    // screens load before the mini-game itself.
    bool Load() override;
    bool LoadLevel() override;
    void ShowLevel(bool show) override;
    void Exit() override;
    void Release() override;
    // The theme screens are its exit panel: Escape does not open the
    // in-game menu over them.
    bool IsPanelShown() override;
    // Once the time has run out the bottle sets off.
    void OnTimeChanged(int remainingMs) override;

    void OnStarted(IRouteKit* route) override;
    void OnProgress(IRouteKit* route, float t) override;
    void OnFinished(IRouteKit* route) override;

    void OnLevelStarted(unsigned short) override {}
    void OnShapeSolved(unsigned short) override {}
    // A click on the bottle, once it has arrived, wins.
    void OnObjectPicked(void* node, int pickKind) override;
    void OnTimePurchased(int) override {}

    CModelKit& GetSosMesh() { return m_sosMesh; }
    CRouteKit& GetSosRoute() { return m_sosRoute; }
    CSparkKit& GetSosEffect() { return m_sosEffect; }
    bool HasSosArrived() const { return m_sosArrived; }

private:
    void PlaceSosMesh(IRouteKit* route);

    CModelKit m_sosMesh;
    CRouteKit m_sosRoute;
    CSparkKit m_sosEffect;
    // Where the effect plays relative to the bottle, as its description
    // placed it.
    QuorrelGames::tagPOINT3D m_effectOffset;
    bool m_sosArrived; // the bottle has reached the end of its route
    bool m_listening;  // with the event hub, GAME_EVENTS_STAGE
};
