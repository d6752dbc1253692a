#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a listing run reads of the stop words window: whether to leave the
// stop words out, and the list itself, read as the Seek List is read.
class StopListSource {
public:
    virtual ~StopListSource() = default;

    virtual bool leaveOutStopWords() const = 0;
    virtual std::vector<std::string> stopList() const = 0;
    // Changes whenever the list does.
    virtual std::uint64_t stopListRevision() const = 0;
};
