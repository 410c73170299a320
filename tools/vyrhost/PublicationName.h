// What a port's name says in the support's naming scheme: which element of which section it
// publishes. The entry point and the profiled section are recognised, as the module counts them,
// by their text anywhere in the name; the other elements by their prefix.
#pragma once

#include <string>

class PublicationName {
public:
    enum class Role { None, EntryPoint, EntryPlane, EntryLine, BasePlane, OutputPlane, ProfiledSection };

    static constexpr const char* EntryPointPrefix = "QEFSUPPORT-RefPoint";
    static constexpr const char* EntryPlanePrefix = "QEFSUPPORT-RefPlane1.";
    static constexpr const char* EntryLinePrefix = "QEFSUPPORT-RefLine";
    static constexpr const char* BasePlanePrefix = "QEFSUPPORT-RefBasePlane.";
    static constexpr const char* OutputPlaneName = "QEFSUPPORT-RefPlane2";
    static constexpr const char* ProfiledSectionPrefix = "ROUTINGSECTION.";

    explicit PublicationName(const std::string& name);

    Role role() const { return _Role; }
    // The section number written after the prefix ("%d": no sign, no leading zero); -1 when the
    // name has no role, no number or another text there.
    int number() const { return _Number; }
    // The name of that role for section n ("QEFSUPPORT-RefLine" + n); the output plane's alone.
    static std::string Of(Role role, int n);
    // The kind of element the role publishes ("Point", "Plane", "Line", "Axis System").
    static const char* KindOf(Role role);
    // "entry point", "entry plane", ...
    static const char* Describe(Role role);

private:
    Role _Role = Role::None;
    int _Number = -1;
};
