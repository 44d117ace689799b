#pragma once

struct IGlideTrack;

// Listens to a track as its node travels along it.
struct IGlideTrackSink
{
    virtual void OnStarted(IGlideTrack* track) = 0;
    // The node moved; the progress is IGlideTrack::GetProgress.
    virtual void OnProgress(IGlideTrack* track) = 0;
    // The node reached the end of the track; sent once per start.
    virtual void OnFinished(IGlideTrack* track) = 0;

protected:
    ~IGlideTrackSink() = default;
};
