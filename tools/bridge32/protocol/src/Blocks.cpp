#include "bridge/Blocks.h"

namespace bridge {

std::string ObjectName(const std::string& token, int32_t instance, const char* what)
{
    return "/qa-bridge-" + token + "-" + std::to_string(instance) + "-" + what;
}

std::string ObjectName(const std::string& token, int32_t instance, const char* what, uint32_t generation)
{
    return ObjectName(token, instance, what) + "-" + std::to_string(generation);
}

bool ValidToken(const std::string& token)
{
    if (token.size() != 32)
        return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace bridge
