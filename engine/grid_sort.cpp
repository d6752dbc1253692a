#include "grid_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "integer_conversion.h"

namespace vocabra {
namespace {

// Counts marked positions in prefixes, and finds the k-th unmarked slot.
class FenwickTree {
public:
    explicit FenwickTree(std::size_t size) : tree_(size + 1, 0) {}

    void Add(std::size_t index, int delta) {
        for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
    }
    // Sum over [0, end).
    int Prefix(std::size_t end) const {
        int sum = 0;
        for (std::size_t i = end; i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }
    int Range(std::size_t begin, std::size_t end) const {
        return begin < end ? Prefix(end) - Prefix(begin) : 0;
    }
    // Smallest index whose prefix sum (inclusive) exceeds k; all values must be >= 0.
    std::size_t FindByOrder(int k) const {
        std::size_t position = 0;
        std::size_t step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            if (position + step < tree_.size() && tree_[position + step] <= k) {
                position += step;
                k -= tree_[position];
            }
        }
        return position;
    }

private:
    std::vector<int> tree_;
};

// Row indices in stable ascending order of their keys: a least significant
// digit radix sort, a byte at a time, each pass stable. Bytes that are the
// same in every key (most of them, for counts) take no pass; negative keys
// then move ahead of the others, keeping their order.
std::vector<std::size_t> StableOrderByKey(const std::vector<SortableInteger>& keys) {
    const std::size_t n = keys.size();
    // The bits alone, packed, for the passes to read.
    std::vector<std::uint64_t> bits(n);
    std::uint64_t differing = 0;
    bool anyNegative = false;
    for (std::size_t i = 0; i < n; ++i) {
        bits[i] = keys[i].bits;
        differing |= bits[i] ^ bits[0];
        anyNegative = anyNegative || keys[i].negative;
    }

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<std::size_t> scratch(n);
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xFF) == 0) continue;
        std::size_t counts[257] = {};
        for (const std::uint64_t key : bits) ++counts[((key >> shift) & 0xFF) + 1];
        for (int d = 0; d < 256; ++d) counts[d + 1] += counts[d];
        for (std::size_t index : order) scratch[counts[(bits[index] >> shift) & 0xFF]++] = index;
        order.swap(scratch);
    }
    if (anyNegative) {
        std::stable_partition(order.begin(), order.end(),
                              [&](std::size_t index) { return keys[index].negative; });
    }
    return order;
}

// The exchange sort keeps, for each class of equal keys, a queue: a member
// joins at the back, and every smaller key met after the first member
// rotates the queue by one. `members` are the class's positions in row
// order; `lessRows` marks the rows of smaller classes.
std::vector<std::size_t> OrderOfClass(const std::vector<std::size_t>& members,
                                      const FenwickTree& lessRows, std::size_t rowCount) {
    const std::size_t m = members.size();
    if (m == 1) return members;

    // The queue, read from its front, is a cycle; pushing at the back inserts
    // just before the front. Record each insertion index, resolve offline.
    std::vector<std::size_t> insertAt(m);
    std::size_t front = 0;
    for (std::size_t t = 0; t < m; ++t) {
        if (t > 0) {
            const auto rotations = static_cast<std::size_t>(
                lessRows.Range(members[t - 1] + 1, members[t]));
            front = (front + rotations) % t;
        }
        insertAt[t] = front;
        front = (front + 1) % (t + 1);
    }
    front = (front + static_cast<std::size_t>(lessRows.Range(members[m - 1] + 1, rowCount))) % m;

    // The last insertion keeps its index; earlier ones take the free slots.
    FenwickTree freeSlots(m);
    for (std::size_t i = 0; i < m; ++i) freeSlots.Add(i, 1);
    std::vector<std::size_t> cycle(m);
    for (std::size_t t = m; t-- > 0;) {
        const std::size_t slot = freeSlots.FindByOrder(static_cast<int>(insertAt[t]));
        cycle[slot] = members[t];
        freeSlots.Add(slot, -1);
    }
    std::vector<std::size_t> queue(m);
    for (std::size_t s = 0; s < m; ++s) queue[s] = cycle[(front + s) % m];
    return queue;
}

}  // namespace

void SortGridAlpha(ResultGrid& grid, int column, const TextCollator& collator) {
    if (grid.RowCount() < 3) return;
    const std::size_t n = grid.RowCount() - 1;

    // An empty text comes before every other, even one made only of
    // characters the collation ignores, whose key equals the empty text's:
    // every other key starts with a byte above the empty key.
    std::vector<std::string> keys(n);
    std::u16string scratch;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view text = grid.Cell(column, i + 1);
        if (text.empty()) continue;
        keys[i].push_back('\x01');
        collator.AppendSortKey(text, keys[i], scratch);
    }

    std::vector<std::size_t> byKey(n);
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    // Stable, so each class lists its members in row order.
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    FenwickTree lessRows(n);
    std::vector<std::size_t> order;
    order.reserve(n);
    std::vector<std::size_t> members;
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        while (end < n && keys[byKey[end]] == keys[byKey[begin]]) ++end;
        members.assign(byKey.begin() + static_cast<std::ptrdiff_t>(begin),
                       byKey.begin() + static_cast<std::ptrdiff_t>(end));
        const auto classOrder = OrderOfClass(members, lessRows, n);
        order.insert(order.end(), classOrder.begin(), classOrder.end());
        for (std::size_t row : members) lessRows.Add(row, 1);
        begin = end;
    }
    grid.ReorderDataRows(order);
}

void SortGridNumeric(ResultGrid& grid, int column) {
    if (grid.RowCount() < 3) return;
    const std::size_t n = grid.RowCount() - 1;

    std::vector<SortableInteger> values(n);
    for (std::size_t i = 0; i < n; ++i) values[i] = SortKeyToInteger(grid.Cell(column, i + 1));

    grid.ReorderDataRows(StableOrderByKey(values));
}

}  // namespace vocabra
