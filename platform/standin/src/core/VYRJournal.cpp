/*
 * Collects text entries in one process-wide list while recording is switched on, and offers them
 * for reading and for counting by prefix. Start empties the list; Stop only halts recording, so
 * the entries stay readable until the next Start.
 */
#include "VYRJournal.h"

#include "VYRFaultGate.h"

#include <cstdio>

namespace {

struct VYRJournalState {
    std::vector<std::string> Entries;
};

// Never destroyed: strings that die while the process exits still ask it whether to record.
VYRJournalState& State()
{
    static VYRJournalState* state = new VYRJournalState();
    return *state;
}

}  // namespace

bool VYRJournal::s_Recording = false;
bool VYRJournal::s_Strings = false;

void VYRJournal::Start()
{
    State().Entries.clear();
    s_Recording = true;
    // Refreshed after the flag has changed, so that the gate sees the new state; Stop keeps the
    // same order.
    VYRFaultGate::Refresh();
}

void VYRJournal::Stop()
{
    s_Recording = false;
    VYRFaultGate::Refresh();
}

void VYRJournal::Record(const std::string& entry)
{
    if (!s_Recording) return;
    State().Entries.push_back(entry);
}

// The reference is to the live list: a later Record may move its elements and Start empties it.
const std::vector<std::string>& VYRJournal::Entries() { return State().Entries; }

std::vector<std::string> VYRJournal::Matching(const std::string& prefix)
{
    std::vector<std::string> matching;
    // An entry shorter than the prefix does not match, and an empty prefix matches every entry.
    for (const std::string& entry : State().Entries)
        if (entry.compare(0, prefix.size(), prefix) == 0) matching.push_back(entry);
    return matching;
}

int VYRJournal::Count(const std::string& prefix) { return static_cast<int>(Matching(prefix).size()); }

void VYRJournal::RecordStrings(bool record) { s_Strings = record; }

std::string VYRJournal::Text(const char* text) { return text ? "\"" + std::string(text) + "\"" : "(null)"; }

std::string VYRJournal::Guid(const GUID& guid)
{
    // The longest text has 38 characters, so 40 leaves room for the terminating null.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}
