// Where the display puts bins, labels and grid lines across an area of width
// w: a linear axis with labels by sample rate, or a logarithmic one from the
// bin width to half the rate.
#pragma once

#include <string>
#include <vector>

struct AxisLabel {
    int x;
    std::string text;
};

struct AxisGridLine {
    int x;
    double frequency;
    bool strong;
};

struct SpectrumAxis {
    std::vector<int> binX; // bins 0..N/2-1
    std::vector<AxisLabel> labels;
    std::vector<AxisGridLine> grid; // the linear axis has one weak line per label
};

SpectrumAxis LinearSpectrumAxis(int rate, int n, int width);
SpectrumAxis LogSpectrumAxis(int rate, int n, int width);

// The level axis: pages by zoom index, and the scroll position a zoom keeps
// centred (range 0..140).
int LevelPage(int zoom);
int ZoomedPosition(int position, int oldPage, int newPage);
