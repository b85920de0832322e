#include "builtin/VstWrapper.h"

#include "builtin/BuiltinEntry.h"
#include "builtin/MessageThreadClaim.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Vendor-specific index that has the record deleted without a close.
constexpr int32_t kDeleteIndex = 255;
constexpr int kProcessLevelOffline = 4;

void CopyCut(char* out, const juce::String& text, int bytes)
{
    if (out)
        text.copyToUTF8(out, static_cast<std::size_t>(bytes));
}

const char* ArrangementName(int32_t type)
{
    static const char* const kNames[] = {"M",
                                         "L R",
                                         "Ls Rs",
                                         "Lc Rc",
                                         "Sl Sr",
                                         "C Lfe",
                                         "L R C",
                                         "L R S",
                                         "L R C Lfe",
                                         "L R Lfe S",
                                         "L R C S",
                                         "L R Ls Rs",
                                         "L R C Lfe S",
                                         "L R Lfe Ls Rs",
                                         "L R C Ls Rs",
                                         "L R C Lfe Ls Rs",
                                         "L R C Ls Rs Cs",
                                         "L R Ls Rs Sl Sr ",
                                         "L R C Lfe Ls Rs Cs",
                                         "L R Lfe Ls Rs Sl Sr",
                                         "L R C Ls Rs Lc Rc ",
                                         "L R C Ls Rs Sl Sr",
                                         "L R C Lfe Ls Rs Lc Rc",
                                         "L R C Lfe Ls Rs Sl Sr",
                                         "L R C Ls Rs Lc Rc Cs",
                                         "L R C Ls Rs Cs Sl Sr",
                                         "L R C Lfe Ls Rs Lc Rc Cs",
                                         "L R C Lfe Ls Rs Cs Sl Sr",
                                         "L R C Lfe Ls Rs Tfl Tfc Tfr Trl Trr Lfe2"};
    return type >= 0 && type < static_cast<int32_t>(std::size(kNames)) ? kNames[type] : "";
}

// A thread outside the real-time scheduling classes is no audio thread.
bool CallerRunsAtNormalPriority()
{
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(pthread_self(), &policy, &parameters) != 0)
        return false;
    return policy != SCHED_FIFO && policy != SCHED_RR;
}

} // namespace

GruelVSTWrapper::GruelVSTWrapper(audioMasterCallback host, GruelAudioProcessor* processor,
                                 const BuiltinIdentity& identity)
    : AudioEffectX(host, processor->getNumPrograms(), processor->getNumParameters()), processor_(processor),
      editorHost_(std::make_unique<BuiltinEditorHost>(
          *processor, cEffect_,
          [this](int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) -> intptr_t {
              const audioMasterCallback callback = getHostCallback();
              return callback ? callback(&cEffect_, opcode, index, value, ptr, opt) : 0;
          })),
      identity_(identity)
{
    processor_->setPlayConfigDetails(inputBuses_ * channelsPerBus_, outputs_, 0, 0);
    processor_->numChannelsChanged();
    processor_->setPlayHead(this);
    processor_->addListener(this);

    cEffect_.numInputs = inputBuses_ * channelsPerBus_;
    cEffect_.numOutputs = outputs_;
    cEffect_.flags = effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks;
    cEffect_.uniqueID = identity.uniqueId;
    cEffect_.version = identity.version;
    cEffect_.initialDelay = processor_->getLatencySamples();
    editorHost_->SetTimerStep([this] { ExpireChunk(juce::Time::getApproximateMillisecondCounter()); });
    editorHost_->SetHostRunsJuce(builtin::HostRunsJuce());
    ResetTemporaryChannels();
    builtin::AdapterCreated(this);
}

GruelVSTWrapper::~GruelVSTWrapper()
{
    editorHost_->ShutDown();
    editorHost_.reset();
    shutDown_ = true;
    cancelPendingUpdate();
    processor_->removeListener(this);
    processor_.reset();
    builtin::AdapterDestroyed(this);
}

