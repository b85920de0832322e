#include "midi/SequencerPlayer.h"

#include "midi/MeasureLength.h"
#include "midi/SongContainer.h"
#include "midi/TempoMap.h"

#include <algorithm>

namespace {
enum Repeat { kProgram, kProgramMsb, kBankMsb, kProgramLsb, kBankLsb };
constexpr int kSongEndLeaf = 1;
constexpr int kLeaves = 264;
} // namespace

ToQ1::ToQ1(SongContainer& song, PlayerOutput& output) : song_(song), output_(output)
{
    Reset();
}

ToQ1::~ToQ1()
{
    client_.Detach();
    CloseTracks();
}

void ToQ1::Reset()
{
    for (auto& table : repeats_)
        table.fill(-1);
    measure_ = MakeSongEventMeasure(0, 0, kFourFour, 7, 0);
    notes_.Reset();
    measureCounter_ = 0;
    currentTick_ = previousTick_ = 0;
}

void ToQ1::ForgetPrograms()
{
    for (auto& table : repeats_)
        table.fill(-1);
}

void ToQ1::CloseTracks()
{
    stop_ = true;
    for (auto& cursor : cursors_)
        cursor.reset();
}

bool ToQ1::ReadPending(int track)
{
    SongEventRecord record;
    if (!cursors_[track] || cursors_[track]->Read(&record, 1, true) == 0)
        record = MakeSongEventEnd();
    pending_[track] = record;
    return record.kind() != kEventEnd;
}

int ToQ1::PlayStart(int32_t startTick)
{
    Reset();
    tree_.Initialise(kLeaves, 0);
    for (auto& cursor : cursors_)
        cursor.reset();
    liveTracks_ = 0;
    for (int track = 0; track < kLeaves; ++track) {
        const bool wanted = track == SongTracks::kMeasure || track == SongTracks::kTempo || track == SongTracks::kChord ||
                            (track >= SongTracks::kFirstMidi && track <= SongTracks::kLastMidi && song_.Track(track) &&
                             song_.Track(track)->count() > 1);
        if (wanted)
            cursors_[track] = song_.OpenTrackCursor(track);
    }
    client_.Attach(&song_);
    recordsSeen_ = song_.counters()[TrackContainers::kCounterRecords];
    for (int track = SongTracks::kFirstMidi; track <= SongTracks::kLastMidi; ++track)
        trackCounts_[track] = song_.TrackChangeCount(track);
    selection_ = song_.selection();
    stop_ = measureEnded_ = selectionOnly_ = false;

    const int startMeasure = song_.TickToMeasure(startTick);
    lastMeasure_ = song_.LastPlayOrderMeasure();
    if (startMeasure < 1 || startMeasure > lastMeasure_) {
        CloseTracks();
        return -1;
    }
    // From the song's start the clock starts at 0, wherever the play order's first measure lies.
    const double startMs = startTick == 0 ? 0.0 : SongPositionToMilliseconds(startMeasure, startTick, song_);
    clock_.Start(startTick, startMs, TempoAt(startTick, song_), 100);

    for (int track = 0; track < kLeaves; ++track) {
        if (!cursors_[track]) {
            tree_.Remove(track);
            continue;
        }
        ++liveTracks_;
        tree_.Set(track, 0);
        cursors_[track]->SetIndex(0);
        ReadPending(track);
        tree_.Advance(track, 0, pending_[track].offset());
    }
    measureCounter_ = playedMeasure_ = song_.TickToMeasure(startTick) - 1;
    while (tree_.RootLeaf() >= 0 && tree_.RootTime() < startTick) {
        const int track = tree_.RootLeaf();
        current_ = pending_[track];
        if (current_.kind() == kEventEnd) {
            --liveTracks_;
            if (track == SongTracks::kMeasure)
                measureEnded_ = true;
            else
                tree_.Remove(track);
            if (track != SongTracks::kMeasure)
                continue;
        }
        if (current_.kind() == kEventMeasure)
            measure_ = current_;
        ReadPending(track);
        tree_.Advance(track, current_.step(), pending_[track].offset());
    }
    // The song ends through the measure count.
    tree_.Set(kSongEndLeaf, TournamentTree::kNever);
    message_ = PlayerMessage{};
    return 0;
}

