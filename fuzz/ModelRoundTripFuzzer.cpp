// A file taken as the host takes it, up to a saved model and back: read with the reader's whole
// checks (the format and version included), built in a session, its steps run (for a scenario),
// saved; then the saved model read, built and saved again. Holds: a refusal names the file; what
// was saved reads back and builds without a refusal; the second save is byte for byte the first;
// nothing is left alive after either session.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "HostError.h"
#include "HostSession.h"
#include "InputFile.h"
#include "JsonDocument.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "ObjectRegistry.h"
#include "ScenarioReader.h"
#include "StepRunner.h"
#include "VYRAudit.h"
#include "VYRConveniences.h"
#include "VYRError.h"

namespace {

const char* const Input = "input.json";

// Where the saves go: a folder of this process's own, in memory when the machine has one, removed
// at exit. Plain characters, so that it outlives every object destroyed at exit.
char folder[64];

void RemoveFolder()
{
    for (const char* file : {"/first.json", "/second.json"}) ::unlink((std::string(folder) + file).c_str());
    ::rmdir(folder);
}

std::string Folder()
{
    if (folder[0] == '\0') {
        std::snprintf(folder, sizeof folder, "%s/vyr-roundtrip-XXXXXX",
                      ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
        if (!::mkdtemp(folder)) fuzz::Finding("no folder for the saves");
        std::atexit(RemoveFolder);
    }
    return folder;
}

// Output nobody reads: the steps' printing goes nowhere.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

struct Read {
    ModelDescription model;
    std::vector<StepDescription> steps;
};

// The file as run or show reads it: a scenario by its format, anything else as a model.
Read ReadInput(const JsonDocument& document)
{
    const nlohmann::json& root = document.Root();
    if (root.is_object() && root.contains("format") && root["format"] == ScenarioReader::Format) {
        Scenario scenario = ScenarioReader::Read(document);
        return {std::move(scenario.model), std::move(scenario.steps)};
    }
    return {ModelFile::Read(document), {}};
}

// Builds the model in a session of its own, runs the steps and saves the result to path; false
// when the host refuses on the way (a step answering other than expected, a platform refusal).
bool BuildRunAndSave(const Read& read, const std::string& source, const std::string& path, bool mayRefuse)
{
    const int alive = VYRAudit::LiveCount();
    bool saved = false;
    {
        HostSession host(VYR_MODULE_PATH);
        ObjectRegistry registry;
        NullBuffer nowhere;
        std::ostream quiet(&nowhere);
        try {
            ModelBuilder(source, registry).Build(read.model);
            StepRunner(source, registry, quiet, true).Run(read.steps);
            ModelFile::Save(source, path, read.model, registry);
            saved = true;
        } catch (const HostError& refusal) {
            if (!mayRefuse) fuzz::Finding(std::string("the saved model is refused: ") + refusal.what());
            fuzz::Require(std::string(refusal.what()).find(source) != std::string::npos,
                          std::string("a refusal that does not name the file: ") + refusal.what());
        } catch (const VYRError& error) {
            if (!mayRefuse)
                fuzz::Finding(std::string("the platform raised \"") + VYRErrorMessage(error) + "\" on the saved model");
        }
        registry.Clear();
        host.Close();
    }
    fuzz::RequireNothingAlive(alive);
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::LoadModule();
    const std::string first = Folder() + "/first.json";
    const std::string second = Folder() + "/second.json";
    Read read;
    try {
        read = ReadInput(JsonDocument::Parse(Input, std::string(reinterpret_cast<const char*>(data), size)));
    } catch (const HostError& refusal) {
        fuzz::Require(std::string(refusal.what()).find(Input) != std::string::npos,
                      std::string("a refusal that does not name the file: ") + refusal.what());
        return 0;
    }
    ::unlink(first.c_str());
    if (!BuildRunAndSave(read, Input, first, true)) return 0;

    Read again;
    try {
        again.model = ModelFile::Read(JsonDocument::Read(first));
    } catch (const HostError& refusal) {
        fuzz::Finding(std::string("the saved model does not read back: ") + refusal.what());
    }
    BuildRunAndSave(again, first, second, false);
    const std::string once = InputFile::Read(first);
    const std::string twice = InputFile::Read(second);
    fuzz::Require(once == twice, "the model saved again differs from the first save:\n" + once + "\n---\n" + twice);
    return 0;
}