intptr_t GruelVSTWrapper::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    if (shutDown_ || !processor_)
        return 0;
    if (opcode == effVendorSpecific && index == kDeleteIndex) {
        delete this;
        return 1;
    }
    switch (opcode) {
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
        return EditorOpcode(opcode, ptr);
    case effEditIdle:
        return editorHost_->Idle();
    case effGetSpeakerArrangement:
        getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                              static_cast<VstSpeakerArrangement**>(ptr));
        return 0;
    case effSetBypass:
        setBypass(value != 0);
        return 1;
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
        AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
        return 1;
    default:
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
}

intptr_t GruelVSTWrapper::EditorOpcode(int32_t opcode, void* ptr)
{
    static const juce::PluginHostType host;
    ClaimMessageThreadForHost(identity_.uniqueId, host);
    switch (opcode) {
    case effEditGetRect:
        return editorHost_->GetRect(ptr);
    case effEditOpen:
        return editorHost_->Open(ptr);
    default:
        return editorHost_->Close();
    }
}

void GruelVSTWrapper::open()
{
    SetFlag(effFlagsHasEditor, processor_->hasEditor());
}

bool GruelVSTWrapper::IsOfflineProcessLevel()
{
    return HostCall(audioMasterGetCurrentProcessLevel) == kProcessLevelOffline;
}

void GruelVSTWrapper::ApplyPlayConfiguration(double rate, int block)
{
    processor_->setPlayConfigDetails(inputBuses_ * channelsPerBus_, outputs_, rate, block);
    if (auto* bus = processor_->getBus(true, 0))
        bus->enable(true);
    processor_->numChannelsChanged();
}

void GruelVSTWrapper::ResetTemporaryChannels()
{
    const std::size_t count = static_cast<std::size_t>(
        std::max(processor_->getTotalNumInputChannels() + processor_->getTotalNumOutputChannels(),
                 inputBuses_ * channelsPerBus_ + outputs_));
    temporary_.clear();
    temporary_.resize(count);
    temporarySizes_.assign(count, 0);
}

void GruelVSTWrapper::resume()
{
    isProcessing_ = true;
    channels_.assign(static_cast<std::size_t>(inputBuses_ * channelsPerBus_ + outputs_), nullptr);
    const double rate = sampleRate_ > 0 ? sampleRate_ : 44100.0;
    const int block = blockSize_;
    firstProcessCallback_ = true;
    processor_->setNonRealtime(IsOfflineProcessLevel());
    ApplyPlayConfiguration(rate, block);
    ResetTemporaryChannels();
    processor_->prepareToPlay(rate, block);
    midi_.ensureSize(2048);
    midi_.clear();
    cEffect_.initialDelay = processor_->getLatencySamples();
    AudioEffectX::resume();
}

void GruelVSTWrapper::suspend()
{
    processor_->releaseResources();
    isProcessing_ = false;
    channels_.clear();
    ResetTemporaryChannels();
}

void GruelVSTWrapper::processReplacing(float** inputs, float** outputs, int32_t n)
{
    if (firstProcessCallback_) {
        firstProcessCallback_ = false;
        if (!isProcessing_)
            resume();
        processor_->setNonRealtime(IsOfflineProcessLevel());
        if (CallerRunsAtNormalPriority())
            processor_->setNonRealtime(true);
    }
    {
        const juce::ScopedLock lock(processor_->getCallbackLock());
        const int ins = inputBuses_ * channelsPerBus_;
        const int outs = outputs_;
        if (processor_->isSuspended()) {
            for (int i = 0; i < outs; ++i)
                std::fill(outputs[i], outputs[i] + n, 0.0f);
        } else {
            if (channels_.size() < static_cast<std::size_t>(std::max(ins, outs)))
                channels_.resize(static_cast<std::size_t>(std::max(ins, outs)), nullptr);
            for (int i = 0; i < outs; ++i) {
                const std::size_t slot = static_cast<std::size_t>(i);
                float* channel = temporary_[slot] ? temporary_[slot].get() : outputs[i];
                if (!temporary_[slot] && std::find(outputs, outputs + i, outputs[i]) != outputs + i) {
                    // The host gave this output's buffer to an earlier one too.
                    const std::size_t size = static_cast<std::size_t>(std::max(2 * blockSize_, n));
                    temporary_[slot] = std::make_unique<float[]>(size);
                    temporarySizes_[slot] = size;
                    channel = temporary_[slot].get();
                }
                if (i < ins && channel != inputs[i])
                    std::memmove(channel, inputs[i], sizeof(float) * static_cast<std::size_t>(n));
                channels_[slot] = channel;
            }
            for (int i = outs; i < ins; ++i)
                channels_[static_cast<std::size_t>(i)] = inputs[i];

            juce::AudioBuffer<float> buffer(channels_.data(), std::max(ins, outs), n);
            if (isBypassed_)
                processor_->processBlockBypassed(buffer, midi_);
            else
                processor_->processBlock(buffer, midi_);
            for (int i = 0; i < outs; ++i)
                if (temporary_[static_cast<std::size_t>(i)])
                    std::memcpy(outputs[i], temporary_[static_cast<std::size_t>(i)].get(),
                                sizeof(float) * static_cast<std::size_t>(n));
        }
    }
    midi_.clear();
}

