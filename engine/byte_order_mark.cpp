/*
 * Cuts a leading mark by its measured size, so a text without one comes back whole.
 */
#include "byte_order_mark.h"

namespace vocabra {

std::size_t LeadingByteOrderMarkSize(std::string_view bytes) {
    return bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    return bytes.substr(LeadingByteOrderMarkSize(bytes));
}

}  // namespace vocabra
