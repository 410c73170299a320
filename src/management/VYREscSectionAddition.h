// What one addition of a section changes on a support, kept so that a failed addition leaves the
// support exactly as it was: the ports it may create under names no port carried before, the ports
// it may re-point (with the element each pointed to before) and the features it builds.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "VYRError.h"

#include "VYREnsPublicationScheme.h"
#include "VYREnsReferenceAxis.h"
#include "VYRPlatformTypes.h"

class VYREscSectionAddition {
public:
    explicit VYREscSectionAddition(const VYRIPLMPorts_var& ports);

    // Lists the support's ports once: counts the sections of the kind (names that hold its text),
    // numbers the next one and names its port, and notes for Claim which of the names it could claim
    // (numbered elements and the output plane, whose port it keeps) the listing showed. E_FAIL when
    // the count cannot be known (the ports cannot be listed, a step of the listing fails, or a
    // listed object is no port or has a name that cannot be read), and when the new section could
    // not read its number back from the name (so it could never be found or removed by its number).
    HRESULT NextSection(VYREnsPublication kind, int& number, VYRUnicodeString& name);

    // Each claim notes a name under which the addition may publish. A name that the listing did
    // not show becomes the addition's own only when the look-up does not find it either: a listing
    // cut short by a step that failed like an end twice over still gives the undo no port of the
    // support's unless the look-up fails as well. A port that carries the name
    // and that the addition may re-point is noted with its element (none: it points to nothing),
    // and E_FAIL answered when that port or its element cannot be read, or, for a port that points
    // to nothing, the publication type cannot be had (the undo makes such a port again).
    //
    // A name the addition creates a port under: a port that carries it already is kept as it is
    // (the creation then fails).
    HRESULT ClaimNew(const VYRUnicodeString& name);
    // A name whose carried port the addition re-points at the call's element.
    HRESULT ClaimRepointed(const VYRUnicodeString& name);
    // The output plane's name: its carried port is re-pointed only while it points to nothing. The
    // port the listing showed is taken as it is, not looked up again.
    HRESULT ClaimOutputPlane();

    // Notes that the addition is about to publish under a claimed name: from now on a carried port
    // of that name that pointed to nothing may point at the call's element.
    void Publishing(const VYRUnicodeString& name);

    // Where the reference axis notes the features it builds for this addition.
    VYREnsReferenceAxis::Features& BuiltFeatures() { return _Built; }

    // Points every claimed port that existed back at its element (a port re-pointed from nothing is
    // made again under its name, pointing to nothing: the platform takes no empty target), removes
    // the ports created under the addition's own names and deletes the features built for it. A
    // step that fails, by status or by a raised error, is tried once more. S_OK when every step was
    // taken back; otherwise the status of the first step that stayed undone, and the support may
    // hold what that step was to take back. When a step stayed undone because it raised the
    // platform error twice, that error is raised again once every other step has run. Runs also
    // while a platform error unwinds (its caller then drops what it raises).
    HRESULT Undo();

private:
    // What the addition may do with a port that carries a claimed name already.
    enum class Carried {
        Kept,                 // nothing: a creation under the name fails
        Repointed,            // re-points it at the call's element
        RepointedWhileEmpty,  // re-points it only while it points to nothing
    };
    // With the port that carries the name when the listing kept it (else it is looked up).
    HRESULT Claim(const VYRUnicodeString& name, Carried carried, VYRIPLMPort_var port);

    void ForgetListing();
    struct Reused {
        VYRUnicodeString name;
        VYRIPLMPort_var port;
        VYRILinkableObject_var pointed;  // empty: the port pointed to nothing
        VYRIType_var type;               // for a port that pointed to nothing: its type when made again
        bool published = false;          // the addition began to publish under the name
    };

    bool Listed(const VYRUnicodeString& name) const;

    // Whether the support carries a port of a name, as far as can be found out.
    enum class Presence { Carried, None, Unknown };

    void PointBack(const Reused& reused);
    void Empty(const Reused& reused);
    bool Remove(const VYRUnicodeString& name);
    Presence Carries(const VYRUnicodeString& name) const;
    // Runs one step of the undo: its status, E_OUTOFMEMORY when it ran out of memory, or E_FAIL when
    // it raised the platform error, which is kept.
    template <class Step>
    HRESULT Try(const Step& step, std::optional<VYRError>& raised) noexcept;
    // Runs the step, and once more when it fails; notes the step as undone when it fails again.
    template <class Step>
    bool Retried(const Step& step);
    void Undone(HRESULT status, std::optional<VYRError>& raised);

    VYRIPLMPorts_var _Ports;
    // Of the listing's names, the numbered elements (as element and number) and the output plane's
    // port when it was among them (else empty); no other name can be claimed.
    std::vector<std::pair<VYREnsPublication, int>> _ListedElements;
    VYRIPLMPort_var _ListedOutputPlane;
    std::vector<VYRUnicodeString> _Own;
    std::vector<Reused> _Reused;
    VYREnsReferenceAxis::Features _Built;
    // What the undo could not take back: the first such step's status, the last error raised twice.
    HRESULT _Left = S_OK;
    std::optional<VYRError> _Raised;
};
