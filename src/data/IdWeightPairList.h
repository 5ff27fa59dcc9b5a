#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class RandomSource;
}

// A list of (id, weight) pairs; in a cell "id|weight;id|weight".
using IdWeightPairList = std::vector<std::array<int, 2>>;

// Splits on ';' into items and each item on '|'. An item with fewer than two parts is skipped (so an
// empty cell gives an empty list); with two or more, the first two go through `parse`, the rest is ignored.
IdWeightPairList ParseIdWeightPairList(std::string_view cell,
                                       const std::function<int(std::string_view)>& parse);

// The one weighted draw: r uniform in [0, sum of weights); walk the pairs, giving the index of the pair whose
// weight exceeds r, else subtracting it. Nothing when nothing is drawn (an empty list, or every weight 0).
// A negative weight counts as 0.
std::optional<size_t> PickWeightedIndex(const IdWeightPairList& pairs, engine::RandomSource& random);

// The one weighted pick: r uniform in [0, sum of weights); walk the pairs, returning the id whose weight
// exceeds r, else subtracting it. 0 when nothing is picked (an empty list, or every weight 0).
int PickWeightedID(const IdWeightPairList& pairs, engine::RandomSource& random);
// The same with the engine's random source.
int PickWeightedID(const IdWeightPairList& pairs);

// Splits text on one separator; an empty text gives one empty part.
std::vector<std::string_view> SplitCell(std::string_view text, char separator);
