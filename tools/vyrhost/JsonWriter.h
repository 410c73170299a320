// Writes a JSON document as it is visited, value by value, into a sink, laid out exactly as
// nlohmann::json's dump(2) lays out the same document (so that a file written either way is the
// same, byte for byte). Holds one buffer and the depth, never the document.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    // Receives the text in order, in pieces of about the buffer's size.
    using Sink = std::function<void(std::string_view)>;

    explicit JsonWriter(Sink sink);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The member's key; its value comes next.
    void Key(std::string_view name);

    // A string must be UTF-8: other bytes raise nlohmann::json's type_error, as dump() does.
    void String(std::string_view text);
    void Integer(std::int64_t value);
    void Number(double value);
    void Boolean(bool value);
    void Null();

    // Ends the document with a line break and hands whatever is still buffered to the sink.
    void Finish();

private:
    struct Level {
        bool object;
        std::size_t items = 0;
    };
    void BeforeValue();
    void Open(char bracket, bool object);
    void Close(char bracket);
    void NewLine(bool comma, std::size_t depth);
    void Quoted(std::string_view text);
    // Room for size more bytes at the end of the buffer, handing it to the sink first if need be.
    char* Reserve(std::size_t size)
    {
        if (_Used + size > _Capacity) MakeRoom(size);
        return _Buffer.get() + _Used;
    }
    void MakeRoom(std::size_t size);
    void Put(std::string_view text)
    {
        std::memcpy(Reserve(text.size()), text.data(), text.size());
        _Used += text.size();
    }
    void PutChar(char c)
    {
        *Reserve(1) = c;
        ++_Used;
    }
    void Flush();

    Sink _Sink;
    std::unique_ptr<char[]> _Buffer;
    std::size_t _Capacity = 0;
    std::size_t _Used = 0;
    std::vector<Level> _Levels;
    bool _AfterKey = false;
};
