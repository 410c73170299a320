// Gathers the steps of a scenario straight from the parser's events, one element of the array after
// another, without building their values: each step's fields as they come, in their order, their
// text moved in. A step holds plain values only, so the reader of the steps (StepFields) reads
// them as it reads a step of the parsed document. It stops at what every step reader refuses: an
// element that is no object, a field whose value is an array or an object, a key twice in one
// step. It names no reason: a file it stops at is read again whole, and that reading refuses with
// the line and the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class StepEvents : public nlohmann::json_sax<nlohmann::json> {
public:
    // A field's value as the readers look at it; Other only for a value of the parsed document
    // that is an array or an object, which the events never give.
    struct Value {
        enum class Type : std::uint8_t { Null, Boolean, Signed, Unsigned, Float, String, Other };
        Type type = Type::Null;
        bool flag = false;
        std::int64_t whole = 0;
        std::uint64_t natural = 0;
        double number = 0.0;  // any number's, as a double
        std::string text;

        bool IsNumber() const { return type == Type::Signed || type == Type::Unsigned || type == Type::Float; }
        bool IsWhole() const { return type == Type::Signed || type == Type::Unsigned; }
    };
    struct Field {
        std::string name;
        Value value;
    };
    // The most fields a step may hold here: more than any step knows, so that a step with more is
    // one the readers refuse.
    static constexpr std::size_t MostFields = 32;

    std::size_t Count() const { return _Ends.size(); }
    // The fields of the step at index (from 0), in the order the file gives them.
    std::span<const Field> Step(std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : _Ends[index - 1];
        return {_Fields.data() + begin, _Ends[index] - begin};
    }

    bool null() override { return Scalar(Value{}); }
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override
    {
        return Number(Value::Type::Signed, value, 0, static_cast<double>(value));
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        return Number(Value::Type::Unsigned, 0, value, static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        return Number(Value::Type::Float, 0, 0, value);
    }
    bool string(string_t& value) override;
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override;
    bool end_object() override;
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool key(string_t& name) override;
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Number(Value::Type type, std::int64_t whole, std::uint64_t natural, double number);
    bool Scalar(Value&& value);

    std::vector<Field> _Fields;      // every step's, one after another
    std::vector<std::size_t> _Ends;  // where each step's fields end
    bool _InStep = false;
    bool _Awaited = false;  // a key was read: its value comes
};
