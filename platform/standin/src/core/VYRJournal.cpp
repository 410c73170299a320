#include "VYRJournal.h"

namespace {

struct VYRJournalState {
    bool Recording = false;
    bool Strings = false;
    std::vector<std::string> Entries;
};

// Never destroyed: strings that die while the process exits still ask it whether to record.
VYRJournalState& State()
{
    static VYRJournalState* state = new VYRJournalState();
    return *state;
}

}  // namespace

void VYRJournal::Start()
{
    State().Entries.clear();
    State().Recording = true;
}

void VYRJournal::Stop() { State().Recording = false; }

bool VYRJournal::IsRecording() { return State().Recording; }

void VYRJournal::Record(const std::string& entry)
{
    if (!State().Recording) return;
    State().Entries.push_back(entry);
}

const std::vector<std::string>& VYRJournal::Entries() { return State().Entries; }

std::vector<std::string> VYRJournal::Matching(const std::string& prefix)
{
    std::vector<std::string> matching;
    for (const std::string& entry : State().Entries)
        if (entry.compare(0, prefix.size(), prefix) == 0) matching.push_back(entry);
    return matching;
}

int VYRJournal::Count(const std::string& prefix) { return static_cast<int>(Matching(prefix).size()); }

void VYRJournal::RecordStrings(bool record) { State().Strings = record; }

bool VYRJournal::IsRecordingStrings() { return State().Strings && State().Recording; }
