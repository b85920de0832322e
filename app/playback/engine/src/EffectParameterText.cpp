#include "playback/EffectParameterText.h"

#include "playback/WaveOperationController.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class Transform { None, Hundredth, Fixed16 };

struct FieldMap {
    int field;
    int parameter;
    Transform transform;
};

// "When not 0: set" groups: fields first..first+n-1 write their own value to
// `target` after setting `selector` to the listed values.
struct SelectorGroup {
    int firstField;
    int selector;
    int target; // -1: only the selector is set
    std::vector<int> selectorValues;
};

struct EffectTable {
    int kind;
    std::vector<FieldMap> maps;
    std::vector<SelectorGroup> groups;
    bool resetGraphEq;
};

const EffectTable& TableOf(int effect)
{
    using T = Transform;
    static const std::vector<EffectTable> tables = {
        {8, {{1, 4, T::None}, {2, 5, T::None}, {3, 7, T::None}, {4, 6, T::None}, {5, 8, T::None}, {6, 3, T::None}}, {}, false},
        {2, {{1, 3, T::None}, {2, 4, T::None}, {3, 5, T::None}, {4, 6, T::Hundredth}, {5, 7, T::None}}, {}, false},
        {4, {{1, 3, T::None}, {2, 4, T::Hundredth}, {3, 5, T::Hundredth}}, {}, false},
        {3, {{1, 3, T::None}, {2, 5, T::None}, {3, 4, T::None}, {4, 6, T::None}, {5, 7, T::None}}, {}, false},
        {7, {{1, 3, T::None}, {2, 5, T::None}, {3, 4, T::None}, {4, 6, T::None}}, {}, false},
        {5, {{1, 3, T::None}, {2, 4, T::None}}, {}, false},
        {6,
         {{4, 6, T::None}, {5, 8, T::None}, {6, 10, T::None}, {10, 7, T::None}, {11, 9, T::None}, {12, 11, T::None}},
         {{1, 4, 0, {0, 1, 2}}, {7, 5, 1, {0, 1, 2}}},
         false},
        {1, {{4, 3, T::Hundredth}, {5, 4, T::None}, {6, 6, T::None}}, {{1, 5, -1, {0, 2, 1}}}, false},
        {12, {{1, 3, T::None}, {2, 4, T::None}, {3, 5, T::None}, {4, 6, T::None}}, {}, false},
        {11, {}, {}, true},
        {13, {}, {{1, 3, -1, {0, 1, 2, 3}}}, false},
        {14, {{1, 3, T::None}, {2, 4, T::None}}, {}, false},
        {10, {{1, 3, T::Fixed16}, {2, 4, T::Fixed16}, {3, 5, T::Fixed16}}, {}, false},
        {9, {{1, 3, T::None}, {2, 6, T::None}, {3, 7, T::Fixed16}, {4, 5, T::None}, {5, 4, T::None}}, {}, false},
        {15, {{1, 4, T::None}, {2, 3, T::None}, {3, 3, T::None}}, {}, false},
        {16, {{1, 3, T::Fixed16}}, {}, false},
        {17, {{1, 3, T::None}}, {}, false},
        {20, {{1, 3, T::None}, {2, 4, T::None}, {3, 5, T::None}}, {}, false},
        {21, {{1, 3, T::None}}, {}, false},
        {22, {{1, 3, T::None}}, {}, false},
    };
    return tables[static_cast<std::size_t>(effect)];
}

// Field n of the text, false when it is missing, empty or starts with a blank.
bool FieldValue(const std::vector<std::string>& fields, int n, long* value)
{
    if (n < 0 || n >= static_cast<int>(fields.size()))
        return false;
    const std::string& field = fields[static_cast<std::size_t>(n)];
    if (field.empty() || field[0] == ' ')
        return false;
    *value = std::atol(field.c_str());
    return true;
}

std::vector<std::string> SplitTabs(const char* text)
{
    std::vector<std::string> fields;
    std::string current;
    for (const char* p = text; *p; ++p) {
        if (*p == '\t') {
            fields.push_back(current);
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    fields.push_back(current);
    return fields;
}

int Apply(long value, Transform transform)
{
    switch (transform) {
    case Transform::Hundredth:
        return static_cast<int>(value / 100);
    case Transform::Fixed16:
        return static_cast<int>(static_cast<double>(value) * 65536.0);
    case Transform::None:
        break;
    }
    return static_cast<int>(value);
}

// Writes only a value that differs from the one held.
int WriteChanged(CWaveOperationController& controller, int kind, int parameter, int value)
{
    int held = 0;
    if (controller.GetFilterParameter(-1, 0, 0, kind, parameter, &held, 0) && held == value)
        return 1;
    return controller.SetFilterParameter(-1, 0, 0, kind, parameter, value, 1);
}

} // namespace

int ResetGraphEQParameters(CWaveOperationController& controller)
{
    int result = 0;
    for (int band = 0; band < 15; ++band) {
        controller.SetFilterParameter(-1, 0, 0, 11, 4 + band, 0, 1);
        result = controller.SetFilterParameter(-1, 0, 0, 11, 19 + band, 0x50000, 1);
    }
    // The unit starts switched off; a text applied to it means it should sound.
    controller.SetFilterParameter(-1, 0, 0, 11, 0, 1, 1);
    return result;
}

int ApplyEffectParameterText(CWaveOperationController& controller, int effect, const char* text)
{
    if (effect < 0 || effect >= kEffectParameterTextHandlerCount || !text)
        return 0;
    const EffectTable& table = TableOf(effect);
    const std::vector<std::string> fields = SplitTabs(text);
    int result = 0;
    if (table.resetGraphEq) {
        result = ResetGraphEQParameters(controller);
        for (int field = 1; field <= 30; ++field) {
            long value = 0;
            if (FieldValue(fields, field, &value))
                result = WriteChanged(controller, table.kind, 3 + field, static_cast<int>(value));
        }
        return result;
    }
    for (const SelectorGroup& group : table.groups) {
        for (std::size_t i = 0; i < group.selectorValues.size(); ++i) {
            long value = 0;
            if (!FieldValue(fields, group.firstField + static_cast<int>(i), &value) || value == 0)
                continue;
            result = controller.SetFilterParameter(-1, 0, 0, table.kind, group.selector, group.selectorValues[i], 1);
            if (group.target >= 0)
                result = controller.SetFilterParameter(-1, 0, 0, table.kind, group.target, static_cast<int>(value), 1);
        }
    }
    for (const FieldMap& map : table.maps) {
        long value = 0;
        if (FieldValue(fields, map.field, &value))
            result = WriteChanged(controller, table.kind, map.parameter, Apply(value, map.transform));
    }
    return result;
}
