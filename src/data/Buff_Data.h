#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "data/DataStruct.h"

// The total of one modifier: a summed fraction (0.1 = +10%) and a summed flat amount.
struct Buff_Data {
    DataStruct::Buff_Type buff_type = DataStruct::TAP_DAMAGE;
    float number_percent = 0;
    float number_value = 0;

    Buff_Data() = default;
    Buff_Data(DataStruct::Buff_Type type, float percent, float value)
        : buff_type(type), number_percent(percent), number_value(value) {}
};

// A buff sum: at most one entry per modifier kind, read like a map of kind to total, in ascending kind
// order. The entries sit in place, one slot per kind, so making, copying and adding sums allocates
// nothing. Only the kinds 1 to kBuffTypeCount have a slot: another kind is never in a sum.
class BuffSum {
public:
    using Entry = std::pair<DataStruct::Buff_Type, Buff_Data>;

    // Visits the kinds the sum holds, in ascending order.
    template <class Sum, class Value>
    class Walk {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Walk() = default;
        Walk(Sum* sum, size_t slot) : sum_(sum), slot_(slot) { skipAbsent(); }
        template <class OtherSum, class OtherValue>
        Walk(const Walk<OtherSum, OtherValue>& other) : sum_(other.sum_), slot_(other.slot_) {}

        reference operator*() const { return sum_->entries_[slot_]; }
        pointer operator->() const { return &sum_->entries_[slot_]; }
        Walk& operator++() {
            ++slot_;
            skipAbsent();
            return *this;
        }
        Walk operator++(int) {
            Walk before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Walk& a, const Walk& b) { return a.slot_ == b.slot_; }

    private:
        template <class, class>
        friend class Walk;
        void skipAbsent() {
            while (slot_ < kSlots && !sum_->holds(slot_)) ++slot_;
        }
        Sum* sum_ = nullptr;
        size_t slot_ = kSlots;
    };
    using iterator = Walk<BuffSum, Entry>;
    using const_iterator = Walk<const BuffSum, const Entry>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, kSlots}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kSlots}; }
    size_t size() const { return static_cast<size_t>(std::popcount(present_)); }
    bool empty() const { return present_ == 0; }

    iterator find(DataStruct::Buff_Type kind) { return {this, Held(kind)}; }
    const_iterator find(DataStruct::Buff_Type kind) const { return {this, Held(kind)}; }
    // The entry of `kind`; std::out_of_range when the sum lacks it.
    Buff_Data& at(DataStruct::Buff_Type kind) { return entries_[Required(kind)].second; }
    const Buff_Data& at(DataStruct::Buff_Type kind) const { return entries_[Required(kind)].second; }

    // Adds the entry of `kind` made from `args` unless the sum holds one; false with the held entry (or
    // end() for a kind without a slot) when nothing was added.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(DataStruct::Buff_Type kind, Args&&... args) {
        const size_t slot = Slot(kind);
        if (slot == kSlots || holds(slot)) return {find(kind), false};
        entries_[slot] = Entry(kind, Buff_Data(std::forward<Args>(args)...));
        present_ |= uint64_t{1} << slot;
        return {{this, slot}, true};
    }
    std::pair<iterator, bool> emplace(DataStruct::Buff_Type kind, const Buff_Data& data) {
        return try_emplace(kind, data);
    }

    // Adds each entry of `other` to this sum's entry of the same kind, percent and flat part; kinds this
    // sum lacks stay out.
    void add(const BuffSum& other) {
        for (size_t slot = 0; slot < kSlots; ++slot) {
            if (!holds(slot) || !other.holds(slot)) continue;
            Buff_Data& total = entries_[slot].second;
            const Buff_Data& part = other.entries_[slot].second;
            total.number_percent += part.number_percent;
            total.number_value += part.number_value;
        }
    }

private:
    static constexpr size_t kSlots = DataStruct::kBuffTypeCount;
    static_assert(kSlots <= 64, "one bit of present_ per kind");

    static size_t Slot(DataStruct::Buff_Type kind) {
        const int index = static_cast<int>(kind) - 1;
        return index >= 0 && index < static_cast<int>(kSlots) ? static_cast<size_t>(index) : kSlots;
    }
    bool holds(size_t slot) const { return (present_ >> slot) & 1u; }
    // The slot of a held kind, else kSlots.
    size_t Held(DataStruct::Buff_Type kind) const {
        const size_t slot = Slot(kind);
        return slot < kSlots && holds(slot) ? slot : kSlots;
    }
    size_t Required(DataStruct::Buff_Type kind) const {
        const size_t slot = Held(kind);
        if (slot == kSlots)
            throw std::out_of_range("buff sum: no entry of kind " + std::to_string(static_cast<int>(kind)));
        return slot;
    }

    std::array<Entry, kSlots> entries_{};
    uint64_t present_ = 0;
};

// A new sum with every one of the 34 kinds at zero, in ascending order.
BuffSum MakeEmptyBuffSum();
