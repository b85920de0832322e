#include "transport/EntryFieldKeys.h"

#include <algorithm>

namespace {

// Adds one with carry; false (and unchanged) when every digit is 9.
bool Increment(std::string& digits)
{
    if (digits.find_first_not_of('9') == std::string::npos)
        return false;
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return true;
}

// Subtracts one with borrow; false (and unchanged) when every digit is 0.
bool Decrement(std::string& digits)
{
    if (digits.find_first_not_of('0') == std::string::npos)
        return false;
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '0') {
            --digits[i];
            return true;
        }
        digits[i] = '9';
    }
    return true;
}

void ShiftInRight(std::string& digits, char c)
{
    digits.erase(0, 1);
    digits.push_back(c);
}

void ShiftInLeft(std::string& digits)
{
    digits.pop_back();
    digits.insert(digits.begin(), '0');
}

} // namespace

void TimeFieldKey(TimeFieldState& state, EntryKey key, int digit)
{
    if (state.fresh)
        state.phase = 0;
    std::string minutes = state.text.substr(0, 4);
    std::string seconds = state.text.substr(5, 2);
    std::string whole = state.text.substr(8, 3);
    std::string decimals = state.text.substr(12, 2);
    const char d = static_cast<char>('0' + digit);
    switch (key) {
    case EntryKey::Digit:
        if (state.group == 0) {
            if (state.fresh)
                minutes = "0000";
            ShiftInRight(minutes, d);
        } else if (state.group == 1) {
            seconds = std::string(1, state.fresh ? '0' : seconds[1]) + d;
        } else if (state.fresh) {
            whole = std::string("00") + d;
            decimals = "00";
        } else if (state.phase == 0) {
            ShiftInRight(whole, d);
        } else if (state.phase == 1) {
            decimals[0] = d;
            state.phase = 2;
        } else if (state.phase == 2) {
            decimals[1] = d;
            state.phase = 3;
        }
        break;
    case EntryKey::Point:
        if (state.group != 2 || state.phase != 0)
            return;
        state.phase = 1;
        if (state.fresh) {
            whole = "000";
            decimals = "00";
        }
        break;
    case EntryKey::Backspace:
        if (state.group == 0) {
            if (state.fresh)
                minutes = "0000";
            ShiftInLeft(minutes);
        } else if (state.group == 1) {
            seconds = std::string("0") + (state.fresh ? '0' : seconds[0]);
        } else if (state.fresh) {
            whole = "000";
            decimals = "00";
        } else if (state.phase <= 1) {
            ShiftInLeft(whole);
            state.phase = 0;
        } else if (state.phase == 2) {
            decimals[0] = '0';
            state.phase = 1;
        } else {
            decimals[1] = '0';
            state.phase = 2;
        }
        break;
    case EntryKey::Left:
    case EntryKey::Right:
        state.fresh = true;
        state.group = std::clamp(state.group + (key == EntryKey::Left ? -1 : 1), 0, 2);
        return;
    case EntryKey::Up:
    case EntryKey::Down: {
        std::string& group = state.group == 0 ? minutes : state.group == 1 ? seconds : whole;
        if (key == EntryKey::Up) {
            Increment(group);
            if (state.group == 1 && group[0] >= '6')
                group = "59";
        } else {
            Decrement(group);
        }
        state.text = minutes + "m" + seconds + "s" + whole + "." + decimals;
        state.fresh = true;
        return;
    }
    case EntryKey::Minus:
        return;
    }
    state.text = minutes + "m" + seconds + "s" + whole + "." + decimals;
    state.fresh = false;
}

void SampleFieldKey(SampleFieldState& state, EntryKey key, int digit)
{
    std::string& t = state.text;
    const char d = static_cast<char>('0' + digit);
    switch (key) {
    case EntryKey::Digit:
        if (state.selection >= 0)
            t[static_cast<std::size_t>(state.selection)] = d;
        else if (state.fresh)
            t = std::string(12, '0') + d;
        else
            ShiftInRight(t, d);
        break;
    case EntryKey::Backspace:
        if (state.selection >= 0) {
            t[static_cast<std::size_t>(state.selection)] = '0';
        } else {
            if (state.fresh)
                t = std::string(12, '0') + t.back();
            ShiftInLeft(t);
        }
        break;
    case EntryKey::Left:
        state.fresh = true;
        if (state.selection > 0)
            --state.selection;
        return;
    case EntryKey::Right:
        state.fresh = true;
        if (state.selection <= 11)
            ++state.selection;
        return;
    case EntryKey::Up:
        state.fresh = true;
        if (state.selection >= 0) {
            char& c = t[static_cast<std::size_t>(state.selection)];
            c = std::min<char>('9', static_cast<char>(c + 1));
        } else {
            Increment(t);
        }
        return;
    case EntryKey::Down:
        state.fresh = true;
        if (state.selection >= 0) {
            char& c = t[static_cast<std::size_t>(state.selection)];
            c = std::max<char>('0', static_cast<char>(c - 1));
        } else {
            Decrement(t);
        }
        return;
    case EntryKey::Point:
    case EntryKey::Minus:
        return;
    }
    state.fresh = false;
}
