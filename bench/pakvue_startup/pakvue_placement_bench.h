#pragma once
// The start with a stored window placement, put against the start without one (pakvue_placement_bench.cpp).

#include <map>
#include <string>

namespace pakvue_placement_bench {

// Prints each placement's median time and peak memory as ratios to the start with no placement file,
// from the figures of a run keyed "function/argument".
void printRatios(const std::map<std::string, double>& times, const std::map<std::string, double>& peaks);

}  // namespace pakvue_placement_bench
