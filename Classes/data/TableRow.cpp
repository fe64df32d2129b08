/*
 * Cuts a row once, in the constructor, into views that the column readers then index, and turns
 * field text into numbers. A missing column reads as empty text, which parses to 0, and a number
 * too large for 32 bits is clamped.
 */
#include "data/TableRow.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

int saturate(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int>(value);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

TableRow::TableRow(std::string_view row)
{
    forEachPiece(row, kFieldSeparator, [this](std::string_view piece) {
        if (m_count < kKeptFields) {
            m_fields[m_count] = piece;
        }
        ++m_count;
    });
}

std::string_view TableRow::field(size_t column) const
{
    // Both tests are needed: in a row of 30 fields, column 25 is below m_count but past the 24
    // kept.
    if (column >= m_count || column >= kKeptFields) {
        return {};
    }
    return m_fields[column];
}

int TableRow::wholeMinutesAsSeconds(size_t column) const
{
    // Widened before multiplying, so 40000000 minutes becomes 2400000000 and is clamped instead of
    // overflowing.
    return saturate(static_cast<int64_t>(integer(column)) * 60);
}

int TableRow::parseInteger(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Later digits are skipped once the value passes 2^40; it is already beyond 32 bits, so
        // the clamped result is the same.
        if (value <= (int64_t(1) << 40)) {
            value = value * 10 + (text[i] - '0');
        }
    }
    return saturate(negative ? -value : value);
}

int TableRow::parseMinutesAsSeconds(std::string_view text)
{
    // strtof needs a terminated text; the short fields of a table fit the string's own buffer.
    std::string copy(text);
    float minutes = std::strtof(copy.c_str(), nullptr);
    float seconds = minutes * 60.0f;
    // strtof accepts "nan", and casting that to int is undefined.
    if (std::isnan(seconds)) {
        return 0;
    }
    if (seconds >= 2147483520.0f) { // the largest float below 2^31
        return std::numeric_limits<int32_t>::max();
    }
    if (seconds <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int>(seconds);
}
