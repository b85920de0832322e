// The label of silence on decibel scales, from the resources.
#pragma once

#include <string>

std::string MinusInfinityText();