int32_t ToQ1::PositionTrack(int track, int32_t tick)
{
    TrackCursor& cursor = *cursors_[track];
    cursor.SetIndex(0);
    int32_t at = 0;
    SongEventRecord record;
    while (cursor.Read(&record, 1, true) == 1 && record.kind() != kEventEnd) {
        if (at + record.offset() >= tick) {
            pending_[track] = record;
            tree_.Set(track, at);
            tree_.Advance(track, 0, record.offset());
            return at;
        }
        at += record.step();
    }
    pending_[track] = MakeSongEventEnd();
    tree_.Set(track, TournamentTree::kNever);
    return -1;
}

void ToQ1::RepositionEditedTracks()
{
    const uint16_t records = song_.counters()[TrackContainers::kCounterRecords];
    if (records == recordsSeen_)
        return;
    recordsSeen_ = records;
    for (int track = SongTracks::kFirstMidi; track <= SongTracks::kLastMidi; ++track) {
        if (!cursors_[track])
            continue;
        const int count = song_.TrackChangeCount(track);
        if (count == trackCounts_[track])
            continue;
        trackCounts_[track] = count;
        PositionTrack(track, currentTick_);
    }
}

bool ToQ1::Run()
{
    if (stop_)
        return true;
    RepositionEditedTracks();
    while (!stop_) {
        const int32_t treeTime = tree_.RootTime();
        if (!notes_.Empty() && notes_.Earliest() <= treeTime) {
            if (!clock_.IsDue(notes_.Earliest()))
                return false;
            currentTick_ = notes_.Earliest();
            notes_.Pop(&message_);
            message_.milliseconds = clock_.lastMilliseconds();
            if (message_.data1 != 0)
                Output();
            continue;
        }
        if (tree_.RootLeaf() < 0 || !clock_.IsDue(treeTime))
            return false;
        currentTick_ = treeTime;
        message_ = PlayerMessage{};
        message_.tick = currentTick_;
        message_.milliseconds = clock_.lastMilliseconds();
        if (NextEvent())
            Output();
    }
    return stop_;
}

void ToQ1::Output()
{
    // The clock follows the tempo whatever the output does with it.
    if (message_.trackCode == kCodeTempo)
        clock_.SetTempo(static_cast<int>(message_.value32 & 0xFFFF));
    output_.Send(message_);
    previousTick_ = currentTick_;
}

bool ToQ1::MeasureEvent()
{
    const int track = SongTracks::kMeasure;
    if (!measureEnded_ && pending_[track].kind() == kEventEnd)
        measureEnded_ = true;
    SongEventRecord record;
    if (measureEnded_) {
        record = measure_;
        record.setStep(static_cast<uint16_t>(PlayerMeasureTicks(measure_.bytes[5])));
    } else {
        record = pending_[track];
        ReadPending(track);
    }
    const int offset = measureEnded_ ? 0 : pending_[track].offset();
    tree_.Advance(track, record.step(), offset);
    if (record.kind() != kEventMeasure)
        return false;
    ++measureCounter_;
    if (measureCounter_ > lastMeasure_) {
        tree_.Set(kSongEndLeaf, currentTick_);
    } else {
        int measure = measureCounter_, repeats = 0;
        song_.PlayOrderMeasure(measureCounter_, &measure, &repeats);
        measure = std::max(measure, 1);
        if (measure != playedMeasure_ + 1) {
            record = JumpToMeasure(measure);
            message_.tick = currentTick_;
        }
        playedMeasure_ = measure;
    }
    measure_ = record;
    message_.trackCode = kCodeMeasure;
    message_.value16 = static_cast<uint16_t>(measureCounter_);
    message_.data1 = record.bytes[5];
    return true;
}

SongEventRecord ToQ1::JumpToMeasure(int measure)
{
    const int32_t to = song_.GetMeasureStartTick(measure);
    const double milliseconds = clock_.lastMilliseconds();
    notes_.Shift(to - currentTick_);
    for (int track = 0; track < kLeaves; ++track)
        if (cursors_[track] && track != SongTracks::kMeasure)
            PositionTrack(track, to);
    currentTick_ = to;
    clock_.Reanchor(to, milliseconds, TempoAt(to, song_));

    const int track = SongTracks::kMeasure;
    const int32_t at = PositionTrack(track, to);
    tree_.Set(track, to);
    SongEventRecord record;
    if (at == to && pending_[track].kind() == kEventMeasure) {
        measureEnded_ = false;
        record = pending_[track];
        ReadPending(track);
        tree_.Advance(track, record.step(), pending_[track].offset());
    } else {
        // Past the last measure record: measures go on with the signature in force.
        measureEnded_ = true;
        record = MakeSongEventMeasure(0, 0, song_.GetMeasureSignature(measure), 7, 0);
        tree_.Advance(track, PlayerMeasureTicks(record.bytes[5]), 0);
    }
    return record;
}

