#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <vector>

// The row list of a design table. A deque keeps every row in place while the list grows, so the row
// pointers that lookups hand out stay valid for the whole run.
template <class Row>
using RowList = std::deque<Row>;

// A number no call gave before, for a table to tell that its rows changed (its LoadStamp): what is worked
// out from rows can be kept with the stamp they had until the stamp moves on.
inline uint64_t NextLoadStamp() {
    static uint64_t last = 0;
    return ++last;
}

// The first row in table order that `match` accepts, or nullptr; const when the list is.
template <class Rows, class Match>
auto FindFirstRow(Rows& rows, Match match) -> decltype(&*std::begin(rows)) {
    const auto it = std::ranges::find_if(rows, match);
    return it == std::end(rows) ? nullptr : &*it;
}

// A new list of the rows that `match` accepts, in table order.
template <class Row, class Match>
std::vector<const Row*> SelectRows(const RowList<Row>& rows, Match match) {
    std::vector<const Row*> selected;
    for (const auto& row : rows)
        if (match(row)) selected.push_back(&row);
    return selected;
}
