/*
 * Collects text in one fixed block and hands it to write when the block is full, at a line end if
 * line buffered, on sync or at Close. The stream calls overflow, xsputn and sync, and these lead
 * to Drain, which keeps the first errno and empties the block either way. Close drains a last time
 * and ends output; Finish closes standard output first, so that its failure can still be told on
 * standard error.
 */
#include "CheckedOutput.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

constexpr std::size_t BlockSize = 65536;

}  // namespace

CheckedOutput::CheckedOutput(int fd, bool lineBuffered) : _Fd(fd), _LineBuffered(lineBuffered), _Buffer(BlockSize)
{
    setp(_Buffer.data(), _Buffer.data() + _Buffer.size());
}

CheckedOutput::~CheckedOutput() { Close(); }

bool CheckedOutput::Drain()
{
    const char* at = pbase();
    const char* end = pptr();
    // write may take part of the text, say 4096 of 65536 bytes; the loop then goes on with the
    // rest.
    while (_Error == 0 && at < end) {
        const ssize_t put = ::write(_Fd, at, static_cast<std::size_t>(end - at));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) _Error = errno;
        if (put > 0) at += put;
    }
    setp(_Buffer.data(), _Buffer.data() + _Buffer.size());  // after a failure, what follows is dropped
    return _Error == 0;
}

int CheckedOutput::overflow(int c)
{
    if (_Closed) return traits_type::eof();
    // Drain resets the block even after an error, so there is room for c below.
    Drain();
    if (c != traits_type::eof()) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        if (_LineBuffered && c == '\n') Drain();
    }
    return traits_type::not_eof(c);
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count)
{
    if (_Closed) return 0;
    for (std::streamsize done = 0; done < count;) {
        if (pptr() == epptr()) Drain();
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = room < count - done ? room : count - done;
        std::memcpy(pptr(), text + done, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    if (_LineBuffered && std::memchr(text, '\n', static_cast<std::size_t>(count))) Drain();
    // A failure is told at Close, once: the stream itself stays good, so that every part of the
    // program goes on as if the text had been written.
    return count;
}

int CheckedOutput::sync()
{
    if (!_Closed) Drain();
    return 0;
}

int CheckedOutput::Close()
{
    if (_Closed) return _Error;
    Drain();
    _Closed = true;
    // An error of close counts if no write failed before, as the first one is kept.
    if (::close(_Fd) != 0 && _Error == 0 && errno != EINTR) _Error = errno;
    return _Error;
}

int CheckedOutput::Finish(int status, CheckedOutput& out, CheckedOutput& err)
{
    const int outError = out.Close();
    if (outError != 0) {
        const std::string line =
            std::string("vyrhost: standard output: cannot be written: ") + std::strerror(outError) + "\n";
        err.sputn(line.data(), static_cast<std::streamsize>(line.size()));
    }
    const int errError = err.Close();
    if ((outError != 0 || errError != 0) && status == 0) return 1;
    return status;
}