bool ToQ1::IsSelectedNote(int track, const SongEventRecord& note) const
{
    return selection_.exists() && selection_.tracks.test(static_cast<size_t>(track)) && note.selected();
}

bool ToQ1::NextEvent()
{
    const int leaf = tree_.RootLeaf();
    if (leaf == kSongEndLeaf) {
        while (!notes_.Empty()) {
            notes_.Pop(&message_);
            message_.milliseconds = clock_.lastMilliseconds();
            if (message_.data1 != 0)
                Output();
        }
        notes_.Reset();
        message_ = PlayerMessage{};
        message_.trackCode = kCodeSongEnd;
        message_.tick = currentTick_;
        message_.milliseconds = clock_.lastMilliseconds();
        stop_ = true;
        tree_.Remove(kSongEndLeaf);
        return true;
    }
    if (leaf == SongTracks::kMeasure)
        return MeasureEvent();
    current_ = pending_[leaf];
    ReadPending(leaf);
    if (current_.kind() == kEventEnd) {
        --liveTracks_;
        tree_.Remove(leaf);
        return false;
    }
    tree_.Advance(leaf, current_.step(), pending_[leaf].offset());
    return ProcessEvent(leaf);
}

bool ToQ1::ProcessEvent(int track)
{
    const SongEventRecord& e = current_;
    message_.trackCode = static_cast<uint16_t>(track);
    const uint8_t kind = e.kind();
    if (kind >= 1 && kind <= 0x7F) {
        if (selectionOnly_ && !IsSelectedNote(track, e))
            return false;
        if (e.gate() == 0)
            return false;
        const int result = notes_.Add(currentTick_ + e.gate(), track, kind, kind, e.bytes[6]);
        if (result != -1)
            return false;
        message_.status = 0x90;
        message_.data1 = kind;
        message_.data2 = e.bytes[6];
        return true;
    }
    switch (kind) {
    case kEventMeasure:
        message_.trackCode = kCodeMeasure;
        message_.value16 = static_cast<uint16_t>(measureCounter_);
        message_.data1 = e.bytes[5];
        return true;
    case kEventChord:
        message_.trackCode = kCodeChord;
        message_.value32 = static_cast<uint32_t>(e.U16(4) | e.U16(6) << 16);
        return true;
    case kEventPolyPressure:
    case kEventPitchBend:
        message_.status = kind;
        message_.data1 = e.bytes[4];
        message_.data2 = e.bytes[5];
        return true;
    case kEventChannelPressure:
        message_.status = kind;
        message_.data1 = e.bytes[4];
        return true;
    case kEventControl: {
        const int controller = e.bytes[4], value = e.bytes[5];
        if (controller == 0 || controller == 32) {
            int32_t& last = repeats_[controller == 0 ? kBankMsb : kBankLsb][track];
            if (last == value)
                return false;
            last = value;
        }
        message_.status = kind;
        message_.data1 = static_cast<uint8_t>(controller);
        message_.data2 = static_cast<uint8_t>(value);
        return true;
    }
    case kEventProgram: {
        const int program = e.bytes[4];
        if (repeats_[kProgram][track] == program && repeats_[kProgramMsb][track] == repeats_[kBankMsb][track] &&
            repeats_[kProgramLsb][track] == repeats_[kBankLsb][track])
            return false;
        repeats_[kProgram][track] = program;
        repeats_[kProgramMsb][track] = repeats_[kBankMsb][track];
        repeats_[kProgramLsb][track] = repeats_[kBankLsb][track];
        message_.status = kind;
        message_.data1 = static_cast<uint8_t>(program);
        return true;
    }
    case kEventUserExclusive:
    case kEventExclusiveData:
        ForgetPrograms();
        message_.status = kind;
        message_.value16 = e.U16(4);
        message_.data1 = e.bytes[6];
        return true;
    case kEventTempo:
        message_.trackCode = kCodeTempo;
        message_.value32 = static_cast<uint32_t>(e.U16(4) | e.U16(6) << 16);
        return true;
    default:
        return false;
    }
}
