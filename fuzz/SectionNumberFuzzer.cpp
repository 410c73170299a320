// The section numbers of advanced and profiled sections read from arbitrary port names. Holds: no
// crash, nothing left alive, a number only for a name that holds one character besides the section
// text, and -1 with a failure otherwise.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRIEscProfiledSection.h"
#include "VYRModel.h"
#include "VYRSession.h"

namespace {

// The rest of the name once every occurrence of the text is taken out, as the readers do.
std::string Without(const std::string& name, const std::string& text)
{
    std::string rest;
    size_t from = 0;
    for (size_t at = name.find(text); at != std::string::npos; at = name.find(text, from)) {
        rest.append(name, from, at - from);
        from = at + text.size();
    }
    rest.append(name, from, std::string::npos);
    return rest;
}

void Check(HRESULT status, int number, const std::string& name, const std::string& text)
{
    const std::string rest = Without(name, text);
    if (rest.size() != 1) {
        fuzz::Require(status == E_FAIL && number == -1, "a number read from " + name);
        return;
    }
    fuzz::Require(status == S_OK, "no number read from " + name);
    if (rest[0] >= '0' && rest[0] <= '9') fuzz::Require(number == rest[0] - '0', "a wrong number from " + name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::LoadModule();
    if (size == 0 || size > 200) return 0;
    const bool profiled = data[0] & 1;
    std::string name(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (name.empty() || name.find('\0') != std::string::npos) return 0;
    // The stray text most often holds the section text, so that the reader's paths are reached.
    const std::string text = profiled ? "ROUTINGSECTION." : "QEFSUPPORT-RefPoint";
    if (data[0] & 2) name = text + name;

    const int baseline = VYRAudit::LiveCount();
    {
        VYRSession session;
        VYRBaseUnknown_var support = VYRModel::SupportReference("Tray");
        VYRBaseUnknown_var part = VYRModel::PartOf(support);
        if (profiled) {
            VYRBaseUnknown_var port = VYRModel::Publish(support, name.c_str(), VYRModel::AxisSystem(part, {0, 0, 0}),
                                                        true, "SectionRoutingPort");
            VYRIEscProfiledSection_var section(port);
            fuzz::Require(!!section, "a profiled port without its section behaviour");
            int number = -1;
            const HRESULT status = section->GetSectionNumber(number);
            Check(status, number, name, text);
        } else if (name.find(text) != std::string::npos) {
            VYRBaseUnknown_var port = VYRModel::Publish(support, name.c_str(), VYRModel::Point(part, {0, 0, 0}));
            VYRIEscAdvancedSection_var section(port);
            fuzz::Require(!!section, "an entry-point port without its section behaviour");
            int number = -1;
            const HRESULT status = section->GetSectionNumber(number);
            Check(status, number, name, text);
        }
    }
    fuzz::RequireNothingAlive(baseline);
    return 0;
}
