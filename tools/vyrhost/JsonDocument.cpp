#include "JsonDocument.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "HostError.h"

using nlohmann::json;

namespace {

// Walks the text for the parser and keeps how far the parser has read, so that each parse event
// can be placed on a line.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char* begin, std::size_t* consumed)
        : _At(at), _Begin(begin), _Consumed(consumed) {}
    reference operator*() const { return *_At; }
    CountingIterator& operator++()
    {
        ++_At;
        *_Consumed = static_cast<std::size_t>(_At - _Begin);
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return _At == other._At; }
    bool operator!=(const CountingIterator& other) const { return _At != other._At; }

private:
    const char* _At;
    const char* _Begin;
    std::size_t* _Consumed;
};

// A JSON pointer token: '~' and '/' escaped.
std::string Escaped(const std::string& key)
{
    std::string token;
    for (char c : key) {
        if (c == '~') token += "~0";
        else if (c == '/') token += "~1";
        else token += c;
    }
    return token;
}

}  // namespace

// Builds the document's values from the parser's events and notes the line of each one: a member
// at its key, an array item where it stands.
class JsonLineTracker : public nlohmann::json_sax<json> {
public:
    JsonLineTracker(const std::string& text, const std::size_t* consumed, JsonDocument& document)
        : _Text(text), _Consumed(consumed), _Document(document)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') _LineStarts.push_back(i + 1);
    }

    bool null() override { return Scalar(json(nullptr)); }
    bool boolean(bool value) override { return Scalar(json(value)); }
    bool number_integer(number_integer_t value) override { return Scalar(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Scalar(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Scalar(json(value)); }
    bool string(string_t& value) override { return Scalar(json(value)); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(json::object(), LineOfLastRead()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array(), LineOfLastRead()); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        Frame& frame = _Stack.back();
        if (frame.value->contains(name)) return Fail("the key \"" + name + "\" appears twice in one object");
        frame.key = name;
        _KeyLine = LineOfLastRead();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        std::string reason = error.what();
        // The parser's own text reads "[json.exception...] parse error at line L, column C: why".
        std::size_t column = reason.find(", column ");
        std::size_t colon = column == std::string::npos ? std::string::npos : reason.find(": ", column);
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
        _Error = "line " + std::to_string(LineAt(position == 0 ? 0 : position - 1)) + ": " + reason;
        return false;
    }

    const std::string& Error() const { return _Error; }

private:
    struct Frame {
        json* value;
        std::string pointer;
        std::string key;
    };

    // Where the next value goes, its pointer, and the line it is placed on.
    bool Place(json&& value, int line, json*& placed, std::string& pointer)
    {
        if (_Stack.empty()) {
            _Document._Root = std::move(value);
            placed = &_Document._Root;
            pointer = "";
        } else {
            Frame& frame = _Stack.back();
            if (frame.value->is_object()) {
                pointer = frame.pointer + "/" + Escaped(frame.key);
                placed = &(*frame.value)[frame.key];
                *placed = std::move(value);
                line = _KeyLine;
            } else {
                pointer = frame.pointer + "/" + std::to_string(frame.value->size());
                frame.value->push_back(std::move(value));
                placed = &frame.value->back();
            }
        }
        _Document._Lines[pointer] = line;
        return true;
    }

    bool Scalar(json&& value)
    {
        json* placed = nullptr;
        std::string pointer;
        return Place(std::move(value), LineOfLastToken(), placed, pointer);
    }

    bool Open(json&& value, int line)
    {
        json* placed = nullptr;
        std::string pointer;
        Place(std::move(value), line, placed, pointer);
        _Stack.push_back(Frame{placed, pointer, std::string()});
        return true;
    }

    bool Close()
    {
        _Stack.pop_back();
        return true;
    }

    bool Fail(const std::string& reason)
    {
        _Error = "line " + std::to_string(LineOfLastRead()) + ": " + reason;
        return false;
    }

    int LineAt(std::size_t offset) const
    {
        return 1 + static_cast<int>(std::upper_bound(_LineStarts.begin(), _LineStarts.end(), offset) - _LineStarts.begin());
    }

    int LineOfLastRead() const { return LineAt(*_Consumed == 0 ? 0 : *_Consumed - 1); }

    // A number is known to end only once the character after it was read: step back over it.
    int LineOfLastToken() const
    {
        std::size_t at = *_Consumed == 0 ? 0 : *_Consumed - 1;
        while (at > 0 && std::string(" \t\r\n,]}").find(_Text[at]) != std::string::npos) --at;
        return LineAt(at);
    }

    const std::string& _Text;
    const std::size_t* _Consumed;
    JsonDocument& _Document;
    std::vector<std::size_t> _LineStarts;
    std::vector<Frame> _Stack;
    int _KeyLine = 1;
    std::string _Error;
};

JsonDocument JsonDocument::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw HostError(path + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw HostError(path + ": cannot be read");
    return Parse(path, text.str());
}

JsonDocument JsonDocument::Parse(const std::string& path, const std::string& text)
{
    JsonDocument document;
    document._Path = path;
    std::size_t consumed = 0;
    JsonLineTracker tracker(text, &consumed, document);
    CountingIterator begin(text.data(), text.data(), &consumed);
    CountingIterator end(text.data() + text.size(), text.data(), &consumed);
    if (!json::sax_parse(begin, end, &tracker)) {
        std::string error = tracker.Error().empty() ? std::string("line 1: not a JSON document") : tracker.Error();
        throw HostError(path + ": " + error);
    }
    return document;
}

int JsonDocument::LineOf(const std::string& pointer) const
{
    // A value that is missing is placed where the object that should hold it stands.
    std::string at = pointer;
    while (true) {
        auto found = _Lines.find(at);
        if (found != _Lines.end()) return found->second;
        if (at.empty()) return 0;
        at = at.substr(0, at.rfind('/'));
    }
}

void JsonDocument::Refuse(const std::string& pointer, const std::string& reason) const
{
    // "/references/0/id" reads "references[0].id".
    std::string where;
    std::istringstream tokens(pointer);
    std::string token;
    std::getline(tokens, token, '/');
    while (std::getline(tokens, token, '/')) {
        bool index = !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (index) where += "[" + token + "]";
        else where += (where.empty() ? "" : ".") + token;
    }
    if (where.empty()) where = "the document";
    throw HostError(_Path + ": line " + std::to_string(LineOf(pointer)) + ": " + where + ": " + reason);
}
