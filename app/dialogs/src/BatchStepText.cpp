#include "dialogs/BatchStepText.h"

#include "dialogs/ConvertFormats.h"

#include <cstdio>

namespace {

template <class... Args>
std::string Printed(const char* format, Args... args)
{
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

std::string BatchStepListText(const BatchStep& step, int kind)
{
    const char* name = step.name.c_str();
    const auto& i = step.ints;
    const auto label = [&](int n) { return step.intLabels[static_cast<std::size_t>(n)].c_str(); };
    switch (kind) {
    case 0:
    case 1: return Printed("%s [%.1f dB]", name, step.reals[0]);
    case 3:
        return Printed(i[2] == 1 ? "%s [%ld%s %d%s MONO]" : "%s [%ld%s %d%s STEREO]", name, static_cast<long>(i[0]),
                       label(0), i[1], label(1));
    case 4:
    case 5: return Printed("%s [%d%s - %d%s %d%s]", name, i[0], label(0), i[1], label(1), i[2], label(2));
    case 6: return Printed("%s [%s]", name, GetConvertFormatName(i[0]).c_str());
    default: return step.name;
    }
}
