// A support whose ports carry arbitrary names made of the naming scheme's pieces, read by the
// definition loader and by the section behaviours. Holds: no crash, nothing left alive, the loader's
// section count (with at least three ports, the number of names holding the entry-point text, else
// none), and every element found only under its whole name.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "VYREnsSupportDefinition.h"
#include "VYREnsSupportSection.h"
#include "VYRIEscAdvancedSection.h"
#include "VYRILinkableObject.h"
#include "VYRIEscProfiledSection.h"
#include "VYRIEscSupportReference.h"
#include "VYRModel.h"
#include "VYRSession.h"

namespace {

// A byte picks its piece by its low four bits, so the table must keep exactly 16 entries, with the
// end mark at index 13, where Names tests for it. Reordering the entries changes the names that an
// existing input produces.
const char* const kPieces[] = {"QEFSUPPORT-RefPoint",
                               "QEFSUPPORT-RefPlane1",
                               "QEFSUPPORT-RefLine",
                               "QEFSUPPORT-RefBasePlane",
                               "QEFSUPPORT-RefPlane2",
                               "ROUTINGSECTION.",
                               ".",
                               "-",
                               nullptr /* a number */,
                               "1",
                               "x",
                               "Spare-",
                               " ",
                               nullptr /* end */,
                               "0",
                               "2"};
constexpr size_t kMaxNames = 24;
constexpr size_t kMaxLength = 80;

// Turns the bytes into distinct, non-empty names in order of first appearance. The bytes 0x00 0x38
// 0x0D give "QEFSUPPORT-RefPoint3": 0x00 picks the first piece, 0x38 is piece 8 with the number
// 0x38 >> 4 = 3, and 0x0D is piece 13, which ends the name.
std::vector<std::string> Names(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    std::string name;
    auto finish = [&] {
        bool known = false;
        for (const std::string& n : names) known = known || n == name;
        // A duplicate must not get through: the checks count one port per name, and the map of
        // elements holds one element per name.
        if (!name.empty() && !known && names.size() < kMaxNames) names.push_back(name);
        name.clear();
    };
    for (size_t i = 0; i < size; ++i) {
        const unsigned piece = data[i] % 16;
        if (piece == 13) {
            finish();
            continue;
        }
        const std::string text = kPieces[piece] ? kPieces[piece] : std::to_string(data[i] >> 4);
        // A piece that would take the name past the limit is skipped whole, but the name stays
        // open, so a shorter piece may still be added after it.
        if (name.size() + text.size() <= kMaxLength) name += text;
    }
    // The last name needs no end byte.
    finish();
    return names;
}

// The text may stand anywhere, so "Spare-QEFSUPPORT-RefPoint" counts too, and a name that holds
// the text twice counts once.
bool Contains(const std::string& name, const char* text) { return name.find(text) != std::string::npos; }

// Two interfaces of one object can have different addresses, so elements are compared by the
// pointer that this query gives. Its reference is given back at once: the result serves for
// comparison only, while someone else keeps the object alive.
VYRBaseUnknown* Identity(VYRBaseUnknown* object)
{
    if (!object) return nullptr;
    VYRBaseUnknown* identity = nullptr;
    object->QueryInterface(CLSID_VYRBaseUnknown, reinterpret_cast<void**>(&identity));
    if (identity) identity->Release();
    return identity;
}

struct Support {
    VYRBaseUnknown_var reference;
    std::map<std::string, VYRBaseUnknown_var> elements;  // by whole port name

