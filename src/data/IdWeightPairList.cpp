/*
 * Parses cells of id and weight pairs and draws from them at random. ParseIdWeightPairList splits
 * a cell with SplitCell, and both PickWeightedID overloads end in PickWeightedIndex, so they share
 * one draw rule.
 */
#include "data/IdWeightPairList.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Engine.h"

// The parts are views into `text`, which must outlive them. Adjacent separators keep an empty
// part: "a;;b" gives "a", "" and "b".
std::vector<std::string_view> SplitCell(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

IdWeightPairList ParseIdWeightPairList(std::string_view cell,
                                       const std::function<int(std::string_view)>& parse) {
    IdWeightPairList pairs;
    for (const auto item : SplitCell(cell, ';')) {
        const auto parts = SplitCell(item, '|');
        if (parts.size() < 2) continue;
        pairs.push_back({parse(parts[0]), parse(parts[1])});
    }
    return pairs;
}

std::optional<size_t> PickWeightedIndex(const IdWeightPairList& pairs, engine::RandomSource& random) {
    // Summed in 64 bits so a large table cannot wrap the draw range.
    int64_t sum = 0;
    for (const auto& pair : pairs) sum += std::max(0, pair[1]);
    // rangeInt takes int bounds, hence the cap. A sum of 0 uses up no random number, and r = 0
    // then exceeds no weight's reach, so the walk finds nothing.
    int64_t r = sum > 0 ? random.rangeInt(0, static_cast<int>(std::min<int64_t>(sum, INT_MAX))) : 0;
    // The walk weighs each pair as the sum did, so a negative weight is never picked.
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int weight = std::max(0, pairs[i][1]);
        // With weights 3, 0, 5 and r = 4: 4 is not below 3, leaving 1; 1 is not below 0; 1 is
        // below 5, so index 2 is picked.
        if (r < weight) return i;
        r -= weight;
    }
    return std::nullopt;
}

int PickWeightedID(const IdWeightPairList& pairs, engine::RandomSource& random) {
    const auto index = PickWeightedIndex(pairs, random);
    return index ? pairs[*index][0] : 0;
}

int PickWeightedID(const IdWeightPairList& pairs) {
    return PickWeightedID(pairs, engine::Engine::current().random());
}
