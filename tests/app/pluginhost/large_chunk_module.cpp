// The test gain with a chunk of QA_TEST_CHUNK_BYTES bytes (read when the
// chunk is asked for), for the bridge's tests of states too large to carry.
// The bytes are zero pages mapped without reserving memory, so a chunk of
// gigabytes takes none until someone writes it. With QA_TEST_LEAVE_BYTES the
// first chunk asked for also takes the process's address space but for a
// hole of that many bytes, as a plug-in holding much memory would.
#include "ShellTestGain.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

std::size_t Wanted(const char* name)
{
    const char* text = std::getenv(name);
    const unsigned long long value = text ? std::strtoull(text, nullptr, 10) : 0;
    return value <= 0x7FFFFFFFull ? static_cast<std::size_t>(value) : 0;
}

void* Reserve(std::size_t size)
{
    void* mapped = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

// Left reserved until the process ends.
void TakeAddressSpaceBut(std::size_t hole)
{
    void* kept = Reserve(hole);
    for (std::size_t size = std::size_t{1} << 30; size >= (std::size_t{1} << 16); size /= 2)
        while (Reserve(size)) {
        }
    if (kept)
        munmap(kept, hole);
}

class LargeChunkGain : public ShellTestGain {
public:
    explicit LargeChunkGain(audioMasterCallback host) : ShellTestGain(host) {}
    ~LargeChunkGain() override
    {
        if (bytes_)
            munmap(bytes_, size_);
    }
    int32_t getChunk(void** data, bool isPreset) override
    {
        const std::size_t size = Wanted("QA_TEST_CHUNK_BYTES");
        if (size == 0)
            return ShellTestGain::getChunk(data, isPreset);
        if (size != size_) {
            if (bytes_)
                munmap(bytes_, size_);
            void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            bytes_ = mapped == MAP_FAILED ? nullptr : mapped;
            size_ = bytes_ ? size : 0;
        }
        static bool crowded = false;
        if (const std::size_t hole = Wanted("QA_TEST_LEAVE_BYTES"); hole > 0 && !crowded) {
            TakeAddressSpaceBut(hole);
            crowded = true;
        }
        *data = bytes_;
        return bytes_ ? static_cast<int32_t>(size_) : 0;
    }

private:
    void* bytes_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace

QA_VST_ENTRY(LargeChunkGain)
