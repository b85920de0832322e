// The sequencer player: merges a song's tracks in time order, keeps the
// sounding notes, drops repeated bank and program changes, follows tempo
// and measures, and ends at the end of the last measure. Run once per
// rendered block up to the clock's deadline.
#pragma once

#include "midi/NoteOffQueue.h"
#include "midi/PlaybackClock.h"
#include "midi/PlayerMessage.h"
#include "midi/SongEvent.h"
#include "midi/TournamentTree.h"
#include "midi/TrackContainerClient.h"
#include "midi/TrackCursor.h"

#include <array>
#include <memory>

class SongContainer;

// Where the player's messages go.
class PlayerOutput {
public:
    virtual ~PlayerOutput() = default;
    virtual void Send(const PlayerMessage& message) = 0;
};

class ToQ1 {
public:
    ToQ1(SongContainer& song, PlayerOutput& output);
    virtual ~ToQ1();
    ToQ1(const ToQ1&) = delete;
    ToQ1& operator=(const ToQ1&) = delete;

    // Prepares playback from startTick: 0, or -1 when the start measure lies past the last measure.
    int PlayStart(int32_t startTick);
    // Plays every event due before the clock's deadline; the stop flag.
    bool Run();
    void CloseTracks();

    PlaybackClock& clock() { return clock_; }
    bool stopped() const { return stop_; }
    int measureCounter() const { return measureCounter_; }
    int lastMeasure() const { return lastMeasure_; }

protected:
    virtual void Output();
    virtual void Reset();
    // Takes the next event of the winning leaf; true when a message is ready.
    virtual bool NextEvent();
    virtual bool ProcessEvent(int track);

private:
    bool ReadPending(int track);
    bool MeasureEvent();
    void ForgetPrograms();

    SongContainer& song_;
    PlayerOutput& output_;
    PlaybackClock clock_;
    TournamentTree tree_;
    NoteOffQueue notes_;
    TrackContainerClient client_;
    std::array<std::unique_ptr<TrackCursor>, 276> cursors_;
    std::array<SongEventRecord, 276> pending_{};
    std::array<std::array<int32_t, 276>, 5> repeats_{};
    SongEventRecord measure_{};
    SongEventRecord current_{};
    PlayerMessage message_;
    int32_t currentTick_ = 0;
    int32_t previousTick_ = 0;
    int liveTracks_ = 0;
    int measureCounter_ = 0;
    int lastMeasure_ = 0;
    bool stop_ = false;
    bool measureEnded_ = false;
};
