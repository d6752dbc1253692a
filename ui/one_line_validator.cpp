#include "one_line_validator.h"

#include <algorithm>

QValidator::State OneLineValidator::validate(QString& input, int& position) const
{
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    const auto first = std::find_if(input.cbegin(), input.cend(), isBreak);
    if (first == input.cend())
        return Acceptable;
    // The box held no break before, so every break came with the text
    // inserted just before the cursor: that text is cut at its first break.
    const auto cut = static_cast<int>(first - input.cbegin());
    const int end = std::max(position, cut);
    input.remove(cut, end - cut);
    position = cut;
    // A break after the cursor can only come from text set as a whole.
    const auto later = std::find_if(input.cbegin(), input.cend(), isBreak);
    if (later != input.cend())
        input.truncate(static_cast<int>(later - input.cbegin()));
    return Acceptable;
}
