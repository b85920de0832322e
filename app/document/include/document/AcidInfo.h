// Loop information of the "acid" chunk: one-shot, loop or beat-mapped, root
// note, beats, time signature, tempo and the first down beat. The 24-byte body
// is little-endian; a body as read is written back unchanged until a setter
// changes a value.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class ACID_WaveInfo {
public:
    ACID_WaveInfo() = default;
    virtual ~ACID_WaveInfo() = default;
    ACID_WaveInfo(const ACID_WaveInfo& other);
    ACID_WaveInfo& operator=(const ACID_WaveInfo& other);

    // Keeps a copy of a 24-byte body and clears modified; other sizes are ignored.
    void CopyRawChunk(const void* bytes, int size);
    // Takes the fields from the copy; nothing before the sample rate is set.
    void ParseRawChunk();
    // Writes the 24-byte body into the buffer (nothing when it is smaller); a
    // rate of 0xFFFFFFFF means the stored one.
    void BuildChunk(void* buffer, int size, std::uint32_t rate) const;

    // A chunk copy is held or a loop type is set.
    bool HasData() const { return chunk_ != nullptr || type_ != 0; }
    // The beat grid: meter byte, tempo x 100 and the beat origin; 0 without data.
    int GetLoopInfo(std::uint8_t* meter, std::uint16_t* tempo, std::int64_t* offset) const;
    void SetFromBeatBar(std::uint8_t meter, std::uint16_t tempo, std::int64_t offset);

    // Each marks the record modified only when the value changes.
    void SetType(int type);
    void SetRootNote(std::uint16_t note);
    void SetBeats(int beats);
    void SetDownBeatOffset(int offset);
    void SetNumerator(int numerator);
    void SetDenominator(int denominator);
    void SetTempo(double tempo);

    int Type() const { return type_; }
    int RootValid() const { return rootValid_; }
    int Stretch() const { return stretch_; }
    std::uint16_t RootNote() const { return rootNote_; }
    int Beats() const { return beats_; }
    int DownBeatOffset() const { return downBeatOffset_; }
    int Numerator() const { return numerator_; }
    int Denominator() const { return denominator_; }
    double Tempo() const { return tempo_; }
    int Modified() const { return modified_; }

    // The document's rate and length, set before a chunk is read.
    std::uint32_t sampleRate = 0xFFFFFFFFu;
    std::int64_t length = -1;

private:
    template <typename T>
    void Change(T& field, T value)
    {
        if (field != value) {
            field = value;
            modified_ = 1;
        }
    }

    int type_ = 0; // 0 none, 1 one-shot, 2 loop, 3 beat-mapped
    int rootValid_ = 0;
    int stretch_ = 0;
    std::uint16_t rootNote_ = 0;
    int beats_ = 4;
    int downBeatOffset_ = 44099;
    int numerator_ = 4;
    int denominator_ = 4;
    double tempo_ = 120.0;
    std::unique_ptr<std::array<unsigned char, 24>> chunk_;
    int modified_ = 0;
};

// The file's first "acid" chunk into the record (its rate set first);
// 1 when a chunk was read, 0 when there is none or it cannot be read.
int ReadAcidChunk(const char* path, ACID_WaveInfo* info);
