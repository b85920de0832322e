// The peak-file reader on arbitrary files, from memory and from disk: the
// header checks must keep every column read inside the file.
#include "FuzzInputFile.h"
#include "document/PeakFileReader.h"

#include <cstdint>
#include <memory>

namespace {

void ReadColumns(PeakByteSource& source)
{
    PeakFileHeader header;
    if (!ReadPeakFileHeader(source, &header))
        return;
    for (std::int64_t perColumn : {256, 1000, 5000, 70000}) {
        PeakColumnReader reader;
        reader.Begin(&source, header, perColumn, perColumn / 3);
        int values[4];
        for (int column = 0; column < 64; ++column)
            reader.Next(&values[0], &values[1], &values[2], &values[3]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto image = std::make_shared<PeakImage>(data, data + size);
    PeakMemorySource memory(image);
    ReadColumns(memory);

    PeakDiskSource disk;
    if (disk.Open(InputFile().Hold(data, size)))
        ReadColumns(disk);
    return 0;
}
