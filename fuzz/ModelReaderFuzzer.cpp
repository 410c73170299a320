// The host's model reader on arbitrary files: a file is read or refused with a message naming why,
// never a crash nor another kind of failure. The same file read as a scenario, as the host reads it
// (from the parser's events where it can) and from the parsed document alone, gives the same steps
// or the same refusal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "HostError.h"
#include "JsonDocument.h"
#include "ScenarioReader.h"
#include "StructureReader.h"

namespace {

// The steps read, or the refusal's message.
struct Outcome {
    std::string refusal;
    std::vector<StepDescription> steps;
};

template <class Read>
Outcome ReadWith(const std::string& text, Read read)
{
    Outcome outcome;
    try {
        outcome.steps = read(JsonDocument::Parse("scenario.json", text)).steps;
    } catch (const HostError& refusal) {
        outcome.refusal = refusal.what();
        fuzz::Require(outcome.refusal.find("scenario.json") != std::string::npos,
                      "a refusal that does not name the file: " + outcome.refusal);
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        JsonDocument document = JsonDocument::Parse("model.json", text);
        StructureReader reader(document);
        reader.Read();
    } catch (const HostError& refusal) {
        fuzz::Require(std::string(refusal.what()).find("model.json") != std::string::npos,
                      std::string("a refusal that does not name the file: ") + refusal.what());
    }
    const Outcome asTheHostReads =
        ReadWith(text, [](const JsonDocument& document) { return ScenarioReader::Read(document); });
    const Outcome parsed =
        ReadWith(text, [](const JsonDocument& document) { return ScenarioReader::Parsed(document); });
    fuzz::Require(asTheHostReads.refusal == parsed.refusal,
                  "read as the host reads it: \"" + asTheHostReads.refusal + "\"; parsed: \"" + parsed.refusal + "\"");
    fuzz::Require(asTheHostReads.steps == parsed.steps, "the steps read differ from the parsed ones");
    return 0;
}
