#pragma once

// A model of many supports for the host's tests: count copies of the cable-tray support of
// examples/models, named S1 ... Sn, each with its own features.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "HostProcessTest.h"

inline std::string TrayCopies(int count)
{
    using nlohmann::json;
    const json tray = json::parse(
        HostProcessTest::ReadAll(std::filesystem::path(VYR_EXAMPLES_DIR) / "models/cable-tray-support.json"));
    json model = tray;
    model["references"] = json::array();
    model["instances"] = json::array();
    model["occurrences"] = json::array();
    for (int i = 1; i <= count; ++i) {
        json reference = tray["references"][0];
        const std::string prefix = "S" + std::to_string(i);
        reference["id"] = prefix;
        reference["name"] = prefix + ".1";
        for (json& feature : reference["features"]) feature["id"] = prefix + "." + feature["id"].get<std::string>();
        for (json& port : reference["ports"])
            if (port["target"].is_string()) port["target"] = prefix + "." + port["target"].get<std::string>();
        model["references"].push_back(reference);
    }
    return model.dump();
}
