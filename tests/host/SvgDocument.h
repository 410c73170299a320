// An SVG file parsed as XML by expat: its elements in document order, each with its attributes,
// its text and its parent, so that a test can find what a picture holds.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class SvgDocument {
public:
    struct Element {
        std::string name;
        std::map<std::string, std::string> attributes;
        std::string text;  // the character data directly inside it
        int parent = -1;   // index in elements(); -1 for the root
    };

    // The document, or none with the parser's message and line in error.
    static std::optional<SvgDocument> Parse(const std::string& text, std::string& error);

    const std::vector<Element>& elements() const { return _Elements; }
    // The elements of that name whose attribute has that value ("" for any value).
    std::vector<const Element*> Find(const std::string& name, const std::string& attribute = "",
                                     const std::string& value = "") const;
    // The texts of every <text> below the element.
    std::vector<std::string> TextsBelow(const Element& element) const;

private:
    std::vector<Element> _Elements;
};
