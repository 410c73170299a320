// What one addition of a section changes on a support, kept so that a failed addition leaves the
// support exactly as it was: the ports it may create under names no port carried before, the ports
// it may re-point (with the element each pointed to before) and the features it builds.
#pragma once

#include <utility>
#include <vector>

#include "VYREnsPublicationScheme.h"
#include "VYREnsReferenceAxis.h"
#include "VYRPlatformTypes.h"

class VYREscSectionAddition {
public:
    explicit VYREscSectionAddition(const VYRIPLMPorts_var& ports);

    // Lists the support's ports once: counts the sections of the kind (names that hold its text),
    // numbers the next one and names its port, and notes for Claim which of the names it could claim
    // (numbered elements and the output plane) the listing showed. E_FAIL when the
    // count cannot be known (the ports cannot be listed, or a listed object is no port or has a name
    // that cannot be read), and when the new section could not read its number back from the name
    // (so it could never be found or removed by its number).
    HRESULT NextSection(VYREnsPublication kind, int& number, VYRUnicodeString& name);

    // Notes a name under which the addition may publish. A name that the listing did not show
    // becomes the addition's own only when the look-up does not find it either, so that a listing
    // cut short never gives the undo a port of the support's. With repointed, the addition may
    // re-point a port that carries the name already: its element is noted, and E_FAIL answered
    // when that port or its element cannot be read.
    HRESULT Claim(const VYRUnicodeString& name, bool repointed);

    // Where the reference axis notes the features it builds for this addition.
    VYREnsReferenceAxis::Features& BuiltFeatures() { return _Built; }

    // Points every claimed port that existed back at its element, removes the ports created under
    // the addition's own names and deletes the features built for it. Runs also while a platform
    // error unwinds: an error raised by one of its steps is dropped and the next step goes on.
    void Undo();

private:
    void ForgetListing();
    bool Listed(const VYRUnicodeString& name) const;

    VYRIPLMPorts_var _Ports;
    // Of the listing's names, the numbered elements (as element and number) and whether the output
    // plane's was among them; no other name can be claimed.
    std::vector<std::pair<VYREnsPublication, int>> _ListedElements;
    bool _ListedOutputPlane = false;
    std::vector<VYRUnicodeString> _Own;
    std::vector<std::pair<VYRIPLMPort_var, VYRILinkableObject_var>> _Reused;
    VYREnsReferenceAxis::Features _Built;
};
