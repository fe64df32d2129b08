#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// One row of a text table, cut into its fields at "^^" (empty fields kept). The fields are views into
// the row text, which must outlive the row. A field past the end of a short row reads as 0 or "", so
// a damaged row never reads past its own text.
class TableRow
{
public:
    static constexpr std::string_view kFieldSeparator = "^^";
    static constexpr std::string_view kRowSeparator = "```";

    explicit TableRow(std::string_view row);

    // How many fields the row has (all of them, also those past the ones kept).
    size_t fieldCount() const { return m_count; }
    std::string_view field(size_t column) const;

    // Decimal integer by the leading-digits rule: optional blanks and sign, then digits; anything
    // else ("NULL", "", "x1") gives 0. Values beyond 32 bits saturate.
    int integer(size_t column) const { return parseInteger(field(column)); }
    // The text unchanged ("NULL" stays "NULL").
    std::string text(size_t column) const { return std::string(field(column)); }
    // A time in decimal minutes ("1.5") as whole seconds: minutes x 60 in single precision, the
    // fraction dropped (1.5 gives 90, 0.01 gives 0).
    int minutesAsSeconds(size_t column) const { return parseMinutesAsSeconds(field(column)); }
    // A time in whole minutes as seconds (times 60, saturating).
    int wholeMinutesAsSeconds(size_t column) const;

    static int parseInteger(std::string_view text);
    static int parseMinutesAsSeconds(std::string_view text);

    // Calls visit(piece) for every piece of text between separators, empty pieces included; a text
    // without a separator is one piece, and an empty text is one empty piece.
    template <class Visit>
    static void forEachPiece(std::string_view text, std::string_view separator, Visit&& visit)
    {
        if (separator.empty()) {
            visit(text);
            return;
        }
        size_t start = 0;
        while (true) {
            size_t at = text.find(separator, start);
            if (at == std::string_view::npos) {
                visit(text.substr(start));
                return;
            }
            visit(text.substr(start, at - start));
            start = at + separator.size();
        }
    }

private:
    // The widest table has 19 columns; later fields are counted but not kept.
    static constexpr size_t kKeptFields = 24;
    std::array<std::string_view, kKeptFields> m_fields {};
    size_t m_count = 0;
};
