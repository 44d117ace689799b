-- Wobbleton's tutorial. On the first story levels the overlay's image clips
-- explain how to play. Each lesson is given once: it is marked complete in
-- the player's store as soon as the player has had it.
--
-- Frames and clips are numbered from 1, in the order settings/ui.xml lists
-- them.

local FRAME_LEFT = 1
local FRAME_BOTTOM = 2

local CLIP_PICK = 1
local CLIP_SWING = 2
local CLIP_TARGET = 3
local CLIP_GOLD = 4
local CLIP_CLOCK = 5

-- Lessons, by their number in the store.
local LESSON_MOVES = 1 -- the target shape, picking a block, swinging it
local LESSON_GOLD = 2  -- gold gathered
local LESSON_CLOCK = 3 -- the time limit

local STORY = 0      -- QC_GetPlayMode in a story level
local GOLD_TYPE = 1  -- collects that add to the gold

local READ_MS = 6000     -- how long a clip stays out
local BREATH_MS = 800    -- between two clips
local SETTLE_MS = 1500   -- after the level has started
-- The game tells a script of a lit cell clicked, not of a block picked: the
-- lit-cell tip waits until the player has had time to pick a block after
-- the picking tip, and shows only while no block has swung.
local REMINDER = "swing reminder"
local REMINDER_MS = 10000

local levelRun = 0        -- counts level starts: a lesson ends with its level
local movesLesson = false -- the moves lesson runs: the player has not swung a block yet
local reminderId = nil
local stuckHintGiven = false

local function InStory()
    return QC_GetPlayMode() == STORY
end

local function Needs(lesson)
    return InStory() and not QC_IsTutorialComplete(lesson)
end

-- Shows a clip and gives the player time to read it; false, showing
-- nothing, once the lesson's level has been left or started again.
local function Show(run, frame, clip)
    if run ~= levelRun or not InStory() then
        return false
    end
    QC_ActivateImageClip(frame, clip, READ_MS)
    QC_WaitForTimeout(READ_MS + BREATH_MS)
    return true
end

-- A tip of the moves lesson: only while no block has swung yet.
local function ShowMove(run, clip)
    return movesLesson and Show(run, FRAME_LEFT, clip)
end

-- The shape to build, then how a block is picked; how it swings into a lit
-- cell comes with the reminder, once a block can have been picked.
local function MovesLesson(run)
    QC_WaitForTimeout(SETTLE_MS)
    if ShowMove(run, CLIP_TARGET) and ShowMove(run, CLIP_PICK) and movesLesson and run == levelRun then
        reminderId = QC_StartTimer(REMINDER, REMINDER_MS)
    end
end

local function ClockLesson(run)
    QC_WaitForTimeout(SETTLE_MS)
    if Show(run, FRAME_BOTTOM, CLIP_CLOCK) then
        QC_SetTutorialComplete(LESSON_CLOCK)
    end
end

local function Start(lesson)
    local run = levelRun
    QC_RunCoroutine(coroutine.create(function() lesson(run) end))
end

local function EndMovesLesson()
    movesLesson = false
    if reminderId then
        QC_StopTimer(reminderId)
        reminderId = nil
    end
end

function QS_OnInitialise()
end

function QS_OnLevelStarted(level)
    levelRun = levelRun + 1
    EndMovesLesson()
    stuckHintGiven = false
    if level == 1 and Needs(LESSON_MOVES) then
        movesLesson = true
        Start(MovesLesson)
    elseif level == 2 and Needs(LESSON_CLOCK) then
        Start(ClockLesson)
    end
end

-- The player clicked a lit cell: a block swings. The moves are learnt.
function QS_OnBlockHighlightSelected()
    if movesLesson then
        EndMovesLesson()
        QC_SetTutorialComplete(LESSON_MOVES)
    end
end

-- A block with nowhere to go: once a level, while the moves are new.
function QS_OnSelectedBlockCannotMove()
    if not stuckHintGiven and Needs(LESSON_MOVES) then
        stuckHintGiven = true
        QC_ActivateImageClip(FRAME_BOTTOM, CLIP_PICK, READ_MS)
    end
end

function QS_OnCollectCollected(collectType)
    if collectType == GOLD_TYPE and Needs(LESSON_GOLD) then
        QC_ActivateImageClip(FRAME_BOTTOM, CLIP_GOLD, READ_MS)
        QC_SetTutorialComplete(LESSON_GOLD)
    end
end

function QS_OnScriptTimerProgress(name, remainingMs)
end

-- The player has had the picking tip and time to pick a block, and has not
-- swung one yet: how a picked block swings.
function QS_OnScriptTimerComplete(name)
    if name == REMINDER then
        reminderId = nil
        if movesLesson and InStory() then
            QC_ActivateImageClip(FRAME_LEFT, CLIP_SWING, READ_MS)
        end
    end
end
