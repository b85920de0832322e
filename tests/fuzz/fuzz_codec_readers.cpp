// The two streaming readers on arbitrary files, read to their end.
#include "FuzzCodecMessages.h"
#include "FuzzInputFile.h"

#include "document/CompressedWaveReaders.h"

#include <vector>

namespace {

template <class Reader>
void OpenAndRead(const char* path)
{
    Reader reader;
    WAVEFORMATEX pcm;
    DWORD blockSize = 0;
    if (!reader.Open(path, &pcm, &blockSize))
        return;
    std::vector<unsigned char> block(blockSize);
    while (reader.Read(block.data()) != 0) {
    }
    reader.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AnswerCodecQuestionsFrom(data, size);
    const char* path = InputFile().Hold(data, size);
    OpenAndRead<AcmWaveReader>(path);
    OpenAndRead<G72xWaveReader>(path);
    return 0;
}
