#include "BurnJob.h"

#include "Controller.h"
#include "CueText.h"
#include "MessageTable.h"
#include "Msf.h"
#include "TrayState.h"
#include "WaveData.h"
#include "win32/threads.h"

#include <cstdio>
#include <cstring>

namespace vxcdr {

namespace {
constexpr int kFirstPreGap = 150;
constexpr int kLeadOut = 6750;
} // namespace

bool BurnJob::Fail(Log log, int messageId) {
    reporter_.LogAndNotify(log, MessageText(messageId));
    return false;
}

int BurnJob::Run() {
    reporter_.Notify(0);
    const int result = reporter_.Stopped() ? 0 : RunBurn();
    if (reporter_.Stopped())
        return 0;
    reporter_.Notify(100);
    if (result == 1) {
        reporter_.LogAndNotify(Log::Status, MessageText(20238));
        return 1;
    }
    reporter_.Log(Log::Error, MessageText(20233));
    return 0;
}

int BurnJob::RunBurn() {
    const ControllerSettings& settings = controller_.Settings();
    CBurnEngine& engine = controller_.Engine();
    CMMCWriter& writer = engine.Writer();

    reporter_.LogAndNotify(Log::Status, MessageText(20262));
    reporter_.Log(Log::Status, std::string(MessageText(20352)) + " : Mastering");
    reporter_.LogAndNotify(Log::Status, MessageText(20263));
    std::string cueText;
    if (!BuildCueText(list_, cueText, totalFrames_))
        return Fail(Log::Error, 20264);
    reporter_.LogAndNotify(Log::Status, MessageText(20239));
    if (settings.burnProof)
        reporter_.Log(Log::Status, MessageText(20240));
    if (settings.simulation)
        reporter_.Log(Log::Status, MessageText(20241));
    reporter_.LogAndNotify(Log::Info, MessageText(20265));
    if (!engine.ParseCueText(cueText, static_cast<std::uint64_t>(totalFrames_) * kSectorBytes)) {
        controller_.SetStatusText(FormatMessage(20217, engine.Compiler().ErrorText().c_str()));
        reporter_.LogAndNotify(Log::Error, controller_.StatusText());
        return 0;
    }
    if (reporter_.Stopped())
        return 0;
    if (settings.checkCdrDrive && !writer.IsCdRecorder())
        return Fail(Log::Error, 20244);
    if (!controller_.CheckBlankDisc())
        return Fail(Log::Error, 20246);
    const int mode = DetectWriteMode();
    if (mode < 0)
        return Fail(Log::Error, 20247);
    if (engine.HasCdText() && !CBurnEngine::CarriesCdText(mode))
        reporter_.LogAndNotify(Log::Warning, MessageText(20276));
    controller_.SetStatus(20218);
    engine.SetWriteMode(mode);
    if (!writer.SetWriteParameters(mode, settings.burnProof != 0, settings.simulation != 0, settings.writeBufferSize)) {
        reporter_.LogAndNotify(Log::Error, FormatMessage(20248, controller_.StatusText().c_str()));
        return 0;
    }
    reporter_.Log(Log::Info, FormatMessage(20249, writer.GetBufferSizeKB()));
    controller_.Reader().SetCdSpeed(255, settings.writeSpeed);
    if (settings.powerCalibration) {
        reporter_.LogAndNotify(Log::Info, MessageText(20250));
        if (!writer.PerformPowerCalibration())
            return Fail(Log::Error, 20251);
    }
    if (!PrepareTracks()) {
        reporter_.LogAndNotify(Log::Error, FormatMessage(20248, controller_.StatusText().c_str()));
        return 0;
    }
    if (reporter_.Stopped())
        return 0;
    const int written = WriteSession();
    if (written == 1 && !reporter_.Stopped())
        reporter_.Notify(-1, MessageText(20252));
    FinishSession();
    if (settings.ejectTrayAfterBurn) {
        reporter_.Notify(-1, MessageText(20253));
        SetTrayState(0);
        controller_.SetStatus(20219);
        writer.StartStopUnit(2);
    }
    if (written != 1 && !reporter_.Stopped()) {
        char text[64];
        std::snprintf(text, sizeof text, "Error Status SK:%02X ASC:%02X ASCQ:%02X", writer.LastSenseKey(),
                      writer.LastAsc(), writer.LastAscq());
        reporter_.Log(Log::Info, text);
    }
    return written;
}

int BurnJob::DetectWriteMode() {
    const int mode = ChooseWriteMode();
    if (mode >= 0 && controller_.Settings().writeCommandAutoDetect)
        reporter_.Log(Log::Status, MessageText(mode == kRaw16 ? 20273 : mode == kSessionAtOnce ? 20274 : 20272));
    return mode;
}

int BurnJob::ChooseWriteMode() {
    const ControllerSettings& settings = controller_.Settings();
    if (!settings.writeCommandAutoDetect)
        return settings.writeCommandMode;
    CBurnEngine& engine = controller_.Engine();
    CMMCWriter& writer = engine.Writer();
    // With CD-Text the packed mode goes first, and session-at-once before
    // RAW+16, which has no R-W to carry it.
    const int withText[] = {kRaw96Packed, kRaw96, kSessionAtOnce, kRaw16};
    const int withoutText[] = {kRaw96, kRaw96Packed, kRaw16, kSessionAtOnce};
    for (const int mode : engine.HasCdText() ? withText : withoutText) {
        engine.SetWriteMode(mode);
        controller_.SetStatus(20218);
        const bool accepted = mode == kRaw96 || mode == kSessionAtOnce ? writer.SetWriteParameters(mode, false, false, 10)
                                                                         : writer.ProbeRawMode(mode, 10);
        if (accepted)
            return mode;
    }
    return -1;
}

bool BurnJob::PrepareTracks() {
    CBurnEngine& engine = controller_.Engine();
    CMMCWriter& writer = engine.Writer();
    engine.BuildCueSheet(writer.LeadInStart());
    writer.PreventRemoval(true);
    if (engine.WriteMode() != kSessionAtOnce)
        return true;
    if (!writer.ReadTrackInformation()) {
        controller_.SetStatusText("Failed to read track info.");
        return false;
    }
    writer.SendCueSheet(engine.CueSheet());
    return true;
}

void BurnJob::Progress() {
    ++framesDone_;
    const int percent = static_cast<int>(framesDone_ * 100 / framesTotal_);
    if (percent > lastPercent_) {
        lastPercent_ = percent;
        reporter_.Notify(percent);
    }
}

bool BurnJob::WriteTrackFile(const char* path, int frames) {
    // Exactly the frames the cue sheet gives the track: a file that came out
    // shorter since the cue text was built is made up with silence, so every
    // later track stays where the table of contents says.
    CBurnEngine& engine = controller_.Engine();
    std::FILE* file = std::fopen(path, "rb");
    WaveDataChunk chunk;
    std::uint64_t left = file != nullptr && FindWaveData(file, chunk) ? chunk.size : 0;
    std::uint8_t block[kSectorBytes];
    bool ok = true;
    for (int f = 0; f < frames && ok && !reporter_.Stopped(); ++f) {
        const std::size_t want = left < kSectorBytes ? static_cast<std::size_t>(left) : kSectorBytes;
        const std::size_t got = want > 0 ? std::fread(block, 1, want, file) : 0;
        std::memset(block + got, 0, kSectorBytes - got);
        left = got < want ? 0 : left - got;
        ok = engine.WriteAudioFrame(block) != 0;
        Progress();
    }
    if (file != nullptr)
        std::fclose(file);
    return ok;
}

int BurnJob::WriteSession() {
    CBurnEngine& engine = controller_.Engine();
    CMMCWriter& writer = engine.Writer();
    writer.TestUnitReady();
    framesTotal_ = static_cast<long long>(writer.LeadInLength()) + totalFrames_ + kFirstPreGap + kLeadOut;

    reporter_.LogAndNotify(Log::Info, MessageText(20254));
    const bool textBlocks = engine.WriteMode() == kSessionAtOnce && engine.LeadInCarriesCdText();
    if (textBlocks)
        writer.ChangeBlockSize(kSubcodeBytes);
    engine.SetLeadIn(true);
    if (!WriteFrames(writer.LeadInLength(), &CBurnEngine::WriteLeadInFrame, 20255))
        return 0;
    engine.SetLeadIn(false);
    if (textBlocks && !writer.ChangeBlockSize(kSectorBytes))
        return Fail(Log::Error, 20255);
    if (!WriteFrames(kFirstPreGap, &CBurnEngine::WriteSilentFrame, 20256))
        return 0;
    reporter_.LogAndNotify(Log::Info, MessageText(20257));
    const std::uint8_t silence[kSectorBytes] = {};
    const int count = list_.GetItemCount();
    int trackNumber = 0;
    for (int i = 0; i < count && !reporter_.Stopped(); ++i) {
        const CVxCDR_AudioTrack& track = list_.Record(i);
        if (track.GetData() == 0)
            continue;
        reporter_.Log(Log::Info, FormatMessage(20267, i + 1));
        bool ok = true;
        if (HasPreGap(list_, i))
            for (int f = PreGapFrames(track.GetPreGap()); f > 0 && ok && !reporter_.Stopped(); --f) {
                ok = engine.WriteAudioFrame(silence) != 0;
                Progress();
            }
        if (ok)
            ok = WriteTrackFile(track.AudioFilePath(), engine.Compiler().Track(++trackNumber).length);
        if (!ok)
            return Fail(Log::Error, 20259);
    }
    if (reporter_.Stopped())
        return 0;
    if (engine.WriteMode() == kSessionAtOnce)
        return 1;
    reporter_.LogAndNotify(Log::Info, MessageText(20260));
    return WriteFrames(kLeadOut, &CBurnEngine::WriteSilentFrame, 20261) ? 1 : 0;
}

bool BurnJob::WriteFrames(int count, int (CBurnEngine::*writeFrame)(), int failureMessage) {
    CBurnEngine& engine = controller_.Engine();
    for (int i = 0; i < count; ++i) {
        if (reporter_.Stopped())
            return false;
        if (!(engine.*writeFrame)())
            return Fail(Log::Error, failureMessage);
        Progress();
    }
    return true;
}

void BurnJob::FinishSession() {
    CMMCWriter& writer = controller_.Engine().Writer();
    writer.Flush();
    for (int waits = 0; waits < 600 && writer.TestUnitReady() == 2; ++waits)
        Sleep(1000);
    writer.PreventRemoval(false);
    writer.RezeroUnit();
}

} // namespace vxcdr
