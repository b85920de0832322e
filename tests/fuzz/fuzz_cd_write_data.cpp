// CD write data files (".tls") read into the track list and written back;
// the sources it names are not probed, so only the reader's parsing runs.
#include "FuzzInputFile.h"

#include "cdmodel/CdWriteDataFile.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    static const std::string out = "/tmp/fuzz_cd_write_data_" + std::to_string(getpid()) + ".tls";
    CdTrackList list;
    const CdWriteDataResult result =
        ReadCdWriteDataFile(input.Hold(data, size), list, [](const std::string&, CdSourceInfo*) { return false; });
    if (result.ok && list.Count() > 0)
        std::abort(); // no source can be measured, so no item may be taken
    WriteCdWriteDataFile(out, list);
    std::remove(out.c_str());
    return 0;
}
