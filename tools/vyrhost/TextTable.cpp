/*
 * Collects rows of cells, then prints them with each column as wide as its widest cell. The cells
 * of all rows lie in one list, and _RowEnds tells where each row stops. Printing forgets the rows
 * but keeps the strings for reuse.
 */
#include "TextTable.h"

#include <algorithm>

#include "TextEscape.h"

namespace {

// Printable ASCII comes out of the escape as it went in.
bool Printable(std::string_view text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F) return false;
    return true;
}

}  // namespace

void TextTable::Add(std::initializer_list<std::string_view> row)
{
    for (std::string_view cell : row) {
        // Grows only when the strings left from earlier tables are used up.
        if (_Used == _Cells.size()) _Cells.emplace_back();
        std::string& kept = _Cells[_Used++];
        if (Printable(cell))
            kept.assign(cell);
        else
            kept = TextEscape::Of(cell);
    }
    if (_Rows == _RowEnds.size()) _RowEnds.emplace_back();
    // Rows of three and two cells give the ends 3 and 5.
    _RowEnds[_Rows++] = _Used;
}

void TextTable::Print(std::ostream& out, std::string_view indent)
{
    _Widths.clear();
    for (std::size_t row = 0, begin = 0; row < _Rows; begin = _RowEnds[row++]) {
        const std::size_t size = _RowEnds[row] - begin;
        if (_Widths.size() < size) _Widths.resize(size, 0);
        for (std::size_t i = 0; i < size; ++i) _Widths[i] = std::max(_Widths[i], _Cells[begin + i].size());
    }
    for (std::size_t row = 0, begin = 0; row < _Rows; begin = _RowEnds[row++]) {
        const std::size_t size = _RowEnds[row] - begin;
        _Line.assign(indent);
        for (std::size_t i = 0; i < size; ++i) {
            const std::string& cell = _Cells[begin + i];
            _Line += cell;
            // A cell of 4 in a column of 6 gets 4 spaces: 2 to fill, 2 between columns.
            if (i + 1 < size) _Line.append(_Widths[i] - cell.size() + 2, ' ');
        }
        _Line.erase(_Line.find_last_not_of(' ') + 1);
        _Line += '\n';
        out.write(_Line.data(), static_cast<std::streamsize>(_Line.size()));
    }
    _Used = 0;
    _Rows = 0;
}
