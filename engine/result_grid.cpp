/*
 * Keeps a three-column text table in which long texts share one arena and rows are reached through
 * positions_, which stays a permutation of the stored rows. Replacing or clearing a long cell
 * leaves its bytes in the arena as garbage. Release counts them, and its callers run Tidy after
 * their last release, which empties or compacts the arena once that pays. Bulk writers call
 * ExtendText first and then SetEmptyCell, which changes neither the arena's size nor the garbage
 * count.
 */
#include "result_grid.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <numeric>
#include <stdexcept>

namespace vocabra {

namespace {

// Exactly kMaxRowCount rows still pass, since the highest position is then 2^32 - 1, the largest
// 32-bit number.
void CheckRowCount(std::size_t rowCount) {
    if (rowCount > ResultGrid::kMaxRowCount)
        throw std::length_error("too many rows for the result grid");
}

}  // namespace

ResultGrid::ResultGrid(std::size_t rowCount) {
    CheckRowCount(rowCount);
    cells_.resize(rowCount * kColumnCount);
    positions_.resize(rowCount);
    std::iota(positions_.begin(), positions_.end(), std::uint32_t{0});
}

std::string_view ResultGrid::LongText(std::uint64_t cell) const {
    const std::size_t offset = cell & kOffsetMask;
    // The shift leaves kLongTag just above the length bits, so the mask also strips the tag.
    const std::size_t length = (cell >> kOffsetBits) & kEscapedLength;
    if (length != kEscapedLength) return {text_.data() + offset, length};
    std::uint64_t escaped = 0;
    std::memcpy(&escaped, text_.data() + offset, sizeof escaped);
    return {text_.data() + offset + sizeof escaped, escaped};
}

std::size_t ResultGrid::ArenaLength(std::size_t length) {
    return length >= kEscapedLength ? length + sizeof(std::uint64_t) : length;
}

std::uint64_t ResultGrid::LongCell(std::size_t offset, std::size_t length) {
    // A length of 8,388,607 or more is stored as kEscapedLength, so that value itself can never
    // mean a plain length.
    return kLongTag | offset | (std::min<std::uint64_t>(length, kEscapedLength) << kOffsetBits);
}

void ResultGrid::WriteLongText(char* to, std::string_view text) {
    if (text.size() >= kEscapedLength) {
        const std::uint64_t length = text.size();
        std::memcpy(to, &length, sizeof length);
        to += sizeof length;
    }
    std::memcpy(to, text.data(), text.size());
}

std::uint64_t ResultGrid::AppendText(std::string_view text) {
    const std::uint64_t offset = text_.size();
    if (offset > kOffsetMask) throw std::length_error("too much text for the result grid");
    if (text.size() < kEscapedLength) {
        // Appending copes with text that lies in the arena itself.
        text_.append(text);
        return LongCell(offset, text.size());
    }
    // `text` may lie in the arena, which may move as it grows.
    const char* base = text_.data();
    // The function objects order unrelated pointers too, which the built-in operators do not
    // promise.
    const bool inArena = std::greater_equal<const char*>()(text.data(), base) &&
                         std::less<const char*>()(text.data(), base + text_.size());
    const std::size_t from = inArena ? static_cast<std::size_t>(text.data() - base) : 0;
    text_.resize(offset + ArenaLength(text.size()));
    // The view is rebuilt from its offset because the resize may have moved the arena and left
    // `text` dangling.
    WriteLongText(text_.data() + offset, inArena ? std::string_view(text_.data() + from, text.size()) : text);
    return LongCell(offset, text.size());
}

// The new room belongs to no cell yet. Fill it before any call that may tidy, since compacting
// copies only texts that cells point to and would leave the returned offset stale.
std::size_t ResultGrid::ExtendText(std::size_t bytes) {
    const std::size_t start = text_.size();
    if (start + bytes > kOffsetMask) throw std::length_error("too much text for the result grid");
    text_.resize(start + bytes);
    return start;
}

void ResultGrid::SetEmptyCell(int column, std::size_t row, std::string_view text, std::size_t& at) {
    std::uint64_t& cell = CellAt(column, row);
    // Only an empty cell will do: nothing is released here, so an earlier long text would go
    // uncounted as garbage.
    assert(cell == 0);
    if (text.size() <= kInlineLength) {
        cell = InlineCell(text);
        return;
    }
    assert(at + ArenaLength(text.size()) <= text_.size());
    WriteLongText(text_.data() + at, text);
    cell = LongCell(at, text.size());
    at += ArenaLength(text.size());
}

void ResultGrid::SetCellSlowly(std::uint64_t& cell, std::string_view text) {
    // The new text is stored before the old one is released, because `text` may be a view of this
    // very cell and Tidy may move or drop the old bytes. If AppendText throws, the cell keeps its
    // text.
    const std::uint64_t replacement =
        text.size() <= kInlineLength ? InlineCell(text) : AppendText(text);
    if ((cell & kLongTag) == 0) {
        cell = replacement;
        return;
    }
    Release(cell);
    cell = replacement;
    Tidy();
}

void ResultGrid::Release(std::uint64_t& cell) {
    if ((cell & kLongTag) != 0) {
        // The length is read while the cell still points to its text, and an escaped text counts
        // its eight length bytes too: 9,000,000 bytes add 9,000,008.
        garbage_ += ArenaLength(LongText(cell).size());
    }
    cell = 0;
}

void ResultGrid::Tidy() {
    if (garbage_ == 0) return;
    if (garbage_ == text_.size()) {
        text_.clear();
        garbage_ = 0;
    } else if (garbage_ > kMinGarbage && garbage_ > text_.size() / 2) {
        Compact();
    }
}

void ResultGrid::Compact() {
    ResultGrid kept(0);
    // Reserving the live size up front spares the copy from growing step by step.
    kept.text_.reserve(text_.size() - garbage_);
    for (std::uint64_t& cell : cells_) {
        if ((cell & kLongTag) == 0) continue;
        // The view points into the old arena, which stays untouched until the swap, so overwriting
        // the cell while copying is fine.
        cell = kept.AppendText(LongText(cell));
    }
    text_.swap(kept.text_);
    garbage_ = 0;
}

void ResultGrid::SetRowCount(std::size_t rowCount) {
    CheckRowCount(rowCount);
    const std::size_t old = positions_.size();
    if (rowCount < old) {
        // Keep the rows that stay, in their order, and drop the others.
        for (std::size_t row = rowCount; row < old; ++row) {
            for (int column = 0; column < kColumnCount; ++column) Release(CellAt(column, row));
        }
        // After a sort the rows that stay may be stored anywhere, so they are gathered in display
        // order and the positions start afresh. With positions 0, 3, 1, 2 cut to two rows, stored
        // rows 0 and 3 become 0 and 1. Long cells are copied as numbers, as their offsets still
        // hold.
        LargeVector<std::uint64_t> kept(rowCount * kColumnCount);
        for (std::size_t row = 0; row < rowCount; ++row) {
            for (int column = 0; column < kColumnCount; ++column) {
                kept[row * kColumnCount + static_cast<std::size_t>(column)] = CellAt(column, row);
            }
        }
        cells_.swap(kept);
        positions_.resize(rowCount);
        std::iota(positions_.begin(), positions_.end(), std::uint32_t{0});
        Tidy();
        return;
    }
    // Every stored row is some row's, so the new ones start at the old count.
    cells_.resize(rowCount * kColumnCount);
    // Rows already present keep their positions, so an earlier sort survives growth.
    positions_.resize(rowCount);
    std::iota(positions_.begin() + static_cast<std::ptrdiff_t>(old), positions_.end(),
              static_cast<std::uint32_t>(old));
}

ResultGrid::Row ResultGrid::RowAt(std::size_t row) const {
    return {std::string(Cell(0, row)), std::string(Cell(1, row)), std::string(Cell(2, row))};
}

void ResultGrid::SetRow(std::size_t row, const Row& cells) {
    for (int column = 0; column < kColumnCount; ++column) {
        SetCell(column, row, cells[static_cast<std::size_t>(column)]);
    }
}

void ResultGrid::ReorderDataRows(const std::vector<std::size_t>& order) {
    assert(order.size() + 1 == positions_.size());
    LargeVector<std::uint32_t> positions(positions_.size());
    positions[0] = positions_[0];
    // Positions 0, 1, 2, 3 with order 2, 0, 1 become 0, 3, 1, 2. The result goes to a second table
    // because the old one is still being read.
    for (std::size_t k = 0; k < order.size(); ++k) positions[k + 1] = positions_[order[k] + 1];
    positions_.swap(positions);
}

void ResultGrid::ClearRow(std::size_t row) {
    for (int column = 0; column < kColumnCount; ++column) Release(CellAt(column, row));
    Tidy();
}

void ResultGrid::ClearColumn(int column) {
    // Every row is affected, so the walk follows storage order and needs no positions.
    for (std::size_t stored = 0; stored < positions_.size(); ++stored) {
        Release(cells_[stored * kColumnCount + static_cast<std::size_t>(column)]);
    }
    Tidy();
}

void ResultGrid::ClearAll() {
    std::fill(cells_.begin(), cells_.end(), std::uint64_t{0});
    // Nothing points into the arena any more: give its memory back.
    LargeString().swap(text_);
    garbage_ = 0;
}

bool operator==(const ResultGrid& a, const ResultGrid& b) {
    if (a.RowCount() != b.RowCount()) return false;
    for (std::size_t row = 0; row < a.RowCount(); ++row) {
        for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
            // Texts are compared, not cell numbers, since equal texts may lie at different offsets
            // in the two arenas.
            if (a.Cell(column, row) != b.Cell(column, row)) return false;
        }
    }
    return true;
}

}  // namespace vocabra
