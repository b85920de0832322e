// The sequencer player: merges a song's tracks in time order, keeps the
// sounding notes, drops repeated bank and program changes, follows tempo,
// measures and the measure play order, picks up tracks edited while it
// plays, and ends at the end of the last measure. Run once per rendered
// block up to the clock's deadline.
#pragma once

#include "midi/NoteOffQueue.h"
#include "midi/PlaybackClock.h"
#include "midi/PlayerMessage.h"
#include "midi/SongEvent.h"
#include "midi/TournamentTree.h"
#include "midi/TrackContainers.h"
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
    // Plays only the notes the song's selection (as PlayStart found it) marks.
    void SetSelectionOnly(bool on) { selectionOnly_ = on; }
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
    // Puts a track's next record at the first one that plays at or after tick;
    // the tick of that record, -1 when the track has ended before it.
    int32_t PositionTrack(int track, int32_t tick);
    void RepositionEditedTracks();
    bool MeasureEvent();
    // Continues at the start of another measure; the record that starts it.
    SongEventRecord JumpToMeasure(int measure);
    bool IsSelectedNote(int track, const SongEventRecord& note) const;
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
    int playedMeasure_ = 0;
    int lastMeasure_ = 0;
    bool stop_ = false;
    bool measureEnded_ = false;
    bool selectionOnly_ = false;
    SongSelection selection_;
    uint16_t recordsSeen_ = 0;
    std::array<int, 276> trackCounts_{};
};
