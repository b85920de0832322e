// Standard MIDI File import on arbitrary bytes: the reader must stay inside
// the file, and whatever it accepts must leave a song whose tracks end with
// their end markers and whose length can be measured.
#include "midi/SmfImport.h"
#include "midi/SongContainer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SongContainer* song = new SongContainer(true);
    std::string error;
    if (ImportStandardMidiFile(*song, data, size, &error) != kSmfImported)
        return 0;
    for (int track = 0; track < SongTracks::kSlots; ++track) {
        SongTrack* t = song->Track(track);
        if (t && track != SongTracks::kNoEndMarker && (t->count() == 0 || t->records()[t->count() - 1].kind() != kEventEnd))
            std::abort();
    }
    if (song->SongEndMeasure() < 1)
        std::abort();
    return 0;
}
