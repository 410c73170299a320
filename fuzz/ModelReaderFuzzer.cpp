// The host's model reader on arbitrary files: a file is read or refused with a message naming why,
// never a crash nor another kind of failure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "HostError.h"
#include "JsonDocument.h"
#include "StructureReader.h"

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
    return 0;
}
