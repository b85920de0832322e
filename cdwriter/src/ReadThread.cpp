#include "ReadThread.h"

#include "CheckSector.h"
#include "Controller.h"
#include "MessageTable.h"
#include "Msf.h"
#include "TextCopy.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vxcdr {

namespace {

struct PrefixParts {
    std::string folder; // with a trailing "/" when not empty
    std::string name;   // without its extension
};

PrefixParts SplitPrefix(const std::string& prefix) {
    PrefixParts parts;
    const std::size_t slash = prefix.find_last_of('/');
    if (slash != std::string::npos) {
        parts.folder = prefix.substr(0, slash + 1);
        parts.name = prefix.substr(slash + 1);
    } else {
        parts.name = prefix;
    }
    const std::size_t dot = parts.name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        parts.name.resize(dot);
    return parts;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[kTextSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}
} // namespace

CReadThread::CReadThread(CVxCDR_Controller& controller, const char* prefix, VxCDR_ProgressFunc callback,
                         VxCDR_CBFuncParam* record)
    : controller_(controller), prefix_(prefix != nullptr ? prefix : ""), reporter_(callback, record) {}

std::string CReadThread::FrameText(int frame, int messageId) const {
    return Format("%02d:%02d.%02d(%6ld) %s", frame / kFramesPerMinute, frame / kFramesPerSecond % 60,
                  frame % kFramesPerSecond, static_cast<long>(frame), MessageText(messageId));
}

void CReadThread::SetTrackFields(bool inTrack) {
    if (VxCDR_CBFuncParam* record = reporter_.Record()) {
        record->trackOrdinal = inTrack ? ordinal_ : -1;
        record->trackCount = inTrack ? audioCount_ : -1;
    }
}

int CReadThread::Run() {
    errors_ = 0;
    const int result = RipTracks();
    controller_.Reader().ResetReadMode();
    if (reporter_.Stopped())
        return 0;
    SetTrackFields(false);
    reporter_.Notify(100);
    if (result == 0)
        return 0;
    reporter_.Log(Log::Status, MessageText(20314));
    completed_ = true;
    reporter_.Notify(-1, MessageText(20314));
    return 1;
}

int CReadThread::RipTracks() {
    reporter_.Log(Log::Status, std::string(MessageText(20351)) + " : Ripping tracks");
    if (controller_.Settings().readAutoDetectCommand)
        DetectReadCommand();
    controller_.Reader().ResetReadMode();
    if (reporter_.Stopped())
        return 0;

    PrefixParts parts = SplitPrefix(prefix_);
    TableOfContents& toc = controller_.Toc();
    audioCount_ = 0;
    bool allNamed = true;
    for (int i = 0; i < toc.trackCount; ++i)
        if (toc.tracks[i].selected && toc.tracks[i].type == 0) {
            ++audioCount_;
            allNamed = allNamed && toc.tracks[i].name[0] != '\0';
        }
    if (!allNamed && parts.name.empty())
        parts.name = "Track";
    ordinal_ = 1;

    for (int i = 0; i < toc.trackCount; ++i) {
        const tTrackData& track = toc.tracks[i];
        if (!track.selected)
            continue;
        const int j = i + 1;
        std::string path;
        if (track.type == 1)
            path = Format("%s%02d.iso", prefix_.c_str(), j);
        else if (allNamed)
            path = parts.folder + CleanFileName(track.name) + ".wav";
        else if (audioCount_ < 2)
            path = Format("%s%s.wav", parts.folder.c_str(), parts.name.c_str());
        else
            path = Format("%s%s_%02d.wav", parts.folder.c_str(), parts.name.c_str(), j);
        file_.Close();
        if (!file_.Create(path, track.type == 0)) {
            reporter_.Log(Log::Error, FormatMessage(20315, path.c_str()));
            return 0;
        }
        SetTrackFields(false);
        reporter_.LogAndNotify(Log::Info, track.type == 1 ? FormatMessage(20319, j) : FormatMessage(20318, j, " "));
        reporter_.Log(Log::Info, FormatMessage(20320, path.c_str()));
        failedFrame_ = -1;
        if (ReadTrackToFile(track.start.Frames(), track.end.Frames(), track.type))
            ++ordinal_;
        file_.Close();
        if (reporter_.Stopped())
            return 1;
        if (failedFrame_ >= 0)
            SetAsideIncomplete(j, track.start.Frames(), path);
    }
    // A track that could not be read makes the run fail, after every other
    // selected track was ripped.
    return trackFailed_ ? 0 : 1;
}

void CReadThread::SetAsideIncomplete(int ordinal, int trackStart, const std::string& path) {
    trackFailed_ = true;
    const std::size_t dot = path.find_last_of('.');
    const std::string kept = path.substr(0, dot) + " (incomplete)" + path.substr(dot);
    std::remove(kept.c_str());
    const bool renamed = std::rename(path.c_str(), kept.c_str()) == 0;
    if (!renamed)
        std::remove(path.c_str());
    const int into = failedFrame_ - trackStart;
    reporter_.LogAndNotify(Log::Error, FormatMessage(renamed ? 20334 : 20335, ordinal, into / kFramesPerMinute,
                                                     into / kFramesPerSecond % 60, into % kFramesPerSecond,
                                                     static_cast<long>(failedFrame_), kept.c_str()));
}

void CReadThread::DetectReadCommand() {
    TableOfContents& toc = controller_.Toc();
    const tTrackData* audio = nullptr;
    for (int i = 0; i < toc.trackCount && audio == nullptr; ++i)
        if (toc.tracks[i].type == 0)
            audio = &toc.tracks[i];
    if (audio == nullptr)
        return;
    reporter_.Log(Log::Info, MessageText(20326));
    std::uint8_t sector[kSectorBytes];
    for (int index = 0; index < kReadVariantCount; ++index) {
        std::memset(sector, 0x55, sizeof sector);
        controller_.Settings().readCommand = index;
        if (!controller_.Reader().ReadCddaSector(index, audio->start.Frames(), sector))
            continue;
        for (std::uint8_t byte : sector)
            if (byte != 0x55) {
                reporter_.Log(Log::Status, FormatMessage(20327, " "));
                return;
            }
    }
    reporter_.Log(Log::Error, MessageText(20328));
}

bool CReadThread::ReadFrame(int kind, int frame, std::uint8_t* sector) {
    CMMCReader& reader = controller_.Reader();
    return kind == 1 ? reader.ReadRawSector(frame, sector) != 0
                     : reader.ReadCddaSector(controller_.Settings().readCommand, frame, sector) != 0;
}

void CReadThread::FillUnreadable(std::uint8_t* sector, int frame, int mode) {
    if (mode == 0) {
        std::memset(sector, 0, kSectorBytes);
        return;
    }
    std::memset(sector, 0x55, kSectorBytes);
    CCheckSector::WriteSyncAndHeader(sector, frame, static_cast<std::uint8_t>(mode == 2 ? 2 : 1));
}

int CReadThread::ReadTrackToFile(int start, int end, int type) {
    const ControllerSettings& settings = controller_.Settings();
    CMMCReader& reader = controller_.Reader();
    int kind = type == 1 ? 1 : 0;
    int mode = 0;
    int consecutive = 0;
    SetTrackFields(true);
    reporter_.Notify(0);
    if (type != speedType_) {
        speedType_ = type;
        const int speed = type == 1 ? settings.dataReadSpeed : settings.readSpeed;
        reader.SetCdSpeed(speed, 255);
        if (VxCDR_CBFuncParam* record = reporter_.Record()) {
            const std::string text = speed == 255 ? std::string("Max") : Format("x%d", speed);
            CopyText(record->speedText, sizeof record->speedText, text.c_str());
            SetTrackFields(false);
            reporter_.Notify(-1);
            SetTrackFields(true);
        }
    }
    trackEnd_ = end;
    const long long length = end > start ? end - start : 1;
    int lastPercent = -1;
    std::uint8_t sector[kSectorBytes];
    for (int f = start; f < end; ++f) {
        if (reporter_.Stopped())
            return 0;
        bool good;
        if (kind == 1) {
            good = reader.ReadRawSector(f, sector) != 0;
            if (!good && f + 150 >= end && reader.ReadCddaSector(settings.readCommand, f, sector)) {
                good = true;
                kind = 0;
            }
            if (!good && f >= end - 149) {
                // The unreadable run-out before an audio track: a sector that says what it was.
                if (mode == 1) {
                    CCheckSector check;
                    check.BuildMode1(sector, f);
                } else if (mode == 2) {
                    CCheckSector::BuildMode2(sector, f);
                    const std::uint8_t edc[4] = {0x3F, 0x13, 0xB0, 0xBE};
                    std::memcpy(sector + 2348, edc, 4);
                } else {
                    std::memset(sector, 0, kSectorBytes);
                }
                reporter_.Log(Log::Warning, FrameText(f, 20323));
                good = true;
            }
        } else {
            good = reader.ReadCddaSector(settings.readCommand, f, sector) != 0;
            if (!good && f + 150 >= end && reader.ReadRawSector(f, sector)) {
                good = true;
                kind = 1;
            }
        }
        if (!good) {
            FillUnreadable(sector, f, mode);
            if (!settings.ignoreError) {
                failedFrame_ = f;
                reporter_.Log(Log::Error, FrameText(f, 20325));
                char code[96];
                std::snprintf(code, sizeof code, "ErrorCode : %d  SK:%02X ASC:%02X ASCQ:%02X", reader.LastStatus(),
                              reader.LastSenseKey(), reader.LastAsc(), reader.LastAscq());
                CLogWindow::Instance().AppendError(code);
                return 0;
            }
            reporter_.Log(Log::Warning, FrameText(f, 20324));
            ++errors_;
            ++consecutive;
        } else {
            consecutive = 0;
        }
        if (kind == 1)
            mode = sector[15];
        else if (settings.swapAudioChannel)
            for (int i = 0; i < kSectorBytes; i += 4) {
                std::swap(sector[i], sector[i + 2]);
                std::swap(sector[i + 1], sector[i + 3]);
            }
        file_.Write(sector, kSectorBytes);
        if (consecutive > settings.errorThreshold && settings.fastErrorSkip) {
            const int g = SkipErrorArea(f, kind, mode);
            errors_ += g - f;
            f = g;
        }
        const int percent = static_cast<int>((f - start) * 100LL / length);
        if (percent != lastPercent) {
            lastPercent = percent;
            reporter_.Notify(percent);
        }
    }
    if (reporter_.Stopped())
        return 0;
    reporter_.Notify(100);
    return 1;
}

int CReadThread::SkipErrorArea(int frame, int kind, int mode) {
    std::uint8_t sector[kSectorBytes];
    const ControllerSettings& settings = controller_.Settings();
    auto timeText = [&](int messageId, int f) {
        return Format("%s:%02d:%02d.%02d(%d)", MessageText(messageId), f / kFramesPerMinute, f / kFramesPerSecond % 60,
                      f % kFramesPerSecond, f);
    };
    if (ReadFrame(kind, frame + 1, sector))
        return frame;
    reporter_.Log(Log::Warning, timeText(20329, frame + 1));
    // The skipped area ends inside the track: its end counts as readable.
    int p = frame + 1;
    while (true) {
        if (reporter_.Stopped())
            return frame;
        p += settings.skipStep;
        if (p >= trackEnd_) {
            p = trackEnd_;
            break;
        }
        if (ReadFrame(kind, p, sector))
            break;
        reporter_.Log(Log::Info, timeText(20330, p));
    }
    int q = p - 1;
    while (q > frame && ReadFrame(kind, q, sector)) {
        if (reporter_.Stopped())
            return frame;
        q -= 10;
    }
    int r = std::min(q + 9, trackEnd_ - 1);
    while (r > frame && ReadFrame(kind, r, sector)) {
        if (reporter_.Stopped())
            return frame;
        --r;
    }
    reporter_.Log(Log::Status, timeText(20331, r));
    for (int f = frame + 1; f <= r; ++f) {
        FillUnreadable(sector, f, mode);
        file_.Write(sector, kSectorBytes);
    }
    reporter_.Log(Log::Status, Format("%s:%d - %d", MessageText(20332), frame + 1, r));
    return r;
}

} // namespace vxcdr
