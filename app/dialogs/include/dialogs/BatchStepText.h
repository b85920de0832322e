// The line the batch dialog's step list shows for a step of a kind.
#pragma once

#include "dialogs/BatchStep.h"

#include <string>

std::string BatchStepListText(const BatchStep& step, int kind);
