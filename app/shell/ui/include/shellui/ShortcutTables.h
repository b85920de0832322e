// The fixed tables of user-assignable shortcut keys: window kinds, command
// groups and their commands, key names, each in English and Japanese.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Node 0 and 1 are the window kinds, 2..11 the command groups under them.
inline constexpr int kShortcutNodeCount = 12;
inline constexpr int kShortcutKindCount = 2;
inline constexpr char kWaveEditorClassTag[] = "QRLWaveEdit";

// High 16 bits the virtual key, low 16 bits the modifiers.
using ShortcutKeyValue = std::uint32_t;
inline constexpr std::uint32_t kShortcutShift = 1;
inline constexpr std::uint32_t kShortcutCtrl = 2;
inline constexpr std::uint32_t kShortcutAlt = 4;

constexpr ShortcutKeyValue MakeShortcutKeyValue(std::uint32_t virtualKey, std::uint32_t modifiers)
{
    return virtualKey << 16 | (modifiers & 0xffff);
}
constexpr std::uint32_t ShortcutVirtualKey(ShortcutKeyValue value)
{
    return value >> 16;
}
constexpr std::uint32_t ShortcutModifiers(ShortcutKeyValue value)
{
    return value & 0xffff;
}

struct ShortcutCommand {
    std::uint16_t id;
    const char* name;
};

struct ShortcutGroup {
    int kind; // -1 for the kind nodes themselves
    const char* name;
    const ShortcutCommand* commands;
    int count;
};

// One key value per command of each node, in the node's command order.
struct ShortcutValueSet {
    std::array<std::vector<ShortcutKeyValue>, kShortcutNodeCount> values;

    // Every array sized to its node and cleared.
    void Reset();
};

// Chooses the Japanese tables when set, else the English ones; called once
// at start-up before any table is used.
void SelectShortcutLanguage(bool japanese);
bool ShortcutLanguageIsJapanese();

const char* ShortcutKindName(int kind);
const ShortcutGroup& ShortcutGroupOfNode(int node);
// The position of a command in its node, or -1.
int FindShortcutCommand(int node, unsigned commandId);
// The shown name of a virtual key, or null when it has none.
const char* ShortcutKeyName(unsigned virtualKey);
// 1 for the wave editor's class tag (exact), else -1.
int GetShortcutKindOfClassTag(const char* classTag);