void GruelVSTWrapper::process(float** inputs, float** outputs, int32_t n)
{
    const int ins = inputBuses_ * channelsPerBus_;
    accumulate_.setSize(ins, n, false, false, true);
    for (int i = 0; i < ins && i < outputs_; ++i)
        accumulate_.copyFrom(i, 0, outputs[i], n);
    processReplacing(inputs, outputs, n);
    for (int i = 0; i < std::min(ins, outputs_); ++i)
        juce::FloatVectorOperations::add(outputs[i], accumulate_.getReadPointer(i), n);
}

void GruelVSTWrapper::setParameter(int32_t index, float value)
{
    processor_->setParameter(index, value);
}

float GruelVSTWrapper::getParameter(int32_t index)
{
    return processor_ ? processor_->getParameter(index) : 0.0f;
}

int32_t GruelVSTWrapper::getProgram()
{
    return processor_->getCurrentProgram();
}

void GruelVSTWrapper::setProgram(int32_t program)
{
    if (program < processor_->getNumPrograms())
        processor_->setCurrentProgram(program);
}

void GruelVSTWrapper::setProgramName(char* name)
{
    processor_->changeProgramName(processor_->getCurrentProgram(), juce::String::fromUTF8(name ? name : ""));
}

void GruelVSTWrapper::getProgramName(char* name)
{
    CopyCut(name, processor_->getProgramName(processor_->getCurrentProgram()), kVstMaxProgNameLen);
}

void GruelVSTWrapper::getParameterLabel(int32_t index, char* text)
{
    CopyCut(text, processor_->getParameterLabel(index), 24);
}

void GruelVSTWrapper::getParameterDisplay(int32_t index, char* text)
{
    CopyCut(text, processor_->getParameterText(index, 24), 24);
}

void GruelVSTWrapper::getParameterName(int32_t index, char* text)
{
    CopyCut(text, processor_->getParameterName(index, 16), 16);
}

int32_t GruelVSTWrapper::getChunk(void** data, bool isPreset)
{
    chunk_.reset();
    if (isPreset)
        processor_->getCurrentProgramStateInformation(chunk_);
    else
        processor_->getStateInformation(chunk_);
    if (data)
        *data = chunk_.getData();
    chunkTime_ = std::max<juce::uint32>(juce::Time::getApproximateMillisecondCounter(), 1);
    return static_cast<int32_t>(chunk_.getSize());
}

void GruelVSTWrapper::ExpireChunk(juce::uint32 now)
{
    // Signed: a clock read just before the chunk was stamped is no old age.
    if (chunkTime_ != 0 && static_cast<juce::int32>(now - chunkTime_) > static_cast<juce::int32>(kChunkLifetimeMs)) {
        chunk_.reset();
        chunkTime_ = 0;
    }
}

int32_t GruelVSTWrapper::setChunk(void* data, int32_t size, bool isPreset)
{
    chunk_.reset();
    chunkTime_ = 0;
    if (size <= 0 || !data)
        return 0;
    if (isPreset)
        processor_->setCurrentProgramStateInformation(data, size);
    else
        processor_->setStateInformation(data, size);
    return 0;
}

