/*
 * Serves a table view from one stored UTF-8 text and the concordance built over it. find()
 * replaces text, word and hits together within a model reset, and cells, copies and memo positions
 * are then worked out from them on request. The concordance is built on a view of m_text, so those
 * bytes must not change while it exists. Order and width are kept apart from the search and
 * outlive both find() and clear(). Sorting renumbers the hits, so a row number holds only until
 * the next reset.
 */
#include "analysis/concordance_model.h"

#include <algorithm>

#include "collation.h"
#include "utf8.h"

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// UTF-16 code units of UTF-8 text, as positions in the memo count them.
qsizetype utf16Length(std::string_view utf8)
{
    // One character takes one to four bytes in UTF-8 but one or two units in UTF-16, so byte
    // offsets cannot serve as memo positions.
    return static_cast<qsizetype>(vocabra::Utf16Length(utf8));
}

} // namespace

ConcordanceModel::ConcordanceModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

ConcordanceModel::~ConcordanceModel() = default;

void ConcordanceModel::find(QByteArray text, const QString& word, const vocabra::WordSplitter& rule)
{
    beginResetModel();
    // Dropped before m_text is replaced, as it was built on a view of the old bytes.
    m_concordance.reset();
    m_text = std::move(text);
    // The remembered pair belongs to the old text; kept, it would shift every position counted
    // from it.
    m_counted = {};
    m_word = word;
    m_concordance = std::make_unique<vocabra::Concordance>(
        std::string_view(m_text.constData(), static_cast<std::size_t>(m_text.size())), word.toStdString(), rule);
    if (m_order != vocabra::KwicSort::TextOrder)
        m_concordance->Sort(m_order, vocabra::TextCollator());
    endResetModel();
}

void ConcordanceModel::clear()
{
    beginResetModel();
    m_concordance.reset();
    m_text.clear();
    m_counted = {};
    m_word.clear();
    endResetModel();
}

void ConcordanceModel::sort(vocabra::KwicSort order)
{
    // Stored even when there is nothing to sort, so that the next find() applies it.
    m_order = order;
    if (!m_concordance)
        return;
    beginResetModel();
    m_concordance->Sort(order, vocabra::TextCollator());
    endResetModel();
}

void ConcordanceModel::setWidth(int characters)
{
    m_width = characters;
    // Without rows the last index would be row -1, hence the guard. No reset is needed, as the
    // rows stay the same and only their contexts grow or shrink.
    if (rowCount() > 0)
        emit dataChanged(index(0, LeftColumn), index(rowCount() - 1, RightColumn));
}

// Needs a concordance and a valid row; neither is checked here.
qsizetype ConcordanceModel::hitPosition(int row) const
{
    // Counted on from the hit chosen before, not from the text's start: in
    // a large text, stepping through the hits would count it again each time.
    const auto offset = static_cast<std::size_t>(m_concordance->Hit(static_cast<std::size_t>(row)).offset);
    const std::string_view text(m_text.constData(), static_cast<std::size_t>(m_text.size()));
    const std::size_t from = std::min(offset, m_counted.bytes);
    const std::size_t to = std::max(offset, m_counted.bytes);
    const qsizetype between = utf16Length(text.substr(from, to - from));
    // With "é lion" and the pair at {0, 0}, a hit at byte 3 adds 2 units and leaves {3, 2}. Going
    // back to a hit at byte 0 measures the same 3 bytes and subtracts the 2 units again.
    m_counted = {offset, offset >= m_counted.bytes ? m_counted.units + between : m_counted.units - between};
    return m_counted.units;
}

qsizetype ConcordanceModel::hitLength(int row) const
{
    return utf16Length(m_concordance->Word(static_cast<std::size_t>(row)));
}

QString ConcordanceModel::clipboardText() const
{
    std::string text;
    const auto width = static_cast<std::size_t>(m_width);
    // With no concordance hitCount() is 0, so the loop never touches the null pointer and the
    // result is empty.
    for (std::size_t i = 0; i < hitCount(); ++i)
        text.append(m_concordance->Line(i, width)).append("\r\n");
    return fromUtf8(text);
}

QString ConcordanceModel::clipboardText(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= hitCount())
        return {};
    std::string text = m_concordance->Line(static_cast<std::size_t>(row), static_cast<std::size_t>(m_width));
    return fromUtf8(text.append("\r\n"));
}

int ConcordanceModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(hitCount());
}

int ConcordanceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ConcordanceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_concordance)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (role == RightToLeftRole)
        return isRightToLeft(row);
    if (role == Qt::TextAlignmentRole) {
        const bool right = index.column() == LineColumn || index.column() == LeftColumn;
        // Absolute: a right-to-left row keeps its contexts against the word.
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignAbsolute | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return {};
    const auto width = static_cast<std::size_t>(m_width);
    switch (index.column()) {
    case LineColumn:
        return QString::number(m_concordance->Hit(row).line);
    case LeftColumn:
        return fromUtf8(isRightToLeft(row) ? m_concordance->Right(row, width) : m_concordance->Left(row, width));
    case WordColumn:
        return fromUtf8(m_concordance->Word(row));
    case RightColumn:
        return fromUtf8(isRightToLeft(row) ? m_concordance->Left(row, width) : m_concordance->Right(row, width));
    default:
        return {};
    }
}

bool ConcordanceModel::isRightToLeft(std::size_t row) const
{
    // As the hit's line reads in the memo, which lays each line out in the
    // direction of its first letter written in either (digits and marks
    // have none). A line longer than the reach is judged from its part
    // near the hit.
    constexpr std::size_t kReach = std::size_t{1} << 16;
    const std::string_view text(m_text.constData(), static_cast<std::size_t>(m_text.size()));
    const auto offset = static_cast<std::size_t>(m_concordance->Hit(row).offset);
    // Stops the subtraction from wrapping below zero: offset 100 gives 0, offset 70000 gives 4464.
    const std::size_t floor = offset > kReach ? offset - kReach : 0;
    std::size_t start = offset;
    while (start > floor && text[start - 1] != '\n' && text[start - 1] != '\r')
        --start;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. Skipping them starts the part on a
    // whole character, and never beyond the hit.
    while (start < offset && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        ++start;  // a character cut by the reach
    // Counted from `start`, so the part is at most 65536 bytes long. When the reach cut the line's
    // beginning, it ends at about the hit itself.
    std::size_t end = std::min(text.size(), start + kReach);
    const std::size_t lineEnd = text.find_first_of("\r\n", offset);
    // On a last line without a line end, lineEnd is npos, the largest value, and leaves `end` as
    // it was.
    end = std::min(end, lineEnd);
    // The size is tested before text[end] is read, because `end` may be one past the last byte.
    while (end > start && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;  // the same at the other end
    // A part without any letter that has a direction, or an empty one, counts as left to right.
    return fromUtf8(text.substr(start, end - start)).isRightToLeft();
}

QVariant ConcordanceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case LineColumn:
        return tr("Line");
    case LeftColumn:
        return tr("Left context");
    case WordColumn:
        return tr("Word");
    case RightColumn:
        return tr("Right context");
    default:
        return {};
    }
}
