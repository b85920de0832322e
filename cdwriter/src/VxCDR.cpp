#include "vxcdr/VxCDR.h"

#include "BurnJob.h"
#include "Controller.h"
#include "MessageTable.h"
#include "ReadThread.h"
#include "TextCopy.h"
#include "TrayState.h"

#include <cstdio>
#include <cstring>
#include <new>

using namespace vxcdr;

CVxCDR::CVxCDR() : settingsPath_{}, controller_(nullptr), callback_(nullptr), record_(nullptr) {}

CVxCDR::CVxCDR(const char* settingsPath) : CVxCDR() { CopyText(settingsPath_, sizeof settingsPath_, settingsPath); }

CVxCDR::~CVxCDR() { delete controller_; }

int CVxCDR::Initialize() {
    if (controller_ != nullptr)
        return 1;
    try {
        controller_ = new CVxCDR_Controller(settingsPath_);
    } catch (const std::exception&) {
        controller_ = nullptr;
    }
    return controller_ != nullptr ? 1 : 0;
}

void CVxCDR::SetPrivateProfile_FilePath(const char* path, int reload) {
    CopyText(settingsPath_, sizeof settingsPath_, path);
    if (reload && controller_ != nullptr) {
        controller_->Settings().path = settingsPath_;
        controller_->Settings().Load();
    }
}

int CVxCDR::GetCdrDriveCount() { return controller_ != nullptr ? controller_->Driver().GetDriveCount() : 0; }

int CVxCDR::GetCdrDriveName(int index, char* buffer, int size) {
    if (controller_ == nullptr || index >= GetCdrDriveCount())
        return 0;
    CSptiDriver& driver = controller_->Driver();
    const int previous = driver.GetCurrentDrive();
    if (index >= 0 && index != previous)
        driver.SelectDrive(index);
    std::string vendor, product, revision, root;
    driver.InquireDrive(vendor, product, revision, root);
    if (index >= 0 && index != previous)
        driver.SelectDrive(previous);
    if (buffer != nullptr && size > 0)
        std::snprintf(buffer, static_cast<std::size_t>(size), "(%s) %s %s %s", root.c_str(), vendor.c_str(),
                      product.c_str(), revision.c_str());
    return 1;
}

void CVxCDR::SetCdrDrive(int index) {
    if (controller_ != nullptr)
        controller_->Driver().SelectDrive(index);
}

int CVxCDR::GetCurrentCdrDrive() {
    if (controller_ == nullptr || controller_->Driver().GetDriveCount() == 0)
        return -1;
    return controller_->Driver().GetCurrentDrive();
}

#define VXCDR_SETTING(Setter, Getter, field, missing)                                                                 \
    void CVxCDR::Setter(int value) {                                                                                   \
        if (controller_ != nullptr)                                                                                    \
            controller_->Settings().field = value;                                                                     \
    }                                                                                                                  \
    int CVxCDR::Getter() { return controller_ != nullptr ? controller_->Settings().field : (missing); }

VXCDR_SETTING(SetGeneralSetting_DriveNo, GetGeneralSetting_DriveNo, driveNo, -1)
VXCDR_SETTING(SetWriteSetting_BurnProof, GetWriteSetting_BurnProof, burnProof, 0)
VXCDR_SETTING(SetWriteSetting_EjectTrayAfterBurn, GetWriteSetting_EjectTrayAfterBurn, ejectTrayAfterBurn, 0)
VXCDR_SETTING(SetWriteSetting_SimulationMode, GetWriteSetting_SimulationMode, simulation, 0)
VXCDR_SETTING(SetWriteSetting_Speed, GetWriteSetting_Speed, writeSpeed, -1)
VXCDR_SETTING(SetReadSetting_Speed, GetReadSetting_Speed, readSpeed, -1)

#undef VXCDR_SETTING

void CVxCDR::SetProgressUpdateCBFunc(VxCDR_ProgressFunc callback, VxCDR_CBFuncParam* record) {
    callback_ = callback;
    record_ = record;
}

void CVxCDR::SetCDTextPacket(unsigned char* packs, int size) {
    if (controller_ != nullptr)
        controller_->Engine().SetCdTextPacks(packs, size);
}

int CVxCDR::IsDiscReady() { return controller_ != nullptr && controller_->CheckBlankDisc() ? 1 : 0; }

