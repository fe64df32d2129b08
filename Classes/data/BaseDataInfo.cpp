/*
 * Cuts table text into pieces and checks picture names.
 */
#include "data/BaseDataInfo.h"

#include "data/TableRow.h"

std::vector<std::string> BaseDataInfo::split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    TableRow::forEachPiece(text, separator, [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    return pieces;
}

bool BaseDataInfo::isSafePictureName(const std::string& name)
{
    if (!name.empty() && name[0] == '/') {
        return false;
    }
    // Two dots in a row are refused anywhere, so "a..b" fails too.
    return name.find("..") == std::string::npos && name.find('\\') == std::string::npos;
}
