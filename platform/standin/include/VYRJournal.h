// Call journal: an opt-in record of the platform operations called, in order, with their main
// arguments, as one text per call ("VYRIPLMPorts::CreatePort QEFSUPPORT-RefPoint1").
#pragma once

#include <string>
#include <vector>

#include "VYRTypes.h"

class VYRPLATFORM_API VYRJournal {
public:
    static void Start();  // clears and records
    static void Stop();
    static bool IsRecording() { return s_Recording; }
    static void Record(const std::string& entry);  // no effect unless recording
    static const std::vector<std::string>& Entries();
    // Entries that begin with the prefix.
    static std::vector<std::string> Matching(const std::string& prefix);
    static int Count(const std::string& prefix);

    // While set (and recording), every VYRUnicodeString and VYRString destroyed journals
    // "~VYRUnicodeString <text>" / "~VYRString <text>": a way to watch constants die.
    static void RecordStrings(bool record);
    static bool IsRecordingStrings() { return s_Recording && s_Strings; }

    // How entries show an argument: a text in double quotes, or (null); an identifier in braces.
    static std::string Text(const char* text);
    static std::string Guid(const GUID& guid);
    static std::string Flag(bool flag) { return flag ? "true" : "false"; }

    // Read by every journal line, gate and string destruction; set only by Start, Stop and
    // RecordStrings.
    static bool s_Recording;
    static bool s_Strings;
};

// Records a journal entry only while recording, building the text only then.
#define VYR_JOURNAL(text)                                                                                              \
    do {                                                                                                               \
        if (__builtin_expect(VYRJournal::s_Recording, 0)) VYRJournal::Record(text);                                    \
    } while (0)
