// A standard stream written through its descriptor, every write checked: the first failure is
// kept (what follows it is dropped) and told by Close, which flushes and closes the descriptor, so
// that a full disk or a closed pipe is never lost. A write to a pipe whose reader is gone raises
// SIGPIPE as usual, which ends the program quietly unless the signal is ignored; then the write
// fails with EPIPE, and Close tells that too.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

class CheckedOutput : public std::streambuf {
public:
    // lineBuffered: each line is written when it ends (a terminal, standard error); else the text
    // is written in blocks.
    CheckedOutput(int fd, bool lineBuffered);
    ~CheckedOutput() override;
    CheckedOutput(const CheckedOutput&) = delete;
    CheckedOutput& operator=(const CheckedOutput&) = delete;

    // Writes what is held and closes the descriptor; 0 when everything reached it, else the errno
    // of the first failure.
    int Close();

    // The host's end: standard output closed, a failure of it told on standard error as one line,
    // then standard error closed. The exit status: status, or 1 for a failure after a success.
    static int Finish(int status, CheckedOutput& out, CheckedOutput& err);

protected:
    int overflow(int c) override;
    int sync() override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    bool Drain();

    int _Fd;
    bool _LineBuffered;
    bool _Closed = false;
    int _Error = 0;
    std::vector<char> _Buffer;
};