void CVxCDR::ReportCancelled(int* cancelledOut) const {
    if (cancelledOut != nullptr && record_ != nullptr)
        *cancelledOut = record_->cancelled != 0 ? 1 : 0;
}

int CVxCDR::CanBurnCDText() {
    if (controller_ == nullptr || !controller_->Engine().HasCdText())
        return 1;
    BurnJob job(*controller_, trackList_, nullptr, nullptr);
    return vxcdr::CBurnEngine::CarriesCdText(job.ChooseWriteMode()) ? 1 : 0;
}

int CVxCDR::StartBurn(int* cancelledOut) {
    if (controller_ == nullptr)
        return 0;
    BurnJob job(*controller_, trackList_, callback_, record_);
    const int result = job.Run();
    if (result == 0)
        ReportCancelled(cancelledOut);
    return result;
}

int CVxCDR::ReadAudioDiscTable(int refill) {
    if (controller_ == nullptr)
        return 0;
    TableOfContents& toc = controller_->Toc();
    if (!controller_->Reader().ReadFullToc(toc))
        return 0;
    if (refill) {
        trackList_.DeleteAllItems();
        for (int i = 0; i < toc.trackCount; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Track %02d", i + 1);
            const int index = trackList_.AddItem(name, 2000);
            const int length = toc.tracks[i].end.Frames() - toc.tracks[i].start.Frames();
            const MSFAddress msf = MSFAddress::FromFrames(length);
            trackList_.SetItemLength(index, msf.minutes, msf.seconds, msf.frames);
        }
    }
    return 1;
}

int CVxCDR::SelectReadTrack(int index, int select) {
    if (controller_ == nullptr || index < 0 || index >= TableOfContents::kMaxTracks)
        return 0;
    controller_->Toc().tracks[index].selected = static_cast<std::uint8_t>(select != 0);
    return 1;
}

int CVxCDR::SetReadTrackName(int index, const char* name) {
    if (controller_ == nullptr || index < 0 || index >= TableOfContents::kMaxTracks)
        return 0;
    CopyText(controller_->Toc().tracks[index].name, 256, name);
    if (index < trackList_.GetItemCount())
        trackList_.SetItemFilePath(index, controller_->Toc().tracks[index].name);
    return 1;
}

int CVxCDR::StartCDRipping(const char* pathPrefix, int* cancelledOut) {
    if (controller_ == nullptr)
        return 0;
    ControllerSettings& settings = controller_->Settings();
    const int savedCommand = settings.readCommand;
    CReadThread reader(*controller_, pathPrefix, callback_, record_);
    reader.Run();
    settings.readCommand = savedCommand;
    controller_->Reader().SetCdSpeed(255, 255);
    reader.CloseOutput();
    if (reader.Completed())
        return 1;
    ReportCancelled(cancelledOut);
    return 0;
}

int CVxCDR::GetCDText(unsigned char* buffer, int size) {
    if (controller_ == nullptr)
        return 0;
    CMMCReader& reader = controller_->Reader();
    if (buffer == nullptr || size <= 0)
        return reader.ReadCdText(nullptr);
    std::vector<std::uint8_t> packs;
    const int bytes = reader.ReadCdText(&packs);
    if (bytes <= 0)
        return 0;
    if (size < bytes)
        return bytes; // the caller needs a larger buffer
    std::memcpy(buffer, packs.data(), static_cast<std::size_t>(bytes));
    return bytes;
}

int CVxCDR::EjectTray(int open) {
    if (controller_ == nullptr)
        return 0;
    controller_->SetStatus(20219);
    SetTrayState(open ? 0 : 1);
    return controller_->Engine().Writer().StartStopUnit(open ? 2 : 3);
}

int CVxCDR::EjectTray_Toggle() { return EjectTray(TrayState() == 1 ? 1 : 0); }

void CVxCDR::SetCurrentTrayState(int open) { SetTrayState(open ? 0 : 1); }

const char* CVxCDR::GetCDWriterErrorMessage() {
    return controller_ != nullptr ? controller_->StatusText().c_str() : nullptr;
}

const char* CVxCDR::GetLastErrorLog() { return CLogWindow::Instance().Text(Log::Error); }

const char* CVxCDR::GetLastWarningLog() { return CLogWindow::Instance().Text(Log::Warning); }
