/*
 * Turns XML text into a flat list of elements and answers searches over it. While Parse runs,
 * expat calls Start, Characters and End, which share a Builder; its stack of open elements gives
 * each new element its parent and each piece of text its owner. Start appends, so a parent stands
 * before its children, an order TextsBelow relies on.
 */
#include "SvgDocument.h"

#include <expat.h>

namespace {

struct Builder {
    std::vector<SvgDocument::Element>* elements;
    // Indices, not pointers, because the vector may move its elements as it grows.
    std::vector<int> open;
};

void Start(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* builder = static_cast<Builder*>(data);
    SvgDocument::Element element;
    element.name = name;
    // Names and values alternate in one list that a null ends.
    for (int i = 0; attributes[i]; i += 2) element.attributes[attributes[i]] = attributes[i + 1];
    element.parent = builder->open.empty() ? -1 : builder->open.back();
    builder->elements->push_back(element);
    builder->open.push_back(static_cast<int>(builder->elements->size()) - 1);
}

void End(void* data, const XML_Char*) { static_cast<Builder*>(data)->open.pop_back(); }

void Characters(void* data, const XML_Char* text, int length)
{
    auto* builder = static_cast<Builder*>(data);
    // Expat may deliver one text in several pieces, so each is appended.
    if (!builder->open.empty()) (*builder->elements)[builder->open.back()].text.append(text, length);
}

}  // namespace

std::optional<SvgDocument> SvgDocument::Parse(const std::string& text, std::string& error)
{
    SvgDocument document;
    Builder builder{&document._Elements, {}};
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, Start, End);
    XML_SetCharacterDataHandler(parser, Characters);
    const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK;
    if (!parsed)
        error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser));
    // The error and its line are read from the parser, so it is freed only after that.
    XML_ParserFree(parser);
    if (!parsed) return std::nullopt;
    return document;
}

std::vector<const SvgDocument::Element*> SvgDocument::Find(const std::string& name, const std::string& attribute,
                                                           const std::string& value) const
{
    std::vector<const Element*> found;
    for (const Element& element : _Elements) {
        if (element.name != name) continue;
        if (!attribute.empty()) {
            auto held = element.attributes.find(attribute);
            if (held == element.attributes.end() || (!value.empty() && held->second != value)) continue;
        }
        found.push_back(&element);
    }
    return found;
}

std::vector<std::string> SvgDocument::TextsBelow(const Element& element) const
{
    // The element must lie in this document's own list, as those from Find do; a copy would give a
    // meaningless index.
    const int index = static_cast<int>(&element - _Elements.data());
    std::vector<std::string> texts;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < _Elements.size(); ++i) {
        // Parents have lower indices, so the climb ends at the element or before it. For index 2,
        // a chain 5, 4, 2 is below it; 5, 4, 1 is not.
        int parent = _Elements[i].parent;
        while (parent > index) parent = _Elements[static_cast<std::size_t>(parent)].parent;
        if (parent != index) continue;
        if (_Elements[i].name == "text") texts.push_back(_Elements[i].text);
    }
    return texts;
}
