#include "eqreverb/ReverbFactoryPresets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace reverb_presets {

namespace {

// Rows 0..48 of a neutral room, normalised: the parameter table's defaults
// with the input gain at 0 dB and the wet/dry unlock row set.
constexpr float kBase[kStoredRows] = {
    1.0f,   0.754f, 0.0f,   1.0f,   0.0f,   0.2f,   0.758f, 0.787f, 0.539f, 0.52f,
    1.0f,   0.68f,  0.133f, 0.459f, 0.866f, 1.0f,   0.678f, 0.55f,  0.954f, 0.47f,
    0.14f,  0.98f,  1.0f,   0.684f, 1.0f,   1.0f,   0.0f,   0.5f,   0.5f,   0.5f,
    0.0f,   0.0f,   0.5f,   0.5f,   0.5f,   0.0f,   0.5f,   0.5f,   0.5f,   0.0f,
    0.5f,   0.5f,   0.5f,   0.0f,   0.5f,   0.5f,   0.5f,   0.0f,   0.0f};

// The rows that make a preset's character.
struct Voice {
    float width, damp, decay, size, wetDry, room, roomSize, directScale, directFollows;
};

// Presets whose voicing is fixed: a room, a chamber, a cathedral, a plate and a slap.
const std::map<std::string, Voice>& FixedVoices()
{
    static const std::map<std::string, Voice> voices = {
        {"Drum Ambience 1", {0.714286f, 0.444444f, 0.235294f, 0.264706f, 0.292929f, 0.666667f, 0.107843f, 0.294118f, 1}},
        {"Back Voc Double", {0.809524f, 0.737374f, 0.343434f, 0.767677f, 0.303030f, 0.0f, 0.245098f, 0.333333f, 0}},
        {"Cathedral", {0.607843f, 0.646465f, 0.862745f, 1.0f, 0.282828f, 1.0f, 1.0f, 1.0f, 1}},
        {"EMT 140 2.4 sec", {0.714286f, 0.171717f, 0.686869f, 0.707071f, 0.323232f, 0.333333f, 0.101010f, 0.252525f, 0}},
        {"Slap Echo", {0.480392f, 0.717172f, 0.343434f, 1.0f, 0.474747f, 0.666667f, 1.0f, 1.0f, 1}},
    };
    return voices;
}

// The span of decay and size a bank's rooms take (normalised).
struct BankCharacter {
    float decayLow, decayHigh, sizeLow, sizeHigh, roomSizeLow, roomSizeHigh;
};

struct BankSource {
    const char* name;
    BankCharacter character;
    std::vector<const char*> presets;
};

const std::vector<BankSource>& Sources()
{
    static const std::vector<BankSource> sources = {
        {"Ambience", {0.10f, 0.30f, 0.20f, 0.45f, 0.05f, 0.20f},
         {"Drum Ambience 1", "Drum Ambience 2", "Drum Ambience 3", "Drum Ambience 4", "Drum Ambience 5",
          "Drum Ambience 6", "Drum Ambience 7", "Drum Ambience 8", "Drum Ambience Tight 1", "Drum Ambience Tight 2",
          "Drum Ambience Tight 3", "Just Reverb Size", "Just Reverb", "Stereo Enhance", "White Ambience"}},
        {"Chambers", {0.45f, 0.62f, 0.55f, 0.80f, 0.20f, 0.45f},
         {"Concert Room", "Large Concert Rm Dead", "Large Concert Room"}},
        {"Churches", {0.70f, 0.90f, 0.80f, 1.00f, 0.60f, 1.00f},
         {"Cathedral", "Church 1", "Church 2", "Church 3", "Church Medium", "Church Small", "Gregorian Chapel"}},
        {"Dry Spaces", {0.02f, 0.15f, 0.15f, 0.35f, 0.02f, 0.12f},
         {"Dry Space 1", "Dry Space 2", "Dry Space 3", "Dry Space 4", "Dry Space 5", "Dry Space 6", "Dry Space 7"}},
        {"Effects", {0.10f, 0.95f, 0.20f, 1.00f, 0.05f, 1.00f},
         {"Alley 1", "Box", "Canyon", "Classroom", "Cupboard", "Delay Reverb", "Far Away", "Office", "Pipe", "Rain",
          "Repeats", "Sea", "Slap Echo Medium", "Slap Echo Short", "Slap Echo", "Stadium", "Start Zero", "Sting",
          "Thunder", "Tunnel Larger", "Tunnel"}},
        {"Emulations", {0.40f, 0.75f, 0.50f, 0.90f, 0.08f, 0.50f},
         {"48 Large Chamber", "48 Thin Plate", "BX Spring 4.0 sec", "EMT 140 2.4 sec", "EMT 250 2.2 sec",
          "Fat Plate", "Guitar Spring", "Jazz hall", "L5 Hall", "Large Hall", "Large Wood Room", "Lex Brick Wall",
          "Lex Cont Plate", "Lex Gated Hall", "Lex Gothic Hall", "Lex Home Plate", "Lex Large Church",
          "Lex Large Hall", "Lex Large Room", "Lex Medium Hall", "Lex medium Room", "Lex Small Chamber",
          "Lex Small Church", "Mverb 2 set12", "Mverb 2 set26", "Mverb 2 set5", "Plate Bright", "Plate",
          "Small Chamber"}},
        {"Halls", {0.55f, 0.78f, 0.65f, 0.95f, 0.35f, 0.80f},
         {"Ruvo Hall", "Big Wet Hall", "Club", "Hall Full", "Hall Silky", "Hall Small", "Hall", "Large Fresh Hall"}},
        {"Post", {0.08f, 0.60f, 0.20f, 0.85f, 0.03f, 0.60f},
         {"70s Philips Box", "Atelier", "Ballroom Large", "Ballroom", "Bedroom", "Chapel", "Classroom 1",
          "Concertgebouw", "Corridor 1", "Corridor 2", "Corridor 3", "Dustbin", "Echo Chamber", "Elevator", "Foyer",
          "Greenhouse", "Gym", "Intercom in Factory", "Intercom", "Living Room 1", "Living Room 2", "Main Hall",
          "No Idea", "Office", "Piano Classroom", "Portable CD Player", "School Hall", "Staircase", "Studio",
          "Swimming Pool", "Tube", "Tunnel 2"}},
        {"Rooms", {0.15f, 0.42f, 0.25f, 0.60f, 0.04f, 0.25f},
         {"Bathroom Small", "Bathroom", "Drum Room", "Large Room 1", "Large Room 2", "Large Room 3", "Large Room 4",
          "Medium Room 1", "Medium Room 2", "Medium Room 3", "Medium Room 4", "Medium Room 5", "Medium Room 6",
          "Medium Room 7", "Medium Size Room", "Reflective Room", "Small Room 1", "Small Room 2", "Small Room 3"}},
        {"Vocal", {0.30f, 0.55f, 0.45f, 0.85f, 0.10f, 0.45f},
         {"Back Voc Double", "Large Vocal Space", "Large Vocal", "Large", "Multi-voice 1", "Multi-voice 2",
          "Very Large Vocal"}},
    };
    return sources;
}

// Names stored in the block that differ in case from the menu's.
const char* StoredName(const std::string& name)
{
    if (name == "Intercom in Factory")
        return "Intercom in factory";
    if (name == "Portable CD Player")
        return "Portable CD player";
    if (name == "Start Zero")
        return "Start zero";
    return name.c_str();
}

// A spread in 0..1 that differs from preset to preset of a bank.
float Spread(int index, float salt)
{
    const double v = std::fmod(index * 0.6180339887 + salt, 1.0);
    return static_cast<float>(v);
}

float Between(float low, float high, float t)
{
    return low + (high - low) * t;
}

Voice Generated(const BankCharacter& c, int index)
{
    Voice v{};
    v.width = Between(0.45f, 0.85f, Spread(index, 0.11f));
    v.damp = Between(0.15f, 0.80f, Spread(index, 0.37f));
    v.decay = Between(c.decayLow, c.decayHigh, Spread(index, 0.0f));
    v.size = Between(c.sizeLow, c.sizeHigh, Spread(index, 0.53f));
    v.wetDry = Between(0.25f, 0.50f, Spread(index, 0.71f));
    v.room = static_cast<float>(index % 4) / 3.0f;
    v.roomSize = Between(c.roomSizeLow, c.roomSizeHigh, Spread(index, 0.29f));
    v.directScale = Between(0.2f, 1.0f, Spread(index, 0.83f));
    v.directFollows = index % 3 == 0 ? 0.0f : 1.0f;
    return v;
}

void PutBig32(std::vector<uint8_t>& block, int offset, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        block[static_cast<size_t>(offset + i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

std::vector<uint8_t> Block(const std::string& name, const Voice& v, bool equaliserIn)
{
    std::vector<uint8_t> block(kBlockSize, 0);
    PutBig32(block, 0, 0x4269);
    PutBig32(block, 4, 1);
    const char* stored = StoredName(name);
    std::memcpy(block.data() + 264, stored, std::min<size_t>(std::strlen(stored), 23));
    float values[kStoredRows];
    std::memcpy(values, kBase, sizeof values);
    values[1] = v.width;
    values[3] = v.room;
    values[5] = v.roomSize;
    values[11] = v.damp;
    values[12] = v.decay;
    values[13] = v.size;
    values[22] = v.wetDry;
    values[23] = v.directScale;
    values[25] = v.directFollows;
    if (equaliserIn) {
        values[30] = 1.0f; // low band of the input equaliser in, a gentle cut
        values[29] = 0.4f;
    }
    for (int i = 0; i < kStoredRows; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &values[i], 4);
        PutBig32(block, 288 + 4 * i, bits);
    }
    return block;
}

} // namespace

const std::vector<FactoryBank>& FactoryBanks()
{
    static const std::vector<FactoryBank> banks = [] {
        std::vector<FactoryBank> built;
        for (const BankSource& source : Sources()) {
            FactoryBank bank{source.name, {}};
            int index = 0;
            for (const char* presetName : source.presets) {
                const std::string name = presetName;
                const auto fixed = FixedVoices().find(name);
                const Voice voice = fixed != FixedVoices().end() ? fixed->second : Generated(source.character, index);
                // Plates and springs colour their input.
                const bool equaliserIn = name == "EMT 140 2.4 sec" || name.find("Plate") != std::string::npos
                                         || name.find("Spring") != std::string::npos;
                bank.presets.push_back({name, Block(name, voice, equaliserIn)});
                ++index;
            }
            built.push_back(std::move(bank));
        }
        return built;
    }();
    return banks;
}

std::vector<float> BlockValues(const std::vector<uint8_t>& block)
{
    std::vector<float> values(kStoredRows);
    for (int i = 0; i < kStoredRows; ++i) {
        uint32_t bits = 0;
        for (int b = 0; b < 4; ++b)
            bits = (bits << 8) | block[static_cast<size_t>(288 + 4 * i + b)];
        std::memcpy(&values[static_cast<size_t>(i)], &bits, 4);
    }
    return values;
}

std::string BlockName(const std::vector<uint8_t>& block)
{
    return std::string(reinterpret_cast<const char*>(block.data() + 264),
                       strnlen(reinterpret_cast<const char*>(block.data() + 264), 24));
}

} // namespace reverb_presets
