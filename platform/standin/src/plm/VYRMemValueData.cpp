/*
 * Converts values between text, whole numbers and reals without changing the kind of the receiver.
 * The setters mark the value as present only after the conversion worked, so a failed one leaves
 * the old value in place. SetFrom picks the setter by the other's kind, and that setter then
 * converts to this one.
 */
#include "VYRMemValueData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool ReadInteger(const std::string& text, int& value)
{
    // Empty text would otherwise pass as 0, since end would already stand at the terminator.
    if (text.empty()) return false;
    char* end = nullptr;
    long read = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "12" gives 12, but "12 mm" stops at the space and fails.
    if (*end != '\0') return false;
    value = static_cast<int>(read);
    return true;
}

bool ReadReal(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    double read = std::strtod(text.c_str(), &end);
    if (*end != '\0') return false;
    value = read;
    return true;
}

std::string RealText(double value)
{
    char buffer[64];
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads as 0.3, but some reals
    // do not come back exactly from their text.
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}  // namespace

VYRMemValueData VYRMemValueData::OfString(const std::string& text)
{
    VYRMemValueData value(String);
    value.SetFromString(text);
    return value;
}

VYRMemValueData VYRMemValueData::OfInteger(int number)
{
    VYRMemValueData value(Integer);
    value.SetFromInteger(number);
    return value;
}

VYRMemValueData VYRMemValueData::OfLength(double length)
{
    VYRMemValueData value(Length);
    value.SetFromReal(length);
    return value;
}

bool VYRMemValueData::SetFromString(const std::string& text)
{
    switch (_Kind) {
    case String: _Text = text; break;
    case Integer:
        if (!ReadInteger(text, _Integer)) return false;
        break;
    case Length:
    case Real:
        if (!ReadReal(text, _Real)) return false;
        break;
    }
    _Has = true;
    return true;
}

bool VYRMemValueData::SetFromInteger(int value)
{
    switch (_Kind) {
    case String: _Text = std::to_string(value); break;
    case Integer: _Integer = value; break;
    case Length:
    case Real: _Real = value; break;
    }
    _Has = true;
    return true;
}

bool VYRMemValueData::SetFromReal(double value)
{
    switch (_Kind) {
    case String: _Text = RealText(value); break;
    case Integer:
        // Infinity and NaN have no whole number to round to. Halves round away from zero: 2.5
        // becomes 3 and -2.5 becomes -3.
        if (!std::isfinite(value)) return false;
        _Integer = static_cast<int>(std::lround(value));
        break;
    case Length:
    case Real: _Real = value; break;
    }
    _Has = true;
    return true;
}

bool VYRMemValueData::SetFrom(const VYRMemValueData& other)
{
    if (!other._Has) {
        // The old content stays stored, but the As methods test _Has first and do not show it.
        _Has = false;
        return true;
    }
    switch (other._Kind) {
    case String: return SetFromString(other._Text);
    case Integer: return SetFromInteger(other._Integer);
    case Length:
    case Real: return SetFromReal(other._Real);
    }
    return false;
}

std::string VYRMemValueData::AsString() const
{
    if (!_Has) return std::string();
    switch (_Kind) {
    case String: return _Text;
    case Integer: return std::to_string(_Integer);
    case Length:
    case Real: return RealText(_Real);
    }
    return std::string();
}

int VYRMemValueData::AsInteger() const
{
    if (!_Has) return 0;
    int value = 0;
    switch (_Kind) {
    // The text "2.5" is not a whole number and gives 0, while a real 2.5 gives 3.
    case String: return ReadInteger(_Text, value) ? value : 0;
    case Integer: return _Integer;
    case Length:
    case Real: return std::isfinite(_Real) ? static_cast<int>(std::lround(_Real)) : 0;
    }
    return 0;
}

double VYRMemValueData::AsReal() const
{
    if (!_Has) return 0.0;
    double value = 0.0;
    switch (_Kind) {
    case String: return ReadReal(_Text, value) ? value : 0.0;
    case Integer: return _Integer;
    case Length:
    case Real: return _Real;
    }
    return 0.0;
}
