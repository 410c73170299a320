// The names under which a support's definition is published on its reference, and the one walk
// over a reference's ports. The names are the module's persistent format: every part of the module
// builds, reads and compares them here, and nowhere else.
//
// The texts are plain constant arrays, so that they exist before any static initialiser runs and
// the exported name constants can be built from them at their fixed place in the load order.
#pragma once

#include <functional>

#include "VYRIPLMPort.h"
#include "VYRIPLMPorts.h"
#include "VYRPlatformTypes.h"
#include "VYRUnicodeString.h"

// An element published under a numbered name.
enum class VYREnsPublication { EntryPoint, EntryPlane, EntryLine, BasePlane, ProfiledSection };

// What the walk hands over for each listed object: the object as a port (null when it is none)
// and its name, with named false and an empty name when the name could not be read.
struct VYREnsListedPort {
    VYRIPLMPort_var port;
    VYRUnicodeString name;
    bool named = false;
};

class VYREnsPublicationScheme {
public:
    static constexpr const char EntryPointPrefix[] = "QEFSUPPORT-RefPoint";
    static constexpr const char EntryPlanePrefix[] = "QEFSUPPORT-RefPlane1";
    static constexpr const char EntryLinePrefix[] = "QEFSUPPORT-RefLine";
    static constexpr const char BasePlanePrefix[] = "QEFSUPPORT-RefBasePlane";
    static constexpr const char OutputPlaneName[] = "QEFSUPPORT-RefPlane2";
    static constexpr const char Separator[] = ".";
    static constexpr const char ProfiledSectionPrefix[] = "ROUTINGSECTION.";
    // Knowledge types of the ports: publications, and the ports of profiled sections.
    static constexpr const char PublicationPortType[] = "RZMPort";
    static constexpr const char ProfiledSectionPortType[] = "SectionRoutingPort";

    // The number written with "%d".
    static VYRUnicodeString NumberText(int number);
    // The name of the element of section `number`: the entry point, the entry line and the
    // profiled section carry the number right behind their text, the entry plane and the base
    // plane behind the separator.
    static VYRUnicodeString Name(VYREnsPublication element, int number);
    // The same with the number written already (by NumberText), for the names of one section.
    static VYRUnicodeString Name(VYREnsPublication element, const VYRUnicodeString& numberText);

    // The section number of an entry-point or a profiled-section port name: the one character left
    // once the section text is taken out. E_FAIL with -1 when not exactly one character is left;
    // S_OK otherwise, with -1 when that character is no digit. So only sections 1 to 9 are read.
    static HRESULT EntryPointNumber(VYRUnicodeString name, int& number);
    static HRESULT ProfiledSectionNumber(VYRUnicodeString name, int& number);

    // Whether the name is exactly Name(element, number) for a number from 1 on, and which; the name
    // of no numbered element (the output plane's, a foreign one) answers false.
    static bool ReadName(const VYRUnicodeString& name, VYREnsPublication& element, int& number);

    // Whether the name holds the text of the element anywhere (how sections of a kind are counted).
    static bool Holds(const VYRUnicodeString& name, VYREnsPublication element);
    // The same with the element's text made once (by SearchedText), for a walk over many names.
    static VYRUnicodeString SearchedText(VYREnsPublication element);
    static bool Holds(const VYRUnicodeString& name, const VYRUnicodeString& text);

    // How much of the listing a walk needs. The platform ends a listing with a step that answers a
    // failure and hands nothing back, and a step that fails answers alike.
    enum class Listing {
        // What was listed up to a failing step: a step that fails ends the walk, as the end does.
        // For readers whose fallback is what they have read.
        UpToAFailedStep,
        // The whole listing: a step that answers a failure is its end only when it hands nothing
        // back and the step after it answers a failure with nothing too (an end stays an end).
        // Any other failing step is a failed walk, E_FAIL.
        Whole,
    };

    // Lists the ports and hands each listed object to the visitor in listing order, until the
    // listing ends (as `listing` tells) or the visitor answers false. E_FAIL when the ports cannot
    // be listed at all (or, for the whole listing, a step failed), S_FALSE when the visitor stopped,
    // else S_OK.
    static HRESULT ForEachPort(const VYRIPLMPorts_var& ports, const std::function<bool(VYREnsListedPort&)>& visit,
                               Listing listing = Listing::UpToAFailedStep);

    // The port of exactly that name, or null when the look-up finds none or fails.
    static VYRIPLMPort_var PortNamed(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name);
    // The port of exactly that name, or S_OK with a null port when the reference carries none. The
    // look-up answers a failure both when no port has the name and when it could not look, so a
    // miss is confirmed by the listing: E_FAIL only when the ports cannot be listed at all.
    static HRESULT FindPort(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name, VYRIPLMPort_var& port);

private:
    static const char* Text(VYREnsPublication element);
    static HRESULT NumberBehind(VYRUnicodeString name, const char* text, int& number);
};
