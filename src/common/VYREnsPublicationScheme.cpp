/*
 * Writes, reads and looks up the names of published elements: a head chosen by the kind of
 * element, then a number. Name builds such a text and ReadName takes it apart, both from the same
 * heads. Holds and NumberBehind work with the bare prefixes from Text and ask less of a name than
 * ReadName does. FindPort tries the platform's lookup by name first and falls back on ForEachPort,
 * whose status tells a visitor's stop from the end of the listing and from a failure.
 */
#include "VYREnsPublicationScheme.h"
#include "VYREnsText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <utility>

#include "VYREnsAdoption.h"
#include "VYRIPLMObjectIterator.h"

VYRUnicodeString VYREnsPublicationScheme::NumberText(int number)
{
    VYRUnicodeString text;
    text.BuildFromNum(number, "%d");
    return text;
}

VYRUnicodeString VYREnsPublicationScheme::Name(VYREnsPublication element, int number)
{
    return Name(element, NumberText(number));
}

namespace {

// Two constant texts joined when the module is compiled.
template <std::size_t Head, std::size_t Tail>
constexpr std::array<char, Head + Tail - 1> VYRJoined(const char (&head)[Head], const char (&tail)[Tail])
{
    // Each literal's size counts its terminator and the result needs only one, hence the minus
    // one. "AB" and "-" have sizes 3 and 2 and give 4 characters: A and B at 0 and 1, then the
    // tail from index 2 with its own terminator.
    std::array<char, Head + Tail - 1> joined{};
    for (std::size_t at = 0; at + 1 < Head; ++at) joined[at] = head[at];
    for (std::size_t at = 0; at < Tail; ++at) joined[Head - 1 + at] = tail[at];
    return joined;
}

// The planes carry the separator between their prefix and the number.
constexpr auto VYREntryPlaneHead =
    VYRJoined(VYREnsPublicationScheme::EntryPlanePrefix, VYREnsPublicationScheme::Separator);
constexpr auto VYRBasePlaneHead =
    VYRJoined(VYREnsPublicationScheme::BasePlanePrefix, VYREnsPublicationScheme::Separator);

}  // namespace

VYRUnicodeString VYREnsPublicationScheme::Name(VYREnsPublication element, const VYRUnicodeString& numberText)
{
    // The joined heads end in the tail's terminator, so their data can be used as plain C text.
    const char* head = element == VYREnsPublication::EntryPlane  ? VYREntryPlaneHead.data()
                       : element == VYREnsPublication::BasePlane ? VYRBasePlaneHead.data()
                                                                 : Text(element);
    VYRUnicodeString name(head);
    name.Append(numberText);
    return name;
}

