#include "Progress.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "TextEscape.h"

bool Progress::_Enabled = false;
std::ostream* Progress::_Err = nullptr;
Progress::Clock::time_point Progress::_Next;

namespace {

constexpr std::chrono::milliseconds FirstLine(500);
constexpr std::chrono::milliseconds BetweenLines(1000);

// How long work runs before its first line: half a second, or the milliseconds that
// VYRHOST_PROGRESS_FIRST_MS gives in plain digits (the tests set 0, so that a line shows however
// fast the machine is).
std::chrono::milliseconds FirstLineAfter()
{
    const char* given = std::getenv("VYRHOST_PROGRESS_FIRST_MS");
    if (given == nullptr || *given == '\0' || std::strlen(given) > 6 ||
        std::strspn(given, "0123456789") != std::strlen(given))
        return FirstLine;
    return std::chrono::milliseconds(std::atoi(given));
}

}  // namespace

void Progress::Configure(Mode mode, std::ostream& err)
{
    _Enabled = mode == Mode::Shown || (mode == Mode::Auto && ::isatty(STDERR_FILENO) == 1);
    _Err = &err;
    _Next = Clock::now() + FirstLineAfter();
}

void Progress::Reset()
{
    _Enabled = false;
    _Err = nullptr;
}

Progress::Phase::Phase(std::string what, std::size_t total, const char* unit)
    : _What(TextEscape::Of(what)), _Total(total), _Unit(unit), _Shown(_Enabled)
{
}

Progress::Phase::~Phase()
{
    if (_Printed && _Enabled) Line();
}

void Progress::Phase::Tick()
{
    if (!_Enabled) return;
    const Clock::time_point now = Clock::now();
    if (now < _Next) return;
    _Next = now + BetweenLines;
    _Printed = true;
    Line();
}

void Progress::Phase::Line()
{
    *_Err << "vyrhost: " << _What << ": " << _Done << "/" << _Total << " " << _Unit << '\n' << std::flush;
}