    VYRBaseUnknown* Under(const std::string& name) const
    {
        auto found = elements.find(name);
        return found == elements.end() ? nullptr : Identity(found->second.Ptr());
    }
};

// An element handed out matches the element published under exactly that name, or there is none.
void RequireFoundUnder(const Support& support, VYRBaseUnknown* element, const std::string& name, const char* what)
{
    // Two nulls match as well, so a name that was not published requires that no element was
    // handed out.
    fuzz::Require(Identity(element) == support.Under(name), std::string(what) + " not the element under " + name);
}

void CheckLoader(const Support& support, const std::vector<std::string>& names)
{
    // The count does not depend on the numbers in the names. With "QEFSUPPORT-RefPoint7", "x" and
    // "1" one section is expected, and as section 1 it must have no point, since
    // "QEFSUPPORT-RefPoint1" is not published.
    int expected = 0;
    if (names.size() >= 3)
        for (const std::string& name : names) expected += Contains(name, "QEFSUPPORT-RefPoint") ? 1 : 0;

    VYREnsSupportDefinition definition(support.reference);
    fuzz::Require(definition.GetNumberOfSections() == expected, "the loader's section count");
    for (int k = 1; k <= expected; ++k) {
        VYREnsSupportSection* raw = nullptr;
        fuzz::Require(definition.GetSection(k, raw) == S_OK && raw, "a counted section cannot be read");
        // The section handed out belongs to the caller, so it is deleted at the end of each turn.
        std::unique_ptr<VYREnsSupportSection> section(raw);
        const std::string n = std::to_string(k);
        const std::pair<HRESULT (VYREnsSupportSection::*)(VYRBaseUnknown*&), std::string> getters[] = {
            {&VYREnsSupportSection::GetInputPoint, "QEFSUPPORT-RefPoint" + n},
            {&VYREnsSupportSection::GetInputPlane, "QEFSUPPORT-RefPlane1." + n},
            {&VYREnsSupportSection::GetInputLine, "QEFSUPPORT-RefLine" + n},
            {&VYREnsSupportSection::GetBasePlane, "QEFSUPPORT-RefBasePlane." + n},
        };
        for (const auto& [get, name] : getters) {
            VYRBaseUnknown* element = nullptr;
            (section.get()->*get)(element);
            RequireFoundUnder(support, element, name, "a loaded element");
            // Each getter hands out a reference of its own, which would otherwise show up as an
            // object left alive.
            if (element) element->Release();
        }
    }
    VYRBaseUnknown* raw = definition.GetOutputPlane();
    VYRBaseUnknown_var outputPlane(raw);
    // The handle has added its own reference, so the one that came with the raw pointer is
    // released here.
    if (raw) raw->Release();
    RequireFoundUnder(support, outputPlane.Ptr(), "QEFSUPPORT-RefPlane2", "the loaded output plane");
}

void CheckSections(const Support& support, const std::vector<std::string>& names)
{
    // Unlike the loader's count, these have no minimum of three ports, and a name that holds both
    // texts adds to both.
    int advanced = 0, profiled = 0;
    for (const std::string& name : names) {
        advanced += Contains(name, "QEFSUPPORT-RefPoint") ? 1 : 0;
        profiled += Contains(name, "ROUTINGSECTION.") ? 1 : 0;
    }
    VYRIEscSupportReference_var reference(support.reference);
    fuzz::Require(!!reference, "no support reference behaviour");
    fuzz::Require(reference->GetNumberOfSections(IID_VYRIEscAdvancedSection) == advanced, "advanced section count");
    fuzz::Require(reference->GetNumberOfSections(IID_VYRIEscProfiledSection) == profiled, "profiled section count");

    for (const std::string& name : names) {
        if (!Contains(name, "QEFSUPPORT-RefPoint")) continue;
        VYRIEscAdvancedSection_var section(VYRModel::PortNamed(support.reference, name.c_str()));
        fuzz::Require(!!section, "an entry-point port without its section behaviour: " + name);
        int number = -1;
        const HRESULT numbered = section->GetSectionNumber(number);
        fuzz::Require(numbered == S_OK || (numbered == E_FAIL && number == -1), "section number of " + name);
        const std::string n = std::to_string(number);
        // A number read as 0 is no section number either, because sections count from 1; the
        // getters must then fail as they do for -1.
        const bool valid = SUCCEEDED(numbered) && number >= 1;
        const std::pair<HRESULT (VYRIEscAdvancedSection::*)(VYRBaseUnknown_var&), std::string> getters[] = {
            {&VYRIEscAdvancedSection::GetEntryPoint, "QEFSUPPORT-RefPoint" + n},
            {&VYRIEscAdvancedSection::GetEntryPlane, "QEFSUPPORT-RefPlane1." + n},
            {&VYRIEscAdvancedSection::GetEntryLine, "QEFSUPPORT-RefLine" + n},
            {&VYRIEscAdvancedSection::GetBasePlane, "QEFSUPPORT-RefBasePlane." + n},
        };
        for (const auto& [get, wanted] : getters) {
            VYRBaseUnknown_var element;
            const HRESULT status = (section.Ptr()->*get)(element);
            // A failure must leave the handle null and a success must fill it; only S_FALSE may
            // come with or without an element.
            fuzz::Require(FAILED(status) == !element || status == S_FALSE, "status and element disagree");
            if (!valid) {
                fuzz::Require(status == E_FAIL && !element, "an element without a section number");
                continue;
            }
            RequireFoundUnder(support, element.Ptr(), wanted, "a section's element");
        }
        // The output plane's name carries no number, so it is checked even for a section whose own
        // number is not valid.
        VYRBaseUnknown_var outputPlane;
        section->GetOutputPlane(outputPlane);
        RequireFoundUnder(support, outputPlane.Ptr(), "QEFSUPPORT-RefPlane2", "the section's output plane");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::LoadModule();
    // Taken after the module is loaded, so that whatever loading leaves alive is not held against
    // this input.
    const int baseline = VYRAudit::LiveCount();
    const std::vector<std::string> names = Names(data, size);
    {
        VYRSession session;
        {
            // This inner scope releases the handles on the support, the part and the elements
            // before the session ends.
            Support support;
            support.reference = VYRModel::SupportReference("Tray");
            VYRBaseUnknown_var part = VYRModel::PartOf(support.reference);
            double x = 0;
            for (const std::string& name : names) {
                // Every element is a point, at x = 1, 2, 3 and so on, even under a plane's or
                // line's name, so the checks turn on names and not on kinds of geometry.
                VYRBaseUnknown_var element = VYRModel::Point(part, {x += 1, 0, 0});
                VYRModel::Publish(support.reference, name.c_str(), element);
                support.elements[name] = element;
            }
            // The definition reads the ports when it is built, so all of them must be published
            // before this call.
            CheckLoader(support, names);
            CheckSections(support, names);
        }
    }
    fuzz::RequireNothingAlive(baseline);
    return 0;
}