namespace {

// The number that the whole of the text writes with "%d", when it is one from 1 on; else 0.
int VYRPositiveNumber(const char* text, std::size_t length)
{
    // Refusing a leading zero also refuses "0" itself and forms such as "07", which "%d" would not
    // write; a sign or a space fails here too.
    if (length == 0 || text[0] < '1' || text[0] > '9') return 0;
    long long value = 0;
    for (std::size_t at = 0; at < length; ++at) {
        if (text[at] < '0' || text[at] > '9') return 0;
        value = 10 * value + (text[at] - '0');
        // Tested after each digit, so value is at most the int maximum before the next
        // multiplication and the long long cannot overflow, however long the text is. With a
        // 32-bit int, 2147483647 is read and 2147483648 gives 0.
        if (value > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

bool VYREnsPublicationScheme::ReadName(const VYRUnicodeString& name, VYREnsPublication& element, int& number)
{
    // The joined arrays count their terminator, so their views are made one shorter; otherwise no
    // name could match them.
    static constexpr std::pair<VYREnsPublication, std::string_view> heads[] = {
        {VYREnsPublication::EntryPoint, EntryPointPrefix},
        {VYREnsPublication::EntryPlane, std::string_view(VYREntryPlaneHead.data(), VYREntryPlaneHead.size() - 1)},
        {VYREnsPublication::EntryLine, EntryLinePrefix},
        {VYREnsPublication::BasePlane, std::string_view(VYRBasePlaneHead.data(), VYRBasePlaneHead.size() - 1)},
        {VYREnsPublication::ProfiledSection, ProfiledSectionPrefix},
    };
    // No name shorter than the shortest head and one digit can be one of them.
    static constexpr std::size_t shortest =
        std::min({heads[0].second.size(), heads[1].second.size(), heads[2].second.size(), heads[3].second.size(),
                  heads[4].second.size()});
    // The view borrows the name's own buffer and is used only within this call.
    const std::string_view text(name.ConvertToChar(), static_cast<std::size_t>(name.GetLengthInChar()));
    if (text.size() <= shortest) return false;
    for (const auto& [kind, head] : heads) {
        if (text.size() <= head.size() || text[0] != head[0] || text.compare(0, head.size(), head) != 0) continue;
        const int read = VYRPositiveNumber(text.data() + head.size(), text.size() - head.size());
        // A head that fits without a valid number behind it does not end the search, as another
        // head may still fit. The caller's element and number are written only on a full match.
        if (read == 0) continue;
        element = kind;
        number = read;
        return true;
    }
    return false;
}

HRESULT VYREnsPublicationScheme::EntryPointNumber(VYRUnicodeString name, int& number)
{
    return NumberBehind(std::move(name), EntryPointPrefix, number);
}

HRESULT VYREnsPublicationScheme::ProfiledSectionNumber(VYRUnicodeString name, int& number)
{
    return NumberBehind(std::move(name), ProfiledSectionPrefix, number);
}

// For the planes this is the prefix alone, without the separator that Name puts before the number.
VYRUnicodeString VYREnsPublicationScheme::SearchedText(VYREnsPublication element) { return Text(element); }

bool VYREnsPublicationScheme::Holds(const VYRUnicodeString& name, VYREnsPublication element)
{
    return Holds(name, SearchedText(element));
}

bool VYREnsPublicationScheme::Holds(const VYRUnicodeString& name, const VYRUnicodeString& text)
{
    // The text need not stand at the start nor have a number behind it, so this accepts names that
    // ReadName refuses.
    return name.SearchSubString(text, 0, 1) != -1;
}

HRESULT VYREnsPublicationScheme::ForEachPort(const VYRIPLMPorts_var& ports,
                                             const std::function<bool(VYREnsListedPort&)>& visit, Listing listing)
{
    if (!ports) return E_FAIL;

    VYRIPLMObjectIterator_var iterator;
    HRESULT status = ports->ListPorts(VYREnsAdopt(iterator));
    if (FAILED(status) || !iterator) return E_FAIL;

    // One object and one record serve every step, each emptied first: a step that succeeds without
    // handing anything back leaves them empty, as for a fresh one.
    const VYRUnicodeString empty;
    VYRBaseUnknown_var object;
    VYREnsListedPort listed;
    for (;;) {
        object = nullptr;
        if (FAILED(iterator->Next(object))) {
            // In this mode the first failed step counts as the end, whatever caused it.
            if (listing == Listing::UpToAFailedStep) return S_OK;
            // The end hands nothing back and stays the end; a failed step may do neither.
            if (!!object) return E_FAIL;
            // One more step tells the end from a failure. Failing twice with nothing handed back
            // is taken as the end and answers S_OK; a second step that succeeds or hands something
            // back shows that the first was a failure, and the answer is E_FAIL.
            status = iterator->Next(object);
            return FAILED(status) && !object ? S_OK : E_FAIL;
        }

        // An object that is no port leaves port null. It is still shown to the visitor, unnamed,
        // so a visitor must test named or port before using them.
        listed.port = object;
        listed.name = empty;
        listed.named = !!listed.port && SUCCEEDED(listed.port->GetName(listed.name));
        // A failed GetName may have written something; the visitor gets an empty name in that
        // case.
        if (!listed.named) listed.name = empty;
        // S_FALSE is a success code, so FAILED does not catch it: a caller that must know whether
        // the visitor stopped has to compare with it.
        if (!visit(listed)) return S_FALSE;
    }
}

VYRIPLMPort_var VYREnsPublicationScheme::PortNamed(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name)
{
    VYRBaseUnknown_var found;
    // The status is tested before the object, so whatever a failed lookup handed back is dropped.
    if (!ports || FAILED(ports->GetPortByName(name, found))) return VYRIPLMPort_var();
    return VYRIPLMPort_var(found);
}

HRESULT VYREnsPublicationScheme::FindPort(const VYRIPLMPorts_var& ports, const VYRUnicodeString& name,
                                          VYRIPLMPort_var& port)
{
    // This also empties the caller's handle when the lookup finds nothing, so an old port cannot
    // pass for a result.
    port = PortNamed(ports, name);
    if (!!port) return S_OK;

    HRESULT listed = ForEachPort(ports, [&](VYREnsListedPort& candidate) {
        // Returning true goes on to the next port. Unnamed ports are passed over, so an empty name
        // searched for does not match a port whose name could not be read.
        if (!candidate.named || !VYREnsText::Same(candidate.name, name)) return true;
        port = candidate.port;
        return false;
    });
    // Both a stop at the match and a listing without one give S_OK, so the caller must test port
    // to know whether it was found.
    return FAILED(listed) ? E_FAIL : S_OK;
}

const char* VYREnsPublicationScheme::Text(VYREnsPublication element)
{
    switch (element) {
    case VYREnsPublication::EntryPoint: return EntryPointPrefix;
    case VYREnsPublication::EntryPlane: return EntryPlanePrefix;
    case VYREnsPublication::EntryLine: return EntryLinePrefix;
    case VYREnsPublication::BasePlane: return BasePlanePrefix;
    case VYREnsPublication::ProfiledSection: return ProfiledSectionPrefix;
    }
    return "";
}

HRESULT VYREnsPublicationScheme::NumberBehind(VYRUnicodeString name, const char* text, int& number)
{
    // Set before any test, so a failure leaves -1 and not the caller's earlier value.
    number = -1;
    name.ReplaceSubString(text, "");
    // Exactly one character may remain. With the text "P", the name "P7" leaves "7" and is read,
    // while "P12" leaves "12" and "P" leaves nothing, and both fail.
    if (name.GetLengthInChar() != 1) return E_FAIL;

    // A character that is no digit converts to nothing and leaves -1, which no caller takes for
    // a section.
    name.ConvertToNum(&number, "%d");
    // Success says only that one character was left; the caller still has to test number for -1.
    return S_OK;
}
