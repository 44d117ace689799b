/*
 * Moves an entity along a glide track built from a named scene description. The track is
 * registered for updates, and a render node of the path's own is hung on it as a guide. Starting
 * the track registers a game action. Each progress callback sets the entity at the track's
 * progress and moves the guide ahead of it. When the track finishes, the entity is set at the end
 * and the action is marked finished for the action manager to clear. The destructor marks a
 * running action finished, stops and detaches the track and destroys the guide node.
 */
#include "Games/Wobbleton/core/CEntityPath.h"

#include "foundation/CRenderer.h"
#include "foundation/CSceneMarshal.h"
#include "foundation/IRenderScene.h"
#include "Games/Wobbleton/core/CGameActionManager.h"
#include "Games/Wobbleton/gameplay/IGameEntity.h"
#include "platform/base/Utils/qeString.h"

using QuorrelGames::tagPOINT3D;

namespace
{
// How far the guide runs ahead of the track's progress.
const float GUIDE_LEAD = 0.2f;

// Each call uses a fresh renderer wrapper; the scene may be null, and every caller checks.
IRenderScene* Scene()
{
    CRenderer renderer;
    return renderer.GetScene();
}

// Paths built from one track description are told apart by a number.
int g_pathCount = 0;
}

CEntityPath::CEntityPath(IGameEntity* entity) : m_actionId(-1), m_entity(entity), m_guide(nullptr), m_built(false) {}

CEntityPath::~CEntityPath()
{
    // A path destroyed mid-run still lets the action manager drop its action at the next update.
    if (m_actionId != -1)
        CGameActionManager::GetInstance()->MarkFinished(m_actionId);
    if (IGlideTrack* track = m_track.GetObject())
    {
        track->Stop();
        track->DetachNode();
    }
    if (IRenderScene* scene = Scene())
        scene->DestroyNode(m_guide, false);
}

bool CEntityPath::Build(const wchar_t* trackName)
{
    IGlideTrack* track = m_track.GetObject();
    // A path is built at most once; a failed attempt leaves m_built false, so Build can be called
    // again.
    if (m_built || !track || !trackName || !*trackName)
        return false;
    CSceneMarshal sceneMarshal;
    // A track without a line to follow is no path.
    if (!sceneMarshal.CreateNamedObject(trackName, track, 0, false) || track->GetPointCount() < 2)
        return false;
    QuorrelGames::qeString name;
    // For "river" this gives "river_path0", then "river_path1"; the counter is never reset and
    // advances even when registration then fails.
    name.Format(L"%s_path%d", trackName, g_pathCount++);
    track->SetName(name);
    if (!sceneMarshal.RegisterObject(track, OBJECT_UPDATE))
        return false;
    m_track.SetSink(this);
    // Without a scene, m_guide stays null.
    if (IRenderScene* scene = Scene())
        m_guide = scene->CreateNode(RENDER_SCENE_MAIN, true, nullptr);
    m_track.AttachNode(m_guide);
    m_built = true;
    return true;
}

int CEntityPath::Follow()
{
    // A path already being followed keeps its action and gets -1.
    if (!m_built || m_actionId != -1)
        return -1;
    m_track.Start();
    // Register writes the action id into m_actionId, which OnFinished and the destructor use.
    return CGameActionManager::GetInstance()->Register(m_actionId);
}

void CEntityPath::OnProgress(IGlideTrack* track)
{
    const float progress = track->GetProgress();
    if (m_entity)
    {
        tagPOINT3D here;
        track->GetPointAt(&here, progress);
        m_entity->SetPosition(&here);
    }
    // The guide is not moved when its lead point would pass the end: with length 5.0 and progress
    // 4.85, 5.05 exceeds 5.0, so it keeps its last position.
    if (track->GetLength() < progress + GUIDE_LEAD)
        return;
    tagPOINT3D ahead;
    track->GetPointAt(&ahead, progress + GUIDE_LEAD);
    if (IRenderScene* scene = Scene())
        scene->SetNodePosition(m_guide, &ahead);
}

void CEntityPath::OnFinished(IGlideTrack* track)
{
    if (m_entity)
    {
        tagPOINT3D end;
        // Sets the entity at the end point, whatever the last progress was.
        track->GetPointAt(&end, track->GetLength());
        m_entity->SetPosition(&end);
    }
    if (m_actionId != -1)
        CGameActionManager::GetInstance()->MarkFinished(m_actionId);
    // Cleared so that Follow can run again and the destructor does not mark the action a second
    // time.
    m_actionId = -1;
}
