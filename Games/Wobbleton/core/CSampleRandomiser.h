#pragma once

#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "platform/base/Utils/qeArray.h"
#include "platform/base/Utils/qeString.h"

// Plays the level's ambient samples at random moments: after a random pause
// one sample picked at random sounds, and the next pause begins with it.
//
// Section "SampleRandomiser": "frequencyMin" and "frequencyMax" bound the
// pause in ms; "sample1", "sample2" and so on name the sounds.
class CSampleRandomiser : public IGameTimerSink
{
public:
    CSampleRandomiser();
    // Stops the pause, whose timer would call a deleted randomiser.
    ~CSampleRandomiser();
    CSampleRandomiser(const CSampleRandomiser&) = delete;
    CSampleRandomiser& operator=(const CSampleRandomiser&) = delete;

    // False, reported, for a pause past its bounds (CMediaBounds).
    bool LoadSettings();
    // Starts afresh: the first sample sounds after the first pause. Without
    // samples it only stops.
    void Start();
    // Cancels the pause and stops the sample that sounds.
    void Stop();
    void ClearSamples();
    // Plays a sample when playing is on, and arms the next pause when none
    // runs.
    void PlayRandomSample();

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override;
    void OnTimerComplete(int timerId) override;

    int GetSampleCount() const { return m_samples.GetSize(); }
    int GetTimerId() const { return m_timerId; }
    const QuorrelGames::qeString& GetCurrentSample() const { return m_currentSample; }
    bool IsPlayingEnabled() const { return m_playingEnabled; }

private:
    QuorrelGames::qeArray<QuorrelGames::qeString, const QuorrelGames::qeString&> m_samples;
    int m_frequencyMin;
    int m_frequencyMax;
    int m_timerId;
    QuorrelGames::qeString m_currentSample;
    bool m_playingEnabled;
};
