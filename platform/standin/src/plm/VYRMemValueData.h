// The value of a knowledge parameter or of an attribute: its kind (text, whole number, length or
// real), and a value or none. Conversions between kinds are loose: numbers become text, text
// becomes a number when it reads as one, and whole numbers and reals convert both ways.
#pragma once

#include <string>

class VYRMemValueData {
public:
    enum Kind { String, Integer, Length, Real };

    VYRMemValueData() : _Kind(String), _Has(false), _Integer(0), _Real(0.0) {}
    explicit VYRMemValueData(Kind kind) : _Kind(kind), _Has(false), _Integer(0), _Real(0.0) {}

    static VYRMemValueData OfString(const std::string& text);
    static VYRMemValueData OfInteger(int value);
    static VYRMemValueData OfLength(double value);

    Kind GetKind() const { return _Kind; }
    bool HasValue() const { return _Has; }
    void ClearValue() { _Has = false; }

    // Set this value, keeping its kind; false (and nothing changed) when the value does not
    // convert to the kind.
    bool SetFromString(const std::string& text);
    bool SetFromInteger(int value);
    bool SetFromReal(double value);
    // Takes the other's value (or its lack of one), converted to this kind.
    bool SetFrom(const VYRMemValueData& other);

    // The value read in each kind; without a value, empty text or zero.
    std::string AsString() const;
    int AsInteger() const;
    double AsReal() const;

private:
    Kind _Kind;
    bool _Has;
    std::string _Text;
    int _Integer;
    double _Real;
};
