#include "JsonDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "HostError.h"
#include "Progress.h"
#include "QuickParse.h"
#include "TextEscape.h"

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
        : _At(at), _Begin(begin), _Consumed(consumed)
    {
    }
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

// Where the parser stands in the text, as lines. The line is kept with the offset it was last
// asked for and moved from there, so that a walk through the text, which asks for offsets in
// order (stepping back only over the few characters that end a number), counts each newline
// about once: naming lines costs time linear in the text, however many values it holds.
class TextPosition {
public:
    TextPosition(const std::string& text, const std::size_t* consumed) : _Text(text), _Consumed(consumed) {}

    int LineAt(std::size_t offset) const
    {
        offset = std::min(offset, _Text.size());
        const auto at = [this](std::size_t i) { return _Text.begin() + static_cast<std::ptrdiff_t>(i); };
        if (offset >= _Offset)
            _Line += static_cast<int>(std::count(at(_Offset), at(offset), '\n'));
        else
            _Line -= static_cast<int>(std::count(at(offset), at(_Offset), '\n'));
        _Offset = offset;
        return _Line;
    }
    std::size_t LastRead() const { return *_Consumed == 0 ? 0 : *_Consumed - 1; }
    // A number is known to end only once the character after it was read: step back over it.
    std::size_t LastToken() const
    {
        std::size_t at = LastRead();
        while (at > 0 && std::string_view(" \t\r\n,]}").find(_Text[at]) != std::string_view::npos) --at;
        return at;
    }

private:
    const std::string& _Text;
    const std::size_t* _Consumed;
    mutable std::size_t _Offset = 0;
    mutable int _Line = 1;  // the line of _Offset
};

// The parser's own text reads "[json.exception...] parse error at line L, column C: why".
std::string ParserReason(const nlohmann::detail::exception& error)
{
    std::string reason = error.what();
    std::size_t column = reason.find(", column ");
    std::size_t colon = column == std::string::npos ? std::string::npos : reason.find(": ", column);
    if (colon != std::string::npos) return reason.substr(colon + 2);
    std::size_t tag = reason.rfind("] ", reason.find(']') + 1);
    return tag == std::string::npos ? reason : reason.substr(tag + 2);
}

template <class Handler>
bool Scan(const std::string& text, std::size_t& consumed, Handler& handler)
{
    CountingIterator begin(text.data(), text.data(), &consumed);
    CountingIterator end(text.data() + text.size(), text.data(), &consumed);
    return json::sax_parse(begin, end, &handler);
}

