// Small RIFF files built chunk by chunk, and a recorder of the codec messages.
#pragma once

#include "document/CodecMessages.h"

#include "TempDir.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline void PutLe(Bytes& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

struct FixtureChunk {
    std::string id;
    Bytes body;
    std::int64_t declaredSize = -1; // -1: the body's size
};

// A RIFF (or other) form of type "WAVE"; formSize -1 means the real size.
inline Bytes BuildRiff(const std::vector<FixtureChunk>& chunks, std::int64_t formSize = -1,
                       const char* formId = "RIFF")
{
    Bytes body;
    for (const FixtureChunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        PutLe(body, c.declaredSize >= 0 ? static_cast<std::uint64_t>(c.declaredSize) : c.body.size(), 4);
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.body.size() & 1)
            body.push_back(0);
    }
    Bytes out(formId, formId + 4);
    PutLe(out, formSize >= 0 ? static_cast<std::uint64_t>(formSize) : body.size() + 4, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes FmtBody(int tag, int channels, int rate, int avgBytes, int blockAlign, int bits,
                     const Bytes& extra = {}, bool withCbSize = true)
{
    Bytes out;
    PutLe(out, tag, 2);
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, avgBytes, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, bits, 2);
    if (withCbSize) {
        PutLe(out, extra.size(), 2);
        out.insert(out.end(), extra.begin(), extra.end());
    }
    return out;
}

inline Bytes Le32Body(std::uint32_t value)
{
    Bytes out;
    PutLe(out, value, 4);
    return out;
}

// Answers the codec questions and records what was asked or shown.
class MessageRecorder {
public:
    explicit MessageRecorder(bool answerOk = true)
    {
        Current() = this;
        answerOk_ = answerOk;
        previous_ = SetCodecMessageHandler(&MessageRecorder::Handle);
    }
    ~MessageRecorder()
    {
        SetCodecMessageHandler(previous_);
        Current() = nullptr;
    }
    std::vector<unsigned> questions;
    std::vector<unsigned> notices;

private:
    static MessageRecorder*& Current()
    {
        static MessageRecorder* current = nullptr;
        return current;
    }
    static bool Handle(unsigned id, bool question)
    {
        MessageRecorder* self = Current();
        (question ? self->questions : self->notices).push_back(id);
        return self->answerOk_;
    }
    bool answerOk_ = true;
    CodecMessageHandler previous_ = nullptr;
};
