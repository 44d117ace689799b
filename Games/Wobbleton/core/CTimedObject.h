#pragma once

// The time limit of a level: a clock on the system tick count counting the
// remaining time down, with two warning cues, each played at most once for
// the object's lifetime (at 30 s and at 10 s left).
class CTimedObject
{
public:
    CTimedObject();
    virtual ~CTimedObject();
    // Called whenever the remaining time changed.
    virtual void OnTimeChanged(int remainingMs);

    // The section's "duration" (ms) becomes the remaining time; a null or
    // empty name changes nothing. False for a duration past its bounds
    // (CMediaBounds), which is reported and changes nothing.
    bool LoadTimeLimit(const wchar_t* section);
    // A new limit of ms (0: none); the clock is not started.
    void SetTimeLimit(int ms);
    // Adds ms to the remaining time (bought time); it counts from the next update.
    void AddTime(int ms);
    bool HasTimeLimit() const { return m_hasTimeLimit; }
    int GetRemainingTime() const { return m_remaining; }
    bool IsTimedOut() const { return m_timedOut; }

    void Start();
    // A running clock stops; Resume lets it run again. A clock that was not
    // running stays stopped.
    void Pause();
    void Resume();
    void Stop();
    void Update();
    void Tick(float dt);

protected:
    // Plays a cue when its threshold is first crossed, or stops both when the
    // clock is not running.
    void UpdateCues(int remainingMs, bool running);

    int m_remaining;       // ms
    int m_startTick;       // 0: the clock is stopped
    bool m_hasTimeLimit;
    bool m_timedOut;
    bool m_reminderPlayed; // a level that sells time clears these to let the cues sound again
    bool m_criticalPlayed;
    bool m_pausedWhileRunning; // Resume restarts the clock
};
