// Rows of text printed in aligned columns, each column as wide as its widest cell. Printing empties
// the table but keeps the room its cells took, so that one table prints many in turn without
// allocating again.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class TextTable {
public:
    // Each cell printable on one line: control characters escaped.
    void Add(std::initializer_list<std::string_view> row);
    // Each row indented, cells separated by two spaces, trailing blanks trimmed; then the table is
    // empty.
    void Print(std::ostream& out, std::string_view indent);

private:
    std::vector<std::string> _Cells;    // row after row; the first _Used of them hold the table
    std::vector<std::size_t> _RowEnds;  // the cell after each row's last; the first _Rows of them
    std::size_t _Used = 0;
    std::size_t _Rows = 0;
    std::vector<std::size_t> _Widths;
    std::string _Line;
};
