#include "scsiemu/EmulatedRecorder.h"

#include "scsi/ScsiRequest.h"

#include <algorithm>
#include <cstring>

namespace scsiemu {

using namespace scsi;

namespace {

constexpr int kFrameBytes = 2352;

int Bcd(std::uint8_t value) { return (value >> 4) * 10 + (value & 0x0F); }
int MsfFrames(int m, int s, int f) { return m * 4500 + s * 75 + f; }

void PutMsf(std::uint8_t* out, int frames) {
    out[0] = static_cast<std::uint8_t>(frames / 4500);
    out[1] = static_cast<std::uint8_t>(frames / 75 % 60);
    out[2] = static_cast<std::uint8_t>(frames % 75);
}

// The Q-channel and CD-Text CRC, bit by bit, as a receiver checks it.
std::uint16_t Crc16(const std::uint8_t* data, int size) {
    std::uint16_t crc = 0;
    for (int i = 0; i < size; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

bool CrcMatches(const std::uint8_t* data, int size) {
    const std::uint16_t crc = static_cast<std::uint16_t>(~Crc16(data, size));
    return data[size] == (crc >> 8) && data[size + 1] == (crc & 0xFF);
}

} // namespace

struct EmulatedRecorder::Answer {
    std::uint8_t status = kStatusGood;
    std::uint8_t sense[18] = {};
    std::uint32_t transferred = 0;
};

EmulatedRecorder::EmulatedRecorder(RecorderOptions options) : options_(std::move(options)) {
    page05_[0] = 0x05;
    page05_[1] = 0x32;
    page05_[2] = 0x01; // track-at-once until told otherwise
    page05_[4] = 0x08;
    page01_[0] = 0x01;
    page01_[1] = 0x0A;
    page01_[2] = 0x20;
    refusedReads_ = {0xD8, 0xD4, 0xD5}; // vendor commands this drive does not know
}

void EmulatedRecorder::Check(Answer& answer, int key, int asc, int ascq) {
    answer.status = kStatusCheckCondition;
    answer.sense[0] = 0x70;
    answer.sense[2] = static_cast<std::uint8_t>(key);
    answer.sense[7] = 10;
    answer.sense[12] = static_cast<std::uint8_t>(asc);
    answer.sense[13] = static_cast<std::uint8_t>(ascq);
    answer.transferred = 0;
}

bool EmulatedRecorder::Send(PassThroughRecord& record) {
    PassThroughDirect& header = record.header;
    commands_.emplace_back(header.cdb, header.cdb + std::min<int>(header.cdbLength, 16));
    Answer answer;
    auto* data = static_cast<std::uint8_t*>(header.dataBuffer);
    const std::uint32_t length = data == nullptr ? 0 : header.dataTransferLength;
    Execute(header.cdb, data, length, answer);
    header.scsiStatus = answer.status;
    if (header.dataIn == kTransferIn)
        header.dataTransferLength = std::min(answer.transferred, length);
    std::memset(record.SenseBuffer(), 0, header.senseInfoLength);
    std::memcpy(record.SenseBuffer(), answer.sense, std::min<std::size_t>(header.senseInfoLength, sizeof answer.sense));
    return true;
}

void EmulatedRecorder::Execute(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer) {
    const std::uint8_t opcode = cdb[0];
    if (refusedCommands_.count(opcode) != 0)
        return Check(answer, 5, 0x20, 0);
    if (opcode == 0x12)
        return Inquiry(data, length, answer);
    if (opcode == 0x1B) { // the tray moves with or without a disc
        trayOpen_ = (cdb[4] & 3) == 2;
        return;
    }
    if (notReady_ || !hasDisc_ || trayOpen_)
        return Check(answer, 2, 0x3A, 0);
    if (unitAttention_) {
        unitAttention_ = false;
        return Check(answer, 6, 0x28, 0);
    }
    switch (opcode) {
    case 0x00: // TEST UNIT READY
    case 0x01: // REZERO UNIT
        return;
    case 0x1E:
        locked_ = (cdb[4] & 1) != 0;
        return;
    case 0x5A:
        return ModeSense(cdb, data, length, answer);
    case 0x55:
        return ModeSelect(data, length, answer);
    case 0x51:
        return ReadDiscInformation(data, length, answer);
    case 0x52:
        return ReadTrackInformation(data, length, answer);
    case 0x43:
        return ReadToc(cdb, data, length, answer);
    case 0xBB:
        readSpeed_ = static_cast<int>(Be16(cdb + 2));
        writeSpeed_ = static_cast<int>(Be16(cdb + 4));
        return;
    case 0x54: // SEND OPC INFORMATION
        if (!blank_)
            Check(answer, 5, 0x21, 0);
        return;
    case 0x5D:
        return SendCueSheet(data, std::min(length, Be24(cdb + 6)), answer);
    case 0x2A:
        return Write(cdb, data, length, answer);
    case 0x35:
        if (blank_ && !frames_.empty())
            Finalise();
        return;
    case 0xBE:
    case 0xB9:
    case 0x28:
    case 0xD8:
    case 0xD4:
    case 0xD5:
        return ReadSector(cdb, data, length, answer);
    default:
        return Check(answer, 5, 0x20, 0);
    }
}

void EmulatedRecorder::Inquiry(std::uint8_t* data, std::uint32_t length, Answer& answer) {
    std::uint8_t reply[96] = {};
    reply[0] = 0x05;
    reply[1] = 0x80;
    reply[4] = sizeof reply - 5;
    auto field = [&](int offset, int size, const std::string& text) {
        std::memset(reply + offset, ' ', static_cast<std::size_t>(size));
        std::memcpy(reply + offset, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(size)));
    };
    field(8, 8, options_.vendor);
    field(16, 16, options_.product);
    field(32, 4, options_.revision);
    answer.transferred = std::min<std::uint32_t>(length, sizeof reply);
    std::memcpy(data, reply, answer.transferred);
}

void EmulatedRecorder::ModeSense(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer) {
    const int pageControl = cdb[2] >> 6;
    const int pageCode = cdb[2] & 0x3F;
    std::vector<std::uint8_t> page;
    if (pageCode == 0x05) {
        page.assign(page05_.begin(), page05_.end());
        if (pageControl == 1) {
            std::fill(page.begin() + 2, page.end(), 0);
            page[2] = static_cast<std::uint8_t>((options_.changeableBufe ? 0x40 : 0) | 0x1F);
            page[3] = 0xFF;
            page[4] = 0x0F;
        } else if (pageControl == 2) {
            std::fill(page.begin() + 2, page.end(), 0);
            page[2] = 0x01;
            page[4] = 0x08;
            page[3] = 0x04;  // defaults a host must not keep blindly
            page[8] = 0x20;
        }
    } else if (pageCode == 0x01) {
        page.assign(page01_.begin(), page01_.end());
    } else if (pageCode == 0x2A) {
        page.assign(22, 0);
        page[0] = 0x2A;
        page[1] = 20;
        page[2] = 0x03;
        page[3] = options_.writer ? 0x03 : 0x00;
        PutBe16(page.data() + 12, static_cast<std::uint32_t>(options_.bufferKb));
    } else {
        return Check(answer, 5, 0x24, 0);
    }
    std::vector<std::uint8_t> reply(8, 0);
    reply.insert(reply.end(), page.begin(), page.end());
    PutBe16(reply.data(), static_cast<std::uint32_t>(reply.size() - 2));
    answer.transferred = std::min<std::uint32_t>(length, static_cast<std::uint32_t>(reply.size()));
    std::memcpy(data, reply.data(), answer.transferred);
}

void EmulatedRecorder::ModeSelect(const std::uint8_t* data, std::uint32_t length, Answer& answer) {
    if (length < 10)
        return Check(answer, 5, 0x1A, 0);
    const std::uint32_t offset = 8 + Be16(data + 6);
    if (offset + 2 > length || offset + 2 + data[offset + 1] > length)
        return Check(answer, 5, 0x1A, 0);
    const std::uint8_t* page = data + offset;
    const int pageCode = page[0] & 0x3F;
    if (pageCode == 0x01) {
        std::copy(page, page + std::min<std::size_t>(page01_.size(), page[1] + 2u), page01_.begin());
        return;
    }
    if (pageCode != 0x05 || page[1] + 2u < page05_.size())
        return Check(answer, 5, 0x26, 0);
    const int writeType = page[2] & 0x0F;
    const int blockType = page[4] & 0x0F;
    if ((page[2] & 0x40) && !options_.changeableBufe)
        return Check(answer, 5, 0x26, 0);
    const bool sessionAtOnce = writeType == 2 && blockType == 8;
    const bool raw = writeType == 3 && blockType >= 1 && blockType <= 3;
    if (!(sessionAtOnce || raw) || (raw && options_.refusesRaw) || (raw && blockType != 1 && options_.refusesPw))
        return Check(answer, 5, 0x26, 0);
    std::copy(page, page + page05_.size(), page05_.begin());
}

void EmulatedRecorder::ReadDiscInformation(std::uint8_t* data, std::uint32_t length, Answer& answer) {
    std::uint8_t reply[34] = {};
    PutBe16(reply, sizeof reply - 2);
    reply[2] = blank_ ? 0x00 : 0x0E; // empty, or complete with a complete last session
    reply[3] = 1;
    if (blank_) {
        PutMsf(reply + 17, options_.leadInStart);
        PutMsf(reply + 21, 79 * 4500 + 59 * 75 + 74);
    } else {
        std::memset(reply + 16, 0xFF, 8);
    }
    answer.transferred = std::min<std::uint32_t>(length, sizeof reply);
    std::memcpy(data, reply, answer.transferred);
}

void EmulatedRecorder::ReadTrackInformation(std::uint8_t* data, std::uint32_t length, Answer& answer) {
    std::uint8_t reply[36] = {};
    PutBe16(reply, sizeof reply - 2);
    reply[2] = 1;
    reply[3] = 1;
    reply[6] = blank_ ? 0x40 : 0x00;
    answer.transferred = std::min<std::uint32_t>(length, sizeof reply);
    std::memcpy(data, reply, answer.transferred);
}

void EmulatedRecorder::ReadToc(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer) {
    if (blank_ || tracks_.empty())
        return Check(answer, 5, 0x24, 0);
    const bool msf = (cdb[1] & 0x02) != 0;
    const int format = cdb[2] & 0x0F;
    const std::uint32_t allocation = std::min(length, Be16(cdb + 7));
    std::vector<std::uint8_t> reply(4, 0);
    auto address = [&](std::uint8_t* out, int absolute) {
        if (msf) {
            out[0] = 0;
            PutMsf(out + 1, absolute);
        } else {
            PutBe32(out, static_cast<std::uint32_t>(absolute - 150));
        }
    };
    const int first = tracks_.front().number, last = tracks_.back().number;
    if (format == 0 || format == 1) {
        reply[2] = static_cast<std::uint8_t>(format == 0 ? first : 1);
        reply[3] = static_cast<std::uint8_t>(format == 0 ? last : 1);
        auto descriptor = [&](int control, int number, int absolute) {
            std::uint8_t d[8] = {0, static_cast<std::uint8_t>(0x10 | control), static_cast<std::uint8_t>(number), 0};
            address(d + 4, absolute);
            reply.insert(reply.end(), d, d + 8);
        };
        if (format == 1) {
            descriptor(tracks_.front().control, first, tracks_.front().start);
        } else {
            for (const auto& track : tracks_)
                descriptor(track.control, track.number, track.start);
            descriptor(tracks_.front().control, 0xAA, leadOut_);
        }
    } else if (format == 2) {
        reply[2] = 1;
        reply[3] = static_cast<std::uint8_t>(tracks_.back().session);
        auto descriptor = [&](int session, int control, int point, int pm, int ps, int pf) {
            const std::uint8_t d[11] = {static_cast<std::uint8_t>(session), static_cast<std::uint8_t>(0x10 | control),
                                        0, static_cast<std::uint8_t>(point), 0, 0, 0, 0,
                                        static_cast<std::uint8_t>(pm), static_cast<std::uint8_t>(ps),
                                        static_cast<std::uint8_t>(pf)};
            reply.insert(reply.end(), d, d + 11);
        };
        const int control = tracks_.front().control;
        descriptor(1, control, 0xA0, first, 0, 0);
        descriptor(1, control, 0xA1, last, 0, 0);
        descriptor(1, control, 0xA2, leadOut_ / 4500, leadOut_ / 75 % 60, leadOut_ % 75);
        for (const auto& track : tracks_)
            descriptor(track.session, track.control, track.number, track.start / 4500, track.start / 75 % 60,
                       track.start % 75);
    } else if (format == 5) {
        if (cdText_.empty())
            return Check(answer, 5, 0x24, 0);
        reply.insert(reply.end(), cdText_.begin(), cdText_.end());
    } else {
        return Check(answer, 5, 0x24, 0);
    }
    PutBe16(reply.data(), static_cast<std::uint32_t>(reply.size() - 2));
    answer.transferred = std::min<std::uint32_t>(allocation, static_cast<std::uint32_t>(reply.size()));
    std::memcpy(data, reply.data(), answer.transferred);
}

const DiscTrack* EmulatedRecorder::TrackAt(int absolute) const {
    const DiscTrack* found = nullptr;
    for (const auto& track : tracks_)
        if (track.start - 150 <= absolute)
            found = &track;
    return found;
}

void EmulatedRecorder::ReadSector(const std::uint8_t* cdb, std::uint8_t* data, std::uint32_t length, Answer& answer) {
    const std::uint8_t opcode = cdb[0];
    if (refusedReads_.count(opcode) != 0)
        return Check(answer, 5, 0x20, 0);
    if (blank_)
        return Check(answer, 5, 0x21, 0);
    int start = 0, count = 0, expectedType = 0, fields = 0x10;
    if (opcode == 0xBE) {
        start = static_cast<int>(Be32(cdb + 2)) + 150;
        count = static_cast<int>(Be24(cdb + 6));
        expectedType = (cdb[1] >> 2) & 7;
        fields = cdb[9];
    } else if (opcode == 0xB9) {
        start = MsfFrames(cdb[3], cdb[4], cdb[5]);
        count = MsfFrames(cdb[6], cdb[7], cdb[8]) - start;
        expectedType = (cdb[1] >> 2) & 7;
        fields = cdb[9];
    } else if (opcode == 0x28) {
        start = static_cast<int>(Be32(cdb + 2)) + 150;
        count = static_cast<int>(Be16(cdb + 7));
        expectedType = 2; // READ(10) reads user data of data sectors only
    } else {
        start = static_cast<int>(Be24(cdb + 3)) + 150;
        count = 1;
    }
    if (count <= 0)
        return;
    std::uint32_t written = 0;
    for (int absolute = start; absolute < start + count; ++absolute) {
        const DiscTrack* track = TrackAt(absolute);
        if (track == nullptr || absolute >= leadOut_)
            return Check(answer, 5, 0x21, 0);
        const bool dataTrack = (track->control & 4) != 0;
        if ((expectedType == 1 && dataTrack) || (expectedType >= 2 && !dataTrack))
            return Check(answer, 5, 0x64, 0);
        if (unreadable_.count(absolute) != 0)
            return Check(answer, 3, 0x11, 0);
        std::uint8_t sector[kFrameBytes] = {};
        const auto frame = frames_.find(absolute);
        if (frame != frames_.end())
            std::memcpy(sector, frame->second.main.data(), kFrameBytes);
        const bool whole = !dataTrack || (fields & 0xF8) == 0xF8;
        const std::uint8_t* from = whole ? sector : sector + (sector[15] == 2 ? 24 : 16);
        const std::uint32_t size = whole ? kFrameBytes : 2048;
        if (written + size > length)
            break;
        std::memcpy(data + written, from, size);
        written += size;
    }
    answer.transferred = written;
}

void EmulatedRecorder::SendCueSheet(const std::uint8_t* data, std::uint32_t length, Answer& answer) {
    if (!blank_ || length == 0 || length % 8 != 0)
        return Check(answer, 5, 0x24, 0);
    cueSheet_.assign(data, data + length);
}

bool EmulatedRecorder::HostSendsLeadInText() const {
    return WriteType() == 2 && cueSheet_.size() >= 8 && (cueSheet_[3] & 0xC0) == 0x40;
}

int EmulatedRecorder::BlockSize(int lba) const {
    if (WriteType() == 2)
        return lba < -150 && HostSendsLeadInText() ? 96 : kFrameBytes;
    return DataBlockType() == 1 ? 2368 : 2448;
}

void EmulatedRecorder::Write(const std::uint8_t* cdb, const std::uint8_t* data, std::uint32_t length, Answer& answer) {
    if (!blank_)
        return Check(answer, 5, 0x21, 0);
    if (WriteType() != 2 && WriteType() != 3)
        return Check(answer, 5, 0x2C, 0);
    if (WriteType() == 2 && cueSheet_.empty())
        return Check(answer, 5, 0x2C, 0); // session-at-once needs the cue sheet first
    const int lba = static_cast<int>(Be32(cdb + 2));
    const int count = static_cast<int>(Be16(cdb + 7));
    const int block = BlockSize(lba);
    if (data == nullptr || length != static_cast<std::uint32_t>(count * block))
        return Check(answer, 5, 0x24, 0);
    if (lba + count > failWriteLba_)
        return Check(answer, 3, 0x0C, 0);
    if (TestWrite())
        return; // a simulated write leaves the disc as it was
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* sector = data + static_cast<std::size_t>(i) * static_cast<std::size_t>(block);
        WrittenFrame frame;
        if (block == 96) { // session-at-once lead-in: packed R-W only
            frame.main.assign(kFrameBytes, 0);
            for (int i = 0; i < 96; ++i)
                frame.rw[static_cast<std::size_t>(i)] = sector[i] & 0x3F;
            frames_[lba + i + 150] = std::move(frame);
            continue;
        }
        frame.main.assign(sector, sector + kFrameBytes);
        if (block == 2368) {
            std::copy(sector + kFrameBytes, sector + kFrameBytes + 16, frame.q.begin());
            frame.hasQ = true;
        } else if (block == 2448) {
            for (int bit = 0; bit < 96; ++bit) {
                const std::uint8_t raw = sector[kFrameBytes + bit];
                frame.q[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(((raw >> 6) & 1) << (7 - bit % 8));
                frame.rw[static_cast<std::size_t>(bit)] = raw & 0x3F;
            }
            if (sector[kFrameBytes] & 0x80)
                frame.q[15] = 0x80;
            frame.hasQ = true;
        }
        frame.qCrcGood = frame.hasQ && CrcMatches(frame.q.data(), 10);
        frames_[lba + i + 150] = std::move(frame);
    }
}

void EmulatedRecorder::Finalise() {
    if (WriteType() == 2)
        FinaliseFromCueSheet();
    else
        FinaliseFromLeadIn();
    blank_ = false;
    finalised_ = true;
}

void EmulatedRecorder::FinaliseFromCueSheet() {
    tracks_.clear();
    for (std::size_t i = 0; i + 8 <= cueSheet_.size(); i += 8) {
        const std::uint8_t* entry = cueSheet_.data() + i;
        const int time = MsfFrames(entry[5], entry[6], entry[7]); // sent in binary
        if (entry[1] == 0xAA)
            leadOut_ = time;
        else if (entry[1] >= 1 && entry[1] <= 99 && entry[2] == 1)
            tracks_.push_back({entry[1], entry[0] >> 4, time, 1});
    }
    std::vector<const WrittenFrame*> leadIn;
    if (HostSendsLeadInText())
        for (const auto& [absolute, frame] : frames_)
            if (absolute < 0)
                leadIn.push_back(&frame);
    DecodeCdText(leadIn);
}

void EmulatedRecorder::FinaliseFromLeadIn() {
    tracks_.clear();
    std::map<int, DiscTrack> byNumber;
    std::vector<const WrittenFrame*> leadIn;
    for (const auto& [absolute, frame] : frames_) {
        if (absolute >= 0 || !frame.qCrcGood || (frame.q[0] & 0x0F) != 1 || frame.q[1] != 0)
            continue;
        const std::uint8_t point = frame.q[2];
        const int time = MsfFrames(Bcd(frame.q[7]), Bcd(frame.q[8]), Bcd(frame.q[9]));
        if (point == 0xA2)
            leadOut_ = time;
        else if (point >= 0x01 && point <= 0x99)
            byNumber[Bcd(point)] = {Bcd(point), frame.q[0] >> 4, time, 1};
        if (DataBlockType() != 1) // P-W, raw or packed: the lead-in's R-W as recorded
            leadIn.push_back(&frame);
    }
    for (const auto& [number, track] : byNumber)
        tracks_.push_back(track);
    DecodeCdText(leadIn);
}

void EmulatedRecorder::DecodeCdText(const std::vector<const WrittenFrame*>& leadIn) {
    // The lead-in's R-W symbols, four to three bytes, in recorded order.
    std::vector<std::uint8_t> bytes;
    for (const WrittenFrame* frame : leadIn)
        for (int s = 0; s + 4 <= 96; s += 4) {
            const unsigned bits = static_cast<unsigned>(frame->rw[s] << 18 | frame->rw[s + 1] << 12 |
                                                        frame->rw[s + 2] << 6 | frame->rw[s + 3]);
            bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
            bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
            bytes.push_back(static_cast<std::uint8_t>(bits));
        }
    // CD-Text: the packs with a good CRC, each sequence number once, in order.
    std::map<int, std::vector<std::uint8_t>> packs;
    for (std::size_t i = 0; i + 18 <= bytes.size(); i += 18)
        if (bytes[i] >= 0x80 && bytes[i] <= 0x8F && CrcMatches(bytes.data() + i, 16))
            packs.emplace(bytes[i + 2], std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(i),
                                                                  bytes.begin() + static_cast<long>(i) + 18));
    cdText_.clear();
    for (const auto& [sequence, pack] : packs)
        cdText_.insert(cdText_.end(), pack.begin(), pack.end());
}

void EmulatedRecorder::LoadDisc(const std::vector<DiscTrack>& tracks, int leadOut) {
    tracks_ = tracks;
    leadOut_ = leadOut;
    blank_ = false;
    hasDisc_ = true;
    frames_.clear();
}

void EmulatedRecorder::SetFrame(int absolute, const std::vector<std::uint8_t>& main) {
    WrittenFrame frame;
    frame.main = main;
    frame.main.resize(kFrameBytes);
    frames_[absolute] = std::move(frame);
}

void EmulatedRecorder::LoadAudioDisc(const std::vector<std::vector<std::uint8_t>>& tracks,
                                     const std::vector<std::uint8_t>& cdTextPacks) {
    std::vector<DiscTrack> table;
    int position = 150;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        if (t > 0)
            position += 150;
        table.push_back({static_cast<int>(t + 1), 0, position, 1});
        position += static_cast<int>((tracks[t].size() + kFrameBytes - 1) / kFrameBytes);
    }
    LoadDisc(table, position);
    for (std::size_t t = 0; t < tracks.size(); ++t)
        for (std::size_t offset = 0; offset < tracks[t].size(); offset += kFrameBytes) {
            const auto begin = tracks[t].begin() + static_cast<long>(offset);
            const auto end = tracks[t].begin() + static_cast<long>(std::min(offset + kFrameBytes, tracks[t].size()));
            SetFrame(table[t].start + static_cast<int>(offset / kFrameBytes), std::vector<std::uint8_t>(begin, end));
        }
    cdText_ = cdTextPacks;
}

std::vector<std::string> EmulatedDeviceSource::Drives() {
    std::vector<std::string> roots;
    for (std::size_t i = 0; i < recorders_.size(); ++i)
        roots.push_back("/dev/emu" + std::to_string(i));
    return roots;
}

namespace {
// The source keeps the recorders; an opened drive shares one.
class SharedDevice : public ScsiDevice {
public:
    explicit SharedDevice(std::shared_ptr<EmulatedRecorder> recorder) : recorder_(std::move(recorder)) {}
    bool Send(PassThroughRecord& record) override { return recorder_->Send(record); }

private:
    std::shared_ptr<EmulatedRecorder> recorder_;
};
} // namespace

std::unique_ptr<ScsiDevice> EmulatedDeviceSource::Open(const std::string& root) {
    const std::string prefix = "/dev/emu";
    if (root.rfind(prefix, 0) != 0)
        return nullptr;
    const std::size_t index = std::stoul(root.substr(prefix.size()));
    if (index >= recorders_.size())
        return nullptr;
    ++opens_;
    return std::make_unique<SharedDevice>(recorders_[index]);
}

} // namespace scsiemu
