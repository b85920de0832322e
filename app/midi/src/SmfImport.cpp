#include "midi/SmfImport.h"

#include "SmfReader.h"
#include "midi/MeasureLength.h"
#include "midi/SongContainer.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>
#include <strings.h>
#include <vector>

namespace {
constexpr int kMidiParts = 256;
constexpr int64_t kLongestSong = 0x3FFFFFFF;

struct PartEvent {
    int64_t tick;
    size_t order; // the file position of the event, of its note-on for a note
    SongEventRecord record;
    std::vector<uint8_t> data; // pool item of an exclusive-data event
};

struct Conversion {
    int division;
    bool smpte;
    int64_t Ticks(uint64_t fileTick) const
    {
        // SMPTE time runs at a fixed 120 BPM: 960 ticks a second.
        const long double scale = smpte ? 960.0L / division : 480.0L / division;
        return static_cast<int64_t>(fileTick * scale);
    }
};

int SmpteTicksPerSecond(int division)
{
    const int fps = -static_cast<int8_t>(division >> 8);
    return (fps == 29 ? 30 : fps) * (division & 0xFF);
}

std::vector<uint8_t> ExclusiveItem(const std::vector<uint8_t>& message)
{
    std::vector<uint8_t> item(56, 0);
    const size_t length = std::min<size_t>(message.size(), 0xFFFF - 56);
    item[22] = static_cast<uint8_t>(length);
    item[23] = static_cast<uint8_t>(length >> 8);
    item.insert(item.end(), message.begin(), message.begin() + length);
    return item;
}

uint8_t SignatureByte(const std::vector<uint8_t>& bytes)
{
    const int numerator = std::clamp<int>(bytes[0], 1, 16);
    const int denominator = std::clamp(1 << std::min<int>(bytes[1], 4), 1, 16);
    return static_cast<uint8_t>((numerator - 1) << 4 | (denominator - 1));
}

// One measure record per measure up to the last signature change.
std::vector<SongEventRecord> MeasureRecords(std::vector<std::pair<int64_t, uint8_t>> signatures)
{
    std::vector<SongEventRecord> records;
    if (signatures.empty())
        return records;
    std::stable_sort(signatures.begin(), signatures.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    uint8_t signature = kFourFour;
    int64_t start = 0;
    size_t next = 0;
    while (next < signatures.size() && records.size() < 0x100000) {
        while (next < signatures.size() && signatures[next].first <= start)
            signature = signatures[next++].second;
        int64_t end = start + MeasureTicks(signature);
        // A change inside a measure starts a new measure there.
        if (next < signatures.size() && signatures[next].first < end)
            end = signatures[next].first;
        records.push_back(MakeSongEventMeasure(static_cast<uint16_t>(end - start), 0, signature, 7, 0));
        start = end;
    }
    return records;
}

void InsertSorted(SongContainer& song, int track, std::vector<PartEvent>& events)
{
    std::sort(events.begin(), events.end(), [](const PartEvent& a, const PartEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    auto cursor = song.OpenTrackCursor(track);
    cursor->SeekTick(0);
    int64_t at = 0;
    for (PartEvent& e : events) {
        // The cursor stays after the last event inserted: seeking again to
        // the same tick would walk back over every event already there, and
        // the insert forward over them again.
        if (e.tick != at)
            cursor->SeekTick(static_cast<int32_t>(e.tick - at), true);
        at = e.tick;
        if (e.data.empty())
            cursor->InsertAtTick(&e.record, 1, false);
        else
            cursor->InsertEventWithData(e.record, e.data.data(), static_cast<int>(e.data.size()), false);
    }
}
} // namespace

int ImportStandardMidiFile(SongContainer& song, const uint8_t* data, size_t size, std::string* error)
{
    SmfFile file;
    bool notMidi = false;
    std::string reason;
    if (!ReadSmf(data, size, &file, &reason, &notMidi)) {
        if (error)
            *error = "The MIDI file cannot be read: " + reason + ".";
        return notMidi ? kSmfNotMidi : (reason.find("not supported") != std::string::npos ? kSmfUnsupported : kSmfMalformed);
    }
    const bool smpte = (file.division & 0x8000) != 0;
    const Conversion convert{smpte ? SmpteTicksPerSecond(file.division) : file.division, smpte};
    for (uint64_t end : file.trackEnds)
        if (convert.Ticks(end) > kLongestSong) {
            if (error)
                *error = "The MIDI file cannot be read: the song is too long.";
            return kSmfMalformed;
        }

    // Parts by (file track, channel) in order of appearance; a file track's
    // SysEx goes to its first part.
    std::map<std::pair<int, int>, int> partOf;
    std::vector<int> partChannel, partTrack;
    auto part = [&](int track, int channel) {
        auto found = partOf.find({track, channel});
        if (found != partOf.end())
            return found->second;
        int p = static_cast<int>(partChannel.size());
        if (p >= kMidiParts) {
            // Out of parts: share the first part of the same channel.
            p = static_cast<int>(std::find(partChannel.begin(), partChannel.end(), channel) - partChannel.begin());
            if (p >= kMidiParts)
                p = 0;
        } else {
            partChannel.push_back(channel);
            partTrack.push_back(track);
        }
        partOf[{track, channel}] = p;
        return p;
    };
    std::vector<int> firstChannel(file.trackCount, -1);
    for (const SmfEvent& e : file.events)
        if (e.status < 0xF0 && firstChannel[e.track] < 0)
            firstChannel[e.track] = e.status & 0x0F;

    std::vector<std::vector<PartEvent>> parts(kMidiParts);
    std::vector<PartEvent> tempos;
    std::vector<std::pair<int64_t, uint8_t>> signatures;
    std::vector<std::string> trackNames(file.trackCount);
    // Sounding notes per (track, channel, note): their start ticks and velocities.
    struct Sounding {
        int64_t tick;
        size_t order;
        uint8_t velocity;
    };
    std::map<std::tuple<int, int, int>, std::deque<Sounding>> sounding;
    auto endNote = [&](int track, int channel, int note, int64_t tick) {
        auto found = sounding.find({track, channel, note});
        if (found == sounding.end() || found->second.empty())
            return;
        const Sounding start = found->second.front();
        found->second.pop_front();
        const int64_t gate = std::min<int64_t>(tick - start.tick, 0xFFFF);
        parts[part(track, channel)].push_back(
            {start.tick, start.order, MakeSongEventNote(0, static_cast<uint8_t>(note), static_cast<uint16_t>(gate), start.velocity, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), {}});
    };

    for (size_t order = 0; order < file.events.size(); ++order) {
        const SmfEvent& e = file.events[order];
        const int64_t tick = convert.Ticks(e.tick);
        if (e.status == 0xFF) {
            if (e.metaType == 0x51 && e.bytes.size() >= 3 && !smpte) {
                const uint32_t perQuarter = uint32_t(e.bytes[0]) << 16 | e.bytes[1] << 8 | e.bytes[2];
                const uint64_t tempo = perQuarter ? 6000000000ull / perQuarter : 0xFFFF;
                tempos.push_back({tick, order, MakeSongEventTempo(0, static_cast<uint16_t>(std::clamp<uint64_t>(tempo, 1, 0xFFFF))), {}});
            } else if (e.metaType == 0x58 && e.bytes.size() >= 2) {
                signatures.emplace_back(tick, SignatureByte(e.bytes));
            } else if (e.metaType == 0x03 && trackNames[e.track].empty()) {
                trackNames[e.track].assign(e.bytes.begin(), e.bytes.end());
            }
            continue;
        }
        if (e.status == 0xF0 || e.status == 0xF7) {
            std::vector<uint8_t> message;
            if (e.status == 0xF0)
                message.push_back(0xF0);
            message.insert(message.end(), e.bytes.begin(), e.bytes.end());
            if (message.empty())
                continue;
            const int channel = std::max(firstChannel[e.track], 0);
            parts[part(e.track, channel)].push_back({tick, order, MakeSongEventItem(0, kEventExclusiveData, 0), ExclusiveItem(message)});
            continue;
        }
        const int channel = e.status & 0x0F;
        const int kind = e.status & 0xF0;
        if (kind == 0x90 && e.data2 > 0) {
            // Note 0 cannot be held: its number is the record kind of a silent event.
            if (e.data1 != 0)
                sounding[{e.track, channel, e.data1}].push_back({tick, order, e.data2});
            part(e.track, channel);
        } else if (kind == 0x80 || kind == 0x90) {
            endNote(e.track, channel, e.data1, tick);
        } else {
            parts[part(e.track, channel)].push_back({tick, order, MakeSongEventShort(0, static_cast<uint8_t>(kind), e.data1, e.data2), {}});
        }
    }
    // Notes still sounding end with their track.
    for (auto& [key, starts] : sounding)
        while (!starts.empty())
            endNote(std::get<0>(key), std::get<1>(key), std::get<2>(key), convert.Ticks(file.trackEnds[std::get<0>(key)]));

    song.Clear();
    song.ResetSong();
    for (size_t p = 0; p < partChannel.size(); ++p) {
        song.SetPortChannel(static_cast<int>(p), static_cast<uint8_t>(partChannel[p]));
        if (!trackNames[partTrack[p]].empty())
            song.SetPartName(static_cast<int>(p), trackNames[partTrack[p]]);
    }
    {
        auto tempo = song.OpenTrackCursor(SongTracks::kTempo);
        tempo->SetIndex(0);
        tempo->DeleteWithData(nullptr, tempo->count() - 1);
    }
    if (tempos.empty() || std::min_element(tempos.begin(), tempos.end(), [](auto& a, auto& b) { return a.tick < b.tick; })->tick > 0)
        tempos.insert(tempos.begin(), {0, 0, MakeSongEventTempo(0, 12000), {}});
    InsertSorted(song, SongTracks::kTempo, tempos);
    const std::vector<SongEventRecord> measures = MeasureRecords(signatures);
    if (!measures.empty()) {
        auto cursor = song.OpenTrackCursor(SongTracks::kMeasure);
        cursor->SetIndex(0);
        cursor->InsertRecords(measures.data(), static_cast<int>(measures.size()), false);
    }
    for (int p = 0; p < kMidiParts; ++p)
        if (!parts[p].empty())
            InsertSorted(song, SongTracks::kFirstMidi + p, parts[p]);
    song.ResetTrackCursors();
    return kSmfImported;
}

int ImportSongFile(SongContainer& song, const std::string& path, std::string* error)
{
    const size_t dot = path.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    for (const char* own : {".qv2", ".qv3", ".qvt"})
        if (strcasecmp(extension.c_str(), own) == 0) {
            if (error)
                *error = "Song files of this kind (" + extension + ") cannot be imported; import a Standard MIDI File (.mid) instead.";
            return kSmfUnsupported;
        }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "The MIDI file cannot be opened: " + path;
        return kSmfUnreadable;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ImportStandardMidiFile(song, bytes.data(), bytes.size(), error);
}
