#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "large_pages.h"

namespace vocabra {

// The result table: exactly three columns of text cells; row 0 is the title
// row, rows 1 to RowCount()-1 are data rows. A value type, so a command can
// work on a copy and hand the result back whole.
//
// A listing may hold millions of rows, so a cell is one 64-bit number: text
// of up to seven bytes lives in the number itself, longer text in one arena
// of the grid, which the number points into. Rows are stored once and
// reached through a table of positions, so a sort reorders small numbers
// instead of moving rows of cells.
class ResultGrid {
public:
    static constexpr int kColumnCount = 3;
    static constexpr std::size_t kInitialRowCount = 500;
    // The most rows a grid holds: their positions are 32-bit numbers.
    static constexpr std::size_t kMaxRowCount = std::size_t{1} << 32;
    // The longest text that lives in the cell itself.
    static constexpr std::size_t kInlineLength = 7;
    using Row = std::array<std::string, kColumnCount>;

    ResultGrid() : ResultGrid(kInitialRowCount) {}
    // Throws std::length_error past kMaxRowCount.
    explicit ResultGrid(std::size_t rowCount);

    std::size_t RowCount() const { return positions_.size(); }
    // New rows are empty; removed rows are gone. Throws std::length_error
    // past kMaxRowCount, leaving the grid as it was.
    void SetRowCount(std::size_t rowCount);

    // The text of a cell. The view points into the grid and holds only until
    // the grid next changes (any call that is not const, assignment included).
    std::string_view Cell(int column, std::size_t row) const {
        const std::uint64_t& cell = CellAt(column, row);
        if ((cell & kLongTag) == 0)
            return {reinterpret_cast<const char*>(&cell), cell >> kLengthShift};
        return LongText(cell);
    }
    // `text` may be a view of a cell of this grid.
    void SetCell(int column, std::size_t row, std::string_view text) {
        std::uint64_t& cell = CellAt(column, row);
        if ((cell & kLongTag) == 0 && text.size() <= kInlineLength) {
            cell = InlineCell(text);
        } else {
            SetCellSlowly(cell, text);
        }
    }

    // A copy of one row's cells.
    Row RowAt(std::size_t row) const;
    void SetRow(std::size_t row, const Row& cells);

    // Puts data row order[k] + 1 at row k + 1, for k from 0; `order` is a
    // permutation of 0 to RowCount() - 2.
    void ReorderDataRows(const std::vector<std::size_t>& order);

    void ClearRow(std::size_t row);
    void ClearColumn(int column);
    void ClearAll();

    // For a writer that fills the empty cells of many rows on several
    // threads at once: the arena bytes a cell of `length` bytes takes (none
    // when the text lives in the cell), ExtendText to make room for all of
    // them, which gives where the room starts, and SetEmptyCell, which puts
    // long text at `at` and moves `at` past it. Threads may set cells of
    // different rows whose texts go to different parts of the room.
    static std::size_t TextBytesFor(std::size_t length) {
        return length <= kInlineLength ? 0 : ArenaLength(length);
    }
    std::size_t ExtendText(std::size_t bytes);
    void SetEmptyCell(int column, std::size_t row, std::string_view text, std::size_t& at);
    // The arena's size, text no cell holds any more included; that part is
    // never more than half of it once it has grown past a few kilobytes.
    std::size_t TextBytes() const { return text_.size(); }

    // Same row count and the same text in every cell.
    friend bool operator==(const ResultGrid& a, const ResultGrid& b);

private:
    static_assert(std::endian::native == std::endian::little,
                  "inline cells keep their bytes in the low bytes of the number");

    // An inline cell: the bytes in the low seven bytes, the length in the
    // top byte; an empty cell is 0. A long cell: kLongTag, the length in
    // kLengthBits and the arena offset in kOffsetBits. A length that does
    // not fit is kEscapedLength, and the offset points to the real length,
    // eight bytes just before the text.
    static constexpr int kLengthShift = 56;
    static constexpr std::uint64_t kLongTag = std::uint64_t{1} << 63;
    static constexpr int kOffsetBits = 40;
    static constexpr int kLengthBits = 23;
    static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kOffsetBits) - 1;
    static constexpr std::uint64_t kEscapedLength = (std::uint64_t{1} << kLengthBits) - 1;
    // Garbage below this is left alone: compacting would cost more than it frees.
    static constexpr std::size_t kMinGarbage = 4096;

    static std::uint64_t InlineCell(std::string_view text) {
        std::uint64_t cell = 0;
        if (!text.empty()) std::memcpy(&cell, text.data(), text.size());
        return cell | (std::uint64_t{text.size()} << kLengthShift);
    }

    std::uint64_t& CellAt(int column, std::size_t row) {
        return cells_[std::size_t{positions_[row]} * kColumnCount +
                      static_cast<std::size_t>(column)];
    }
    const std::uint64_t& CellAt(int column, std::size_t row) const {
        return cells_[std::size_t{positions_[row]} * kColumnCount +
                      static_cast<std::size_t>(column)];
    }

    std::string_view LongText(std::uint64_t cell) const;
    // The arena bytes a long cell of `length` bytes takes.
    static std::size_t ArenaLength(std::size_t length);
    // The cell of long text of `length` bytes at `offset` in the arena, and
    // how that text is written there: text of kEscapedLength bytes or more
    // has its length in the eight bytes before it.
    static std::uint64_t LongCell(std::size_t offset, std::size_t length);
    static void WriteLongText(char* to, std::string_view text);
    // Copies long text to the arena's end; gives the cell that points to it.
    std::uint64_t AppendText(std::string_view text);
    void SetCellSlowly(std::uint64_t& cell, std::string_view text);
    // Makes `cell` empty, counting its text as garbage.
    void Release(std::uint64_t& cell);
    // Drops the garbage once it is worth it.
    void Tidy();
    void Compact();

    // A grid of millions of rows takes large pages (large_pages.h).
    LargeVector<std::uint64_t> cells_;      // kColumnCount per stored row
    LargeVector<std::uint32_t> positions_;  // row number -> stored row
    LargeString text_;                      // the arena of long cells
    std::size_t garbage_ = 0;               // arena bytes no cell holds
};

}  // namespace vocabra
