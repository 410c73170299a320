/*
 * Keeps the fields of all steps in one flat list and marks where a step ends when its object
 * closes. A key opens a field and the scalar after it fills it; returning false from an event
 * stops the parser.
 */
#include "StepEvents.h"

bool StepEvents::start_object(std::size_t)
{
    if (_InStep) return false;  // a field's value: no step field takes an object
    _InStep = true;
    return true;
}

bool StepEvents::key(string_t& name)
{
    // The open step starts where the last closed one ended: with ends 3 and 5, at field 5, so an
    // earlier step's keys are no duplicates.
    const std::size_t begin = _Ends.empty() ? 0 : _Ends.back();
    if (_Fields.size() - begin == MostFields) return false;
    for (std::size_t i = begin; i < _Fields.size(); ++i)
        if (_Fields[i].name == name) return false;  // a key twice
    _Fields.emplace_back().name = std::move(name);
    _Awaited = true;
    return true;
}

bool StepEvents::boolean(bool value)
{
    Value scalar;
    scalar.type = Value::Type::Boolean;
    scalar.flag = value;
    return Scalar(std::move(scalar));
}

bool StepEvents::Number(Value::Type type, std::int64_t whole, std::uint64_t natural, double number)
{
    Value scalar;
    scalar.type = type;
    scalar.whole = whole;
    scalar.natural = natural;
    scalar.number = number;
    return Scalar(std::move(scalar));
}

bool StepEvents::string(string_t& value)
{
    Value scalar;
    scalar.type = Value::Type::String;
    scalar.text = std::move(value);
    return Scalar(std::move(scalar));
}

bool StepEvents::Scalar(Value&& value)
{
    if (!_Awaited) return false;  // an element of the steps that is no object
    _Awaited = false;
    _Fields.back().value = std::move(value);
    return true;
}

bool StepEvents::end_object()
{
    _InStep = false;
    // An empty object repeats the last end: a step without fields.
    _Ends.push_back(_Fields.size());
    return true;
}
