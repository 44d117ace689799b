#pragma once

#include "Games/Wobbleton/core/CGameLevel.h"
#include "Games/Wobbleton/core/CGameStateImpl.h"
#include "Games/Wobbleton/core/CSampleRandomiser.h"
#include "Games/Wobbleton/core/IGameTimerSink.h"
#include "Games/Wobbleton/core/IStageControls.h"
#include "Games/Wobbleton/core/IStageEventsSink.h"
#include "Games/Wobbleton/core/IStateEventsSink.h"
#include "Games/Wobbleton/gameplay/CArrangement.h"
#include "Games/Wobbleton/gameplay/CTargetShapeView.h"
#include "Games/Wobbleton/gameplay/CWitchDoctor.h"
#include "platform/base/Utils/qeString.h"

// The state in which one puzzle level is played: it loads the level file
// (the package "Stage") with its board, target view, environment, camera,
// player input, collects, gold pots and instructor; runs the level's clock,
// music and ambient samples; and decides how the level ends: the shape
// solved, the time run out, or the player leaving through the in-game menu.
//
// Section "Stage" of the level file: "themetrack" (the music's sound name),
// "duration" (ms, the time limit; none when missing),
// "levelcompleteduration" (ms the camera turns round the solved board),
// "allowtimepurchases" and "instructor" (a character of the world's
// settings).
class CStage : public CGameStateImpl,
               public CGameLevel,
               public IStateEventsSink,
               public IStageEventsSink,
               public IGameTimerSink,
               public IStageControls
{
public:
    explicit CStage(const wchar_t* stateName);
    ~CStage() override;

    // The state factory's maker: a stage in the queued play mode.
    static CGameState* Create(const wchar_t* stateName, int playMode);
    // The live stage, when the current level state is one; null otherwise.
    static CStage* GetLiveStage();

    bool Load() override;
    void Enter() override;
    void Exit() override;
    void Pause() override;
    void Resume() override;
    void Update(float dt) override;
    bool OnKeyDown(int key) override;
    // Until its play has stopped.
    bool CanOpenMenu() override;
    bool OnKeyUp(int key) override;
    bool OnMouseMove(int x, int y, int dx, int dy, int buttons) override;
    bool OnLeftButtonDown(int x, int y, int buttons) override;
    bool OnRightButtonDown(int x, int y, int buttons) override;
    void Release() override;

    void OnTimeChanged(int remainingMs) override;

    void OnStateCreated(int stateId) override {}
    void OnStateChanged(int stateId) override {}
    void OnIntroFinished() override;

    void OnLevelStarted(unsigned short level) override {}
    void OnShapeSolved(unsigned short level) override;
    void OnObjectPicked(void* node, int pickKind) override {}
    void OnTimePurchased(int remainingMs) override;

    void OnTimerProgress(int timerId, int remainingMs, int msSinceLastProgress) override {}
    void OnTimerComplete(int timerId) override;

    // What the screens over the stage ask of it.
    int GetPlayMode() override { return m_playMode; }
    void SetBlockInputEnabled(bool enabled) override { m_arrangement.SetInputEnabled(enabled); }
    void SetPlayMode(int playMode) { m_playMode = playMode; }
    CArrangement* GetArrangement() { return &m_arrangement; }
    CTargetShapeView* GetTargetShapeView() { return &m_targetView; }
    CWitchDoctor* GetInstructor() { return &m_instructor; }
    CSampleRandomiser* GetSampleRandomiser() { return &m_sampleRandomiser; }

    bool IsIntroShown() const { return m_introShown; }
    bool HasInstructor() const { return m_hasInstructor; }
    bool AllowsTimePurchases() const { return m_allowTimePurchases; }
    bool IsPlayStopped() const { return m_playStopped; }
    bool IsQuickCompleteOn() const { return m_quickComplete; }
    const QuorrelGames::qeString& GetThemeTrack() const { return m_themeTrack; }
    int GetCompletionTimerId() const { return m_completionTimerId; }
    int GetLevelCompleteDuration() const { return m_levelCompleteDuration; }

    void Show(bool show);
    void PlayMusic(bool on);
    void StopPlay();
    void CheckQuickComplete(int key);

private:
    bool LoadSteps();
    bool LoadLevelPackage();
    bool LoadSettings();
    bool LoadInstructor();
    // The solved level's last view: the camera turns round the board until
    // the completion timer ends.
    void ShowSolvedBoard();
    // Play begins: the blocks shuffled when the board asks for it, the intro
    // closed when it is up, the clock started.
    void StartPlay(bool closeIntro);

    CArrangement m_arrangement;
    CTargetShapeView m_targetView;
    bool m_introShown;
    bool m_hasInstructor;
    bool m_allowTimePurchases;
    bool m_playStopped;
    bool m_quickComplete;
    // The level-solved screen is up or its rain runs: the end of the rain's
    // time ends the level as solved.
    bool m_rainPending;
    QuorrelGames::qeString m_themeTrack;
    CWitchDoctor m_instructor;
    CSampleRandomiser m_sampleRandomiser;
    int m_completionTimerId;
    int m_levelCompleteDuration; // ms
    int m_playMode;
    bool m_registered; // with the hub, as a state and a stage sink
    bool m_exited;     // left: the factory removes it at its next update
};
