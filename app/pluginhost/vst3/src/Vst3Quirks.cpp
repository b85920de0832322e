// The maker rules as one table: which text, where it is looked for.
#include "vst3host/Vst3Quirks.h"

namespace {

enum class Where { ModulePath, Vendor };

struct QuirkRule {
    Vst3Quirk quirk;
    Where where;
    const char* text;
};

constexpr QuirkRule kRules[] = {
    {Vst3Quirk::EditorWithoutProbe, Where::Vendor, "u-he"},
    {Vst3Quirk::DrainMessagesOnClose, Where::Vendor, "Roland"},
    {Vst3Quirk::WaitWithoutComponent, Where::Vendor, "Antares"},
};

} // namespace

bool HasVst3Quirk(Vst3Quirk quirk, const std::string& modulePath, const std::string& vendor)
{
    for (const QuirkRule& rule : kRules)
        if (rule.quirk == quirk &&
            (rule.where == Where::ModulePath ? modulePath : vendor).find(rule.text) != std::string::npos)
            return true;
    return false;
}
