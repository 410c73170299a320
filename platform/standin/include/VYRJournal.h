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
    static bool IsRecording();
    static void Record(const std::string& entry);  // no effect unless recording
    static const std::vector<std::string>& Entries();
    // Entries that begin with the prefix.
    static std::vector<std::string> Matching(const std::string& prefix);
    static int Count(const std::string& prefix);

    // While set (and recording), every VYRUnicodeString and VYRString destroyed journals
    // "~VYRUnicodeString <text>" / "~VYRString <text>": a way to watch constants die.
    static void RecordStrings(bool record);
    static bool IsRecordingStrings();
};

// Records a journal entry only while recording, building the text only then.
#define VYR_JOURNAL(text)                                \
    do {                                                 \
        if (VYRJournal::IsRecording()) VYRJournal::Record(text); \
    } while (0)