bool GruelVSTWrapper::canParameterBeAutomated(int32_t index)
{
    return processor_->isParameterAutomatable(index);
}

bool GruelVSTWrapper::string2parameter(int32_t index, char* text)
{
    juce::AudioProcessorParameter* parameter = processor_->getParameters()[index];
    if (!parameter || !text)
        return false;
    processor_->setParameter(index, parameter->getValueForText(juce::String::fromUTF8(text)));
    return true;
}

bool GruelVSTWrapper::getParameterProperties(int32_t index, VstParameterProperties* properties)
{
    const int steps = processor_->getParameterNumSteps(index);
    if (steps == INT_MAX)
        return false;
    if (!properties)
        return true;
    if (steps == 2) {
        properties->flags |= kVstParameterIsSwitch;
    } else if (steps > 2) {
        properties->flags |= kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep;
        properties->minInteger = 0;
        properties->maxInteger = steps - 1;
        properties->stepInteger = 1;
        properties->largeStepInteger = 1;
    }
    return true;
}

bool GruelVSTWrapper::getProgramNameIndexed(int32_t, int32_t index, char* text)
{
    if (index < 0 || index >= processor_->getNumPrograms())
        return false;
    CopyCut(text, processor_->getProgramName(index), kVstMaxProgNameLen);
    return true;
}

bool GruelVSTWrapper::getInputProperties(int32_t pin, VstPinProperties* properties)
{
    if (pin < 0 || pin >= inputBuses_ * channelsPerBus_ || !properties)
        return false;
    const int channel = pin % channelsPerBus_;
    const juce::String name = processor_->getInputChannelName(channel);
    CopyCut(properties->label, name, 64);
    CopyCut(properties->shortLabel, name, 8);
    if (inputArrangementType_ == kSpeakerArrEmpty) {
        properties->flags = kVstPinIsActive | (processor_->isInputChannelStereoPair(channel) ? kVstPinIsStereo : 0);
        properties->arrangementType = 0;
    } else {
        properties->flags = kVstPinUseSpeaker;
        properties->arrangementType = inputArrangementType_;
    }
    return true;
}

bool GruelVSTWrapper::getOutputProperties(int32_t pin, VstPinProperties* properties)
{
    if (pin < 0 || pin > 1 || !properties)
        return false;
    const juce::String name = processor_->getOutputChannelName(pin);
    CopyCut(properties->label, name, 64);
    CopyCut(properties->shortLabel, name, 8);
    if (outputArrangementType_ == kSpeakerArrEmpty) {
        properties->flags = kVstPinIsActive | (processor_->isOutputChannelStereoPair(pin) ? kVstPinIsStereo : 0);
        properties->arrangementType = 0;
    } else {
        properties->flags = kVstPinUseSpeaker;
        properties->arrangementType = outputArrangementType_;
    }
    return true;
}

bool GruelVSTWrapper::setSpeakerArrangement(VstSpeakerArrangement* in, VstSpeakerArrangement* out)
{
    static const short kSupported[][2] = {{1, 1}, {2, 2}};
    if (in && out)
        for (int k = static_cast<int>(std::size(kSupported)) - 1; k >= 0; --k) {
            if (kSupported[k][0] != in->numChannels || kSupported[k][1] != out->numChannels)
                continue;
            inputArrangementType_ = in->type;
            outputArrangementType_ = out->type;
            channelsPerBus_ = in->numChannels;
            outputs_ = out->numChannels;
            ApplyPlayConfiguration(processor_->getSampleRate(), processor_->getBlockSize());
            inputArrangement_ = ArrangementName(in->type);
            outputArrangement_ = ArrangementName(out->type);
            return true;
        }
    inputArrangement_.clear();
    outputArrangement_.clear();
    return false;
}

bool GruelVSTWrapper::getSpeakerArrangement(VstSpeakerArrangement** in, VstSpeakerArrangement** out)
{
    if (in)
        *in = nullptr;
    if (out)
        *out = nullptr;
    return false;
}

