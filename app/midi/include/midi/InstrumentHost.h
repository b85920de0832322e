// The synthesizer instrument of a render: its plug-in instance, its output
// buffers and the routing of the player's messages to it.
#pragma once

#include "midi/SequencerPlayer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class PluginInstance;
class SongContainer;

class InstrumentHost : public PlayerOutput {
public:
    explicit InstrumentHost(SongContainer& song);
    ~InstrumentHost() override;

    // Loads the synthesizer from the program folder's "VSTPlugins" and sets it
    // up for the rate and one block: 0, or -3 when it does not load.
    int LoadMidiInstrument(int rate);
    // SendToInstrument: routes one message of the player.
    void Send(const PlayerMessage& message) override;
    // Renders one block of the instrument into the two buffers.
    void Process();
    void FreeBuffers();

    int32_t blockEndMs = 0;
    int blockCounter = 0;
    bool endFlag = false;
    int frames() const { return frames_; }
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }
    // The synthesizer's file.
    static std::string InstrumentPath();

private:
    void SendShort(uint8_t status, uint8_t data1, uint8_t data2, int32_t frame);
    void SendExclusive(const std::vector<uint8_t>& message, int32_t frame);
    int32_t FrameOf(const PlayerMessage& message) const;

    SongContainer& song_;
    std::unique_ptr<PluginInstance> instance_;
    int rate_ = 0;
    int frames_ = 0;
    std::vector<float> left_, right_;
    std::array<uint8_t, 265> portChannel_{};
};
