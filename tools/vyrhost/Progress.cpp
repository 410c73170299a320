#include "Progress.h"

#include <unistd.h>

#include "TextEscape.h"

bool Progress::_Enabled = false;
std::ostream* Progress::_Err = nullptr;
Progress::Clock::time_point Progress::_Next;

namespace {

constexpr std::chrono::milliseconds FirstLine(500);
constexpr std::chrono::milliseconds BetweenLines(1000);

}  // namespace

void Progress::Configure(Mode mode, std::ostream& err)
{
    _Enabled = mode == Mode::Shown || (mode == Mode::Auto && ::isatty(STDERR_FILENO) == 1);
    _Err = &err;
    _Next = Clock::now() + FirstLine;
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
