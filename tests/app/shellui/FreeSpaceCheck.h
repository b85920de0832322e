// The disk the tests run on is shared, so its free space moves while a
// dialog opens: a free-space text shown is checked to lie between a reading
// taken before and one taken after.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

inline ::testing::AssertionResult FreeSpaceTextBetween(const std::string& shown, const std::string& before,
                                                       const std::string& after)
{
    const auto amount = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
    const auto unit = [](const std::string& text) { return text.size() < 2 ? text : text.substr(text.size() - 2); };
    if (unit(shown) != unit(before) && unit(shown) != unit(after))
        return ::testing::AssertionFailure() << shown << " is in other units than " << before << " / " << after;
    if (amount(shown) > std::max(amount(before), amount(after)) ||
        amount(shown) < std::min(amount(before), amount(after)))
        return ::testing::AssertionFailure() << shown << " is not between " << before << " and " << after;
    return ::testing::AssertionSuccess();
}
