// What a step did to a reference's ports: the names listed after it and not before (added), and
// before and not after (removed), each in the order of its listing. Linear in the ports.
#pragma once

#include <string>
#include <vector>

struct PortChange {
    std::vector<std::string> added;
    std::vector<std::string> removed;

    static PortChange Between(const std::vector<std::string>& before, const std::vector<std::string>& after);
};
