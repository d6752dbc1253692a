#include "stop_list.h"

#include <algorithm>

namespace vocabra {

bool StopList::Assign(std::span<const std::string> entries) {
    // The window hands over its whole list at every turn of the event loop;
    // comparing is cheaper than building the table again.
    if (std::ranges::equal(entries, entries_)) return false;
    entries_.assign(entries.begin(), entries.end());
    words_ = WordTally();
    for (const std::string& entry : entries_) {
        // An empty entry matches no word, since words are never empty.
        if (entry.empty()) continue;
        if (words_.Find(entry) == WordTally::npos) words_.Insert(entry);
    }
    return true;
}

}  // namespace vocabra
