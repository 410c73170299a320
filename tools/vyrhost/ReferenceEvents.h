// Describes the references of a product structure straight from the parser's events, one element
// of the array after another, without building their values: each field is taken as it comes,
// its text moved into the description. It takes only what the structure reader accepts, checked
// the same way, and stops at anything else: a field it does not know, a value of another type, a
// key twice, a feature or a port that the reader would refuse. It names no reason: a file it
// stops at is read again whole, and that reading refuses with the line and the reason.
//
// Left to the taker: what one reference cannot tell alone (ids unique in the file, whether a
// knowledge type is known).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ModelDescription.h"

class ReferenceEvents : public nlohmann::json_sax<nlohmann::json> {
public:
    // Called with each reference once its element ends; false stops the parse.
    using Taker = std::function<bool(ReferenceDescription&&)>;
    explicit ReferenceEvents(Taker take) : _Take(std::move(take)) {}

    bool null() override { return Scalar(Value{Type::Null}); }
    bool boolean(bool value) override
    {
        Value scalar{Type::Boolean};
        scalar.flag = value;
        return Scalar(scalar);
    }
    bool number_integer(number_integer_t value) override
    {
        Value scalar{Type::Signed};
        scalar.whole = value;
        scalar.number = static_cast<double>(value);
        return Scalar(scalar);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        Value scalar{Type::Unsigned};
        scalar.natural = value;
        scalar.number = static_cast<double>(value);
        return Scalar(scalar);
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        Value scalar{Type::Float};
        scalar.number = value;
        return Scalar(scalar);
    }
    bool string(string_t& value) override
    {
        Value scalar{Type::String};
        scalar.text = &value;
        return Scalar(scalar);
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;
    bool key(string_t& name) override;
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // The fields the reader knows, one bit each.
    enum Field : std::uint32_t {
        None = 0,
        Id = 1u << 0,
        Name = 1u << 1,
        Representation = 1u << 2,
        Discipline = 1u << 3,
        Attributes = 1u << 4,
        Features = 1u << 5,
        Ports = 1u << 6,
        Extensions = 1u << 7,
        Kind = 1u << 8,
        At = 1u << 9,
        Origin = 1u << 10,
        Normal = 1u << 11,
        Direction = 1u << 12,
        Length = 1u << 13,
        Position = 1u << 14,
        KnowledgeType = 1u << 15,
        Target = 1u << 16,
        ThroughPLO = 1u << 17,
        LateType = 1u << 18,
        Named = 1u << 19,  // an attribute's name was read: its value object comes
    };

private:
    enum class Type { Null, Boolean, Signed, Unsigned, Float, String };
    struct Value {
        Type type;
        bool flag = false;
        std::int64_t whole = 0;
        std::uint64_t natural = 0;
        double number = 0.0;
        string_t* text = nullptr;
    };
    // What the innermost open array or object is.
    enum class In {
        Reference,
        Attributes,
        Attribute,
        Features,
        Feature,
        Coordinates,
        Ports,
        Port,
        Extensions,
        Extension
    };
    struct Frame {
        In in;
        std::uint32_t seen = 0;  // the fields read so far
        Field field = None;      // the field whose value comes next; the field coordinates fill
    };

    bool Scalar(const Value& value);
    bool Open(In in, Field field = None);
    bool FinishReference(std::uint32_t seen);
    bool FinishFeature(std::uint32_t seen);
    bool FinishPort(std::uint32_t seen);
    static bool Whole(const Value& value, int& whole);
    static bool SortedAndUnique(std::vector<AttributeDescription>& attributes);

    Taker _Take;
    std::vector<Frame> _Frames;
    ReferenceDescription _Reference;
    bool _NameGiven = false;  // a name that is neither absent nor null
    bool _DisciplineGiven = false;
    std::string _Discipline;
    FeatureDescription _Feature;
    Vector3 _Coordinates{};
    std::size_t _CoordinateCount = 0;
    Vector3 _At{}, _Origin{}, _Normal{}, _Direction{};
    PortDescription _Port;
    ExtensionDescription _Extension;
    std::vector<AttributeDescription>* _AttributesOf = nullptr;  // the reference's or the port's
};
