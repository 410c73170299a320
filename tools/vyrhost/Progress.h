// Progress of the host's long work, on standard error: a line "vyrhost: saving model.json:
// 40000/100000 references" once half a second has passed since the start, then at most one a
// second, and a last line with the whole count when a phase that showed any ends. Work shorter
// than half a second shows nothing. Standard output and the JSON document never see it.
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

class Progress {
public:
    enum class Mode { Auto, Shown, Hidden };

    // For the rest of the process: Auto shows progress when standard error is a terminal. The
    // lines go to err, which must outlive every phase.
    static void Configure(Mode mode, std::ostream& err);
    // Nothing shown from now on (the state of a process that never configured it).
    static void Reset();

    // One phase of work: what it does, and how many units it has to do.
    class Phase {
    public:
        Phase(std::string what, std::size_t total, const char* unit);
        ~Phase();
        Phase(const Phase&) = delete;
        Phase& operator=(const Phase&) = delete;

        // done units of the total are done.
        void At(std::size_t done)
        {
            _Done = done;
            if (_Shown) Tick();
        }
        void Advance() { At(_Done + 1); }

    private:
        void Tick();
        void Line();

        std::string _What;
        std::size_t _Total;
        const char* _Unit;
        std::size_t _Done = 0;
        bool _Shown;
        bool _Printed = false;
    };

private:
    using Clock = std::chrono::steady_clock;
    static bool _Enabled;
    static std::ostream* _Err;
    static Clock::time_point _Next;  // when the next line may be printed
};