// The tokens of a JSON pointer, '~1' and '~0' read back as '/' and '~'.
std::vector<std::string> Tokens(const std::string& pointer)
{
    std::vector<std::string> tokens;
    for (std::size_t at = 0; at < pointer.size();) {
        std::size_t next = pointer.find('/', at + 1);
        if (next == std::string::npos) next = pointer.size();
        std::string token;
        for (std::size_t i = at + 1; i < next; ++i) {
            if (pointer[i] == '~' && i + 1 < next && (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
                token += pointer[i + 1] == '1' ? '/' : '~';
                ++i;
            } else {
                token += pointer[i];
            }
        }
        tokens.push_back(token);
        at = next;
    }
    return tokens;
}

// Finds the line of one value by reading the text again: it follows the path of the value now read
// and notes the line of the deepest value that lies on the path sought. Its memory is the depth.
class LineFinder : public nlohmann::json_sax<json> {
public:
    LineFinder(const std::string& text, const std::size_t* consumed, std::vector<std::string> sought)
        : _Position(text, consumed), _Sought(std::move(sought))
    {
    }

    bool null() override { return Value(false); }
    bool boolean(bool) override { return Value(false); }
    bool number_integer(number_integer_t) override { return Value(false); }
    bool number_unsigned(number_unsigned_t) override { return Value(false); }
    bool number_float(number_float_t, const string_t&) override { return Value(false); }
    bool string(string_t&) override { return Value(false); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Value(true, true); }
    bool start_array(std::size_t) override { return Value(true, false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override
    {
        _Frames.back().key = name;
        _KeyLine = _Position.LineAt(_Position.LastRead());
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    int Line() const { return _Line; }

private:
    struct Frame {
        bool object;
        bool onPath;  // this container lies on the path sought
        std::string key;
        std::size_t items = 0;
    };

    bool Value(bool opens, bool object = false)
    {
        bool onPath = true;
        int line = 0;
        std::size_t depth = _Frames.size();
        if (_Frames.empty()) {
            line = _Position.LineAt(opens ? _Position.LastRead() : _Position.LastToken());
        } else {
            Frame& frame = _Frames.back();
            const std::string token = frame.object ? frame.key : std::to_string(frame.items);
            ++frame.items;
            onPath = frame.onPath && depth <= _Sought.size() && _Sought[depth - 1] == token;
            line = frame.object ? _KeyLine : _Position.LineAt(opens ? _Position.LastRead() : _Position.LastToken());
        }
        if (onPath) {
            _Line = line;
            if (depth == _Sought.size()) return false;  // found: the rest of the text is not needed
        }
        if (opens) _Frames.push_back(Frame{object, onPath, std::string()});
        return true;
    }

    bool Close()
    {
        const bool wasOnPath = _Frames.back().onPath;
        _Frames.pop_back();
        return !wasOnPath;  // the path sought ends inside, at a value that is missing
    }

    TextPosition _Position;
    std::vector<std::string> _Sought;
    std::vector<Frame> _Frames;
    int _KeyLine = 1;
    int _Line = 0;
};

}  // namespace

// Builds the document's values from the parser's events, refusing what goes beyond the limits as
// soon as the parser meets it.
class JsonBuilder : public nlohmann::json_sax<json> {
public:
    JsonBuilder(const std::string& text, const std::size_t* consumed, const JsonLimits& limits, json& root,
                Progress::Phase& progress)
        : _Position(text, consumed), _Limits(limits), _Root(root), _Consumed(consumed), _Progress(progress)
    {
    }

    bool null() override { return Place(json(nullptr)); }
    bool boolean(bool value) override { return Place(json(value)); }
    bool number_integer(number_integer_t value) override { return Place(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Place(json(value)); }
    bool number_float(number_float_t value, const string_t&) override
    {
        if (!std::isfinite(value)) return Fail("a number beyond the range of a double");
        return Place(json(value));
    }
    bool string(string_t& value) override
    {
        if (!ShortEnough(value)) return false;
        return Place(json(std::move(value)));
    }
    bool binary(binary_t&) override { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        if (!ShortEnough(name)) return false;
        // The member is made here, null until its value comes: one look-up per key. try_emplace
        // leaves the name as it was when the key is taken.
        auto [member, fresh] = _Stack.back()->get_ref<json::object_t&>().try_emplace(std::move(name));
        if (!fresh) return Fail("the key \"" + name + "\" appears twice in one object");
        _Member = &member->second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        // The parser reports a number beyond a double's range (1e400) as its error 406.
        const std::string reason =
            error.id == 406 ? std::string("a number beyond the range of a double") : ParserReason(error);
        if (_Error.empty())
            _Error = "line " + std::to_string(_Position.LineAt(position == 0 ? 0 : position - 1)) + ": " + reason;
        return false;
    }

    const std::string& Error() const { return _Error; }

private:
    bool Place(json&& value)
    {
        if ((++_Values & 4095) == 0) _Progress.At(*_Consumed);
        if (_Stack.empty()) {
            _Root = std::move(value);
            _Placed = &_Root;
        } else if (_Stack.back()->is_object()) {
            _Placed = _Member;
            *_Placed = std::move(value);
        } else {
            _Stack.back()->push_back(std::move(value));
            _Placed = &_Stack.back()->back();
        }
        return true;
    }

    bool Open(json&& container)
    {
        if (_Stack.size() >= _Limits.depth)
            return Fail("arrays and objects nest deeper than " + std::to_string(_Limits.depth) + " levels");
        Place(std::move(container));
        _Stack.push_back(_Placed);
        return true;
    }

    bool Close()
    {
        _Stack.pop_back();
        return true;
    }

    bool ShortEnough(const std::string& text)
    {
        if (text.size() <= _Limits.stringLength) return true;
        return Fail("a string of " + std::to_string(text.size()) + " bytes, longer than the limit of " +
                    std::to_string(_Limits.stringLength));
    }

    bool Fail(const std::string& reason)
    {
        _Error = "line " + std::to_string(_Position.LineAt(_Position.LastRead())) + ": " + reason;
        return false;
    }

    TextPosition _Position;
    const JsonLimits& _Limits;
    json& _Root;
    std::vector<json*> _Stack;
    json* _Placed = nullptr;
    json* _Member = nullptr;  // the member of the innermost object whose key was read last
    std::string _Error;
    const std::size_t* _Consumed;
    Progress::Phase& _Progress;
    std::size_t _Values = 0;
};

JsonDocument JsonDocument::Read(const std::string& path, const JsonLimits& limits)
{
    return Parse(path, InputFile::Read(path, limits.fileSize), limits);
}

// Hands the events of the elements of one or two arrays of the root to handlers of their own, the
// rest to the builder of the root's values, and checks the limits of what it hands on as the
// builder does.
class ApartBuilder : public nlohmann::json_sax<json> {
public:
    ApartBuilder(JsonBuilder& builder, const JsonDocument::Apart& first, const JsonDocument::Apart& second,
                 const JsonLimits& limits, const std::size_t* consumed, Progress::Phase& progress)
        : _Builder(builder), _First(first), _Second(second), _Limits(limits), _Consumed(consumed), _Progress(progress)
    {
    }

    bool null() override { return Apart() ? Counted(_Into->null()) : Value() && _Builder.null(); }
    bool boolean(bool value) override
    {
        return Apart() ? Counted(_Into->boolean(value)) : Value() && _Builder.boolean(value);
    }
    bool number_integer(number_integer_t value) override
    {
        return Apart() ? Counted(_Into->number_integer(value)) : Value() && _Builder.number_integer(value);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        return Apart() ? Counted(_Into->number_unsigned(value)) : Value() && _Builder.number_unsigned(value);
    }
    bool number_float(number_float_t value, const string_t& text) override
    {
        if (!Apart()) return Value() && _Builder.number_float(value, text);
        return std::isfinite(value) && Counted(_Into->number_float(value, text));
    }
    bool string(string_t& value) override
    {
        if (!Apart()) return Value() && _Builder.string(value);
        return value.size() <= _Limits.stringLength && Counted(_Into->string(value));
    }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t size) override
    {
        if (_Depth >= _Limits.depth) return false;
        ++_Depth;
        return Apart() ? Counted(_Into->start_object(size)) : Value() && _Builder.start_object(size);
    }
    bool start_array(std::size_t size) override
    {
        if (_Depth >= _Limits.depth) return false;
        ++_Depth;
        if (Apart()) return Counted(_Into->start_array(size));
        if (_Coming) {  // the member's own array: built empty, its elements handed on
            _Into = _Coming;
            _Coming = nullptr;
            return _Builder.start_array(size);
        }
        return _Builder.start_array(size);
    }
    bool end_object() override
    {
        const bool apart = Apart();
        --_Depth;
        return apart ? _Into->end_object() : _Builder.end_object();
    }
    bool end_array() override
    {
        if (_Into && _Depth == 2) {
            --_Depth;
            _Into = nullptr;
            return _Builder.end_array();
        }
        const bool apart = Apart();
        --_Depth;
        return apart ? _Into->end_array() : _Builder.end_array();
    }
    bool key(string_t& name) override
    {
        if (Apart()) return name.size() <= _Limits.stringLength && _Into->key(name);
        _Coming = _Depth != 1                                ? nullptr
                  : _First.member && name == _First.member   ? _First.elements
                  : _Second.member && name == _Second.member ? _Second.elements
                                                             : nullptr;
        return _Builder.key(name);  // refuses a second member of that name
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Within a member's array: every event but the array's own end belongs to its elements.
    bool Apart() const { return _Into != nullptr; }
    // A value of the root's own: a member's, if it is the next, must be its array.
    bool Value() const { return !_Coming; }
    bool Counted(bool going)
    {
        if ((++_Events & 4095) == 0) _Progress.At(*_Consumed);
        return going;
    }

    JsonBuilder& _Builder;
    const JsonDocument::Apart _First, _Second;
    const JsonLimits& _Limits;
    const std::size_t* _Consumed;
    Progress::Phase& _Progress;
    std::size_t _Depth = 0;                       // arrays and objects open
    nlohmann::json_sax<json>* _Coming = nullptr;  // a member's key was read last: its value comes, for these
    nlohmann::json_sax<json>* _Into = nullptr;    // within a member's array: its elements' handler
    std::size_t _Events = 0;
};

JsonDocument JsonDocument::Parse(const std::string& path, std::string text, const JsonLimits& limits)
{
    JsonDocument document;
    document._Path = path;
    document._Limits = limits;
    document._Text = std::make_shared<const std::string>(std::move(text));
    const std::string& held = *document._Text;
    if (held.size() > limits.fileSize)
        throw HostError(TextEscape::Of(path + ": cannot be read: it is larger than the limit of " +
                                       std::to_string(limits.fileSize) + " bytes (--max-file-size raises it)"));
    // The parser would stop at a NUL and take what follows for no part of the document.
    if (std::size_t nul = held.find('\0'); nul != std::string::npos) {
        std::size_t consumed = 0;
        throw HostError(TextEscape::Of(path + ": line " + std::to_string(TextPosition(held, &consumed).LineAt(nul)) +
                                       ": a NUL byte, which JSON text cannot hold"));
    }
    return document;
}

const json& JsonDocument::Root() const
{
    if (_Parsed) return *_Root;
    const std::string& held = *_Text;
    std::size_t consumed = 0;
    Progress::Phase progress("reading " + _Path, held.size(), "bytes");
    JsonBuilder builder(held, &consumed, _Limits, *_Root, progress);
    if (!Scan(held, consumed, builder)) {
        *_Root = json();
        std::string error = builder.Error().empty() ? std::string("line 1: not a JSON document") : builder.Error();
        // "line N: reason": the line is kept apart as well, for reports that give it on its own.
        const int line = std::atoi(error.c_str() + (error.rfind("line ", 0) == 0 ? 5 : 0));
        throw HostError(TextEscape::Of(_Path + ": " + error), _Path, line, std::string());
    }
    _Parsed = true;
    return *_Root;
}

bool JsonDocument::ParseApart(const Apart& first, const Apart& second, json& root) const
{
    const std::string& held = *_Text;
    std::size_t consumed = 0;
    Progress::Phase progress("reading " + _Path, held.size(), "bytes");
    JsonBuilder builder(held, &consumed, _Limits, root, progress);
    ApartBuilder apart(builder, first, second, _Limits, &consumed, progress);
    if (QuickParse::Scan(held, apart, &consumed)) return true;
    root = json();
    return false;
}

void JsonDocument::Release(const nlohmann::json& value) const
{
    // Every value lies in the tree _Root owns, which is never a const object: changing one is sound.
    const_cast<nlohmann::json&>(value) = nlohmann::json();
}

int JsonDocument::LineOf(const std::string& pointer) const
{
    if (!_Text) return 0;
    std::size_t consumed = 0;
    LineFinder finder(*_Text, &consumed, Tokens(pointer));
    Scan(*_Text, consumed, finder);
    return finder.Line();
}

void JsonDocument::Refuse(const std::string& pointer, const std::string& reason) const
{
    // "/references/0/id" reads "references[0].id"; steps are counted from 1, as a person reads
    // them and as the runner names them: "/steps/0/do" reads "step 1.do".
    std::string where;
    std::vector<std::string> tokens = Tokens(pointer);
    std::size_t first = 0;
    if (tokens.size() >= 2 && tokens[0] == "steps" && !tokens[1].empty() &&
        std::all_of(tokens[1].begin(), tokens[1].end(), [](char c) { return c >= '0' && c <= '9'; })) {
        where = "step " + std::to_string(std::stoull(tokens[1]) + 1);
        first = 2;
    }
    for (std::size_t i = first; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        bool index =
            !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (index)
            where += "[" + token + "]";
        else
            where += (where.empty() ? "" : ".") + token;
    }
    if (where.empty()) where = "the document";
    const int line = LineOf(pointer);
    throw HostError(TextEscape::Of(_Path + ": line " + std::to_string(line) + ": " + where + ": " + reason), _Path,
                    line, pointer);
}
