// The display's peak hold per bin, in level units (lower is louder):
// "Normal" holds the highest level until a reset; "Action" peaks sink 0.4
// units a frame and age from red through yellow to white.
#pragma once

#include <vector>

class PeakHold {
public:
    static constexpr double kReset = 150.0;
    explicit PeakHold(int bins = 2048) : held_(bins, kReset), falling_(bins, kReset), ages_(bins, 0) {}

    void Reset();
    void Take(int bin, double level);
    // After an "Action" frame is drawn.
    void Sink(int bins);
    double Held(int bin) const { return held_[static_cast<std::size_t>(bin)]; }
    double Falling(int bin) const { return falling_[static_cast<std::size_t>(bin)]; }
    int Age(int bin) const { return ages_[static_cast<std::size_t>(bin)]; }
    // Red, then green rising with the age (yellow at 26), blue from 52 on (white).
    static unsigned long ActionColour(int age);

private:
    std::vector<double> held_, falling_;
    std::vector<int> ages_;
};
