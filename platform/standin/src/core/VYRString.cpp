/*
 * Wraps a std::string, taking a null pointer as empty text, and journals the text on destruction,
 * but only while string recording is on.
 */
#include "VYRString.h"

#include "VYRJournal.h"

VYRString::VYRString() {}

VYRString::VYRString(const char* text) : _Text(text ? text : "") {}

VYRString::VYRString(const VYRString& other) : _Text(other._Text) {}

VYRString& VYRString::operator=(const VYRString& other)
{
    _Text = other._Text;
    return *this;
}

VYRString::~VYRString()
{
    if (!VYRJournal::IsRecordingStrings()) return;
    try {
        VYRJournal::Record("~VYRString " + _Text);
    } catch (...) {
        // A destructor raises nothing; the entry is lost.
    }
}
