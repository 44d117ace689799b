#pragma once

#include "foundation/CImageWidget.h"

// The phases of a pulse.
enum EPulsePhase
{
    PULSE_STOPPED = 0,
    PULSE_FADING_IN = 1,
    PULSE_HOLDING_VISIBLE = 2,
    PULSE_HOLDING_INVISIBLE = 3,
    PULSE_FADING_OUT = 4,
};

// An image that pulses: it fades in, stays, fades out, stays away, and again,
// until it is stopped or its total time has passed. The fades move by frame
// time and end on the clock. Times from section "Pulser": "pulseduration"
// (the total, 0: until stopped), "pulseinduration", "pulseoutduration" and
// "pulseidleduration" (each hold), in ms.
class CPulser
{
public:
    CPulser();
    CPulser(const CPulser&) = delete;
    CPulser& operator=(const CPulser&) = delete;

    // Binds the image and reads the times; false for an empty name or an
    // image that is not there.
    bool Load(const wchar_t* name);
    // Starts from invisible, fading in; nothing while it runs.
    void Start(bool show);
    // The alpha stays where it was.
    void Stop(bool hide);
    void Update(float dt);

    int GetPhase() const { return m_phase; }
    float GetAlpha() const { return m_alpha; }
    bool IsRunning() const { return m_phaseStart != 0 && m_phase != PULSE_STOPPED; }

private:
    // One step of a fade: by frame time, snapped to its end by the clock.
    void FadeStep(float dt, unsigned int now);
    // Alpha per second of a fade that lasts ms; 0 for a fade of no time,
    // which ends at its first step.
    static float FadeRate(unsigned int ms);

    CImageWidget m_image;
    unsigned int m_total;      // ms
    unsigned int m_fadeIn;     // ms
    unsigned int m_fadeOut;    // ms
    unsigned int m_hold;       // ms
    unsigned int m_phaseStart; // tick; 0: stopped
    unsigned int m_pulseStart; // tick
    float m_alpha;
    float m_rate; // alpha per second
    int m_phase;  // EPulsePhase
};
