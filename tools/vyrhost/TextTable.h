// Rows of text printed in aligned columns, each column as wide as its widest cell.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class TextTable {
public:
    // Each cell printable on one line: control characters escaped.
    void Add(std::vector<std::string> row);
    // Each row indented, cells separated by two spaces, trailing blanks trimmed.
    void Print(std::ostream& out, const std::string& indent) const;

private:
    std::vector<std::vector<std::string>> _Rows;
};