bool GruelVSTWrapper::setBypass(bool bypassed)
{
    isBypassed_ = bypassed;
    return true;
}

int32_t GruelVSTWrapper::getGetTailSize()
{
    return static_cast<int32_t>(processor_->getSampleRate() * processor_->getTailLengthSeconds());
}

bool GruelVSTWrapper::getEffectName(char* text)
{
    CopyCut(text, juce::String::fromUTF8(identity_.effectName), 64);
    return true;
}

bool GruelVSTWrapper::getVendorString(char* text)
{
    CopyCut(text, "Kavlen", 64);
    return true;
}

bool GruelVSTWrapper::getProductString(char* text)
{
    return getEffectName(text);
}

int32_t GruelVSTWrapper::canDo(char* text)
{
    if (!text)
        return 0;
    const std::string asked = text;
    for (const char* refused : {"receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents", "sendVstEvents",
                                "sendVstMidiEvent", "sendVstMidiEvents", "openCloseAnyThread"})
        if (asked == refused)
            return -1;
    for (const char* offered : {"receiveVstTimeInfo", "conformsToWindowRules", "bypass"})
        if (asked == offered)
            return 1;
    return 0;
}

void GruelVSTWrapper::audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value)
{
    if (host_)
        host_(&cEffect_, audioMasterAutomate, index, 0, nullptr, value);
}

void GruelVSTWrapper::audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&)
{
    cEffect_.initialDelay = processor_->getLatencySamples();
    updateDisplay();
    triggerAsyncUpdate();
}

void GruelVSTWrapper::audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index)
{
    beginEdit(index);
}

void GruelVSTWrapper::audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index)
{
    endEdit(index);
}

void GruelVSTWrapper::handleAsyncUpdate()
{
    ioChanged();
}

juce::Optional<juce::AudioPlayHead::PositionInfo> GruelVSTWrapper::getPosition() const
{
    auto* self = const_cast<GruelVSTWrapper*>(this);
    const VstTimeInfo* info = self->getTimeInfo(0xFE00);
    if (!info || info->sampleRate <= 0)
        return {};
    PositionInfo position;
    position.setBpm((info->flags & kVstTempoValid) ? info->tempo : 0.0);
    if (info->flags & kVstTimeSigValid)
        position.setTimeSignature(TimeSignature{info->timeSigNumerator, info->timeSigDenominator});
    else
        position.setTimeSignature(TimeSignature{4, 4});
    position.setTimeInSamples(static_cast<int64_t>(info->samplePos + 0.5));
    position.setTimeInSeconds(info->samplePos / info->sampleRate);
    position.setPpqPosition((info->flags & kVstPpqPosValid) ? info->ppqPos : 0.0);
    position.setPpqPositionOfLastBarStart((info->flags & kVstBarsValid) ? info->barStartPos : 0.0);
    double originTime = 0;
    if (info->flags & kVstSmpteValid) {
        static const FrameRateType kKinds[] = {fps24, fps25, fps2997, fps30, fps2997drop, fps30drop};
        static const double kOtherRates[] = {24, 24, 0, 0, 23.976, 24.976, 59.94, 60};
        const int rate = info->smpteFrameRate;
        double fps = 1;
        if (rate >= 0 && rate <= 5) {
            position.setFrameRate(FrameRate(kKinds[rate]));
            fps = FrameRate(kKinds[rate]).getEffectiveRate();
        } else if ((rate == 6 || rate == 7) || (rate >= 10 && rate <= 13)) {
            fps = kOtherRates[rate - 6];
        }
        originTime = info->smpteOffset / (80.0 * fps);
    }
    position.setEditOriginTime(originTime);
    position.setIsRecording((info->flags & kVstTransportRecording) != 0);
    position.setIsPlaying((info->flags & (kVstTransportPlaying | kVstTransportRecording)) != 0);
    position.setIsLooping((info->flags & kVstTransportCycleActive) != 0);
    if (info->flags & kVstCyclePosValid)
        position.setLoopPoints(LoopPoints{info->cycleStartPos, info->cycleEndPos});
    else
        position.setLoopPoints(LoopPoints{0, 0});
    return position;
}
