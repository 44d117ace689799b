#pragma once

#include "foundation/CGlideTrack.h"
#include "foundation/IGlideTrackSink.h"

struct IGameEntity;

// Takes an entity along a glide track. The track carries a guide node of the
// path's own, kept 0.2 ahead of the track's progress; the entity stands at
// the track's progress. Following the path is a game action, finished when
// the track ends.
class CEntityPath final : public IGlideTrackSink
{
public:
    explicit CEntityPath(IGameEntity* entity);
    // Destroys the guide node; the wrapper destroys the track object.
    ~CEntityPath();
    CEntityPath(const CEntityPath&) = delete;
    CEntityPath& operator=(const CEntityPath&) = delete;

    // Builds the track from its description and hangs the guide node on it;
    // false when the description gives no line of at least two points.
    bool Build(const wchar_t* trackName);
    // Starts the track; the game action's id, -1 when the path is not built
    // or runs already.
    int Follow();

    void OnStarted(IGlideTrack*) override {}
    void OnProgress(IGlideTrack* track) override;
    void OnFinished(IGlideTrack* track) override;

    int GetActionId() const { return m_actionId; }
    HRenderNode GetGuideNode() const { return m_guide; }
    IGlideTrack* GetTrack() { return m_track.GetObject(); }

private:
    CGlideTrack m_track;
    int m_actionId;
    IGameEntity* m_entity;
    HRenderNode m_guide;
    bool m_built;
};
