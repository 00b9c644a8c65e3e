#pragma once
// The median of a set of values: the middle one, or the mean of the two middle ones.
#include <vector>

namespace engine {

// 0 for no values.
double median(std::vector<double> values);

}  // namespace engine
