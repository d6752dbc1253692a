#pragma once

#include <pthread.h>
#include <signal.h>

namespace vocabra {

// Holds back every signal for this thread while it lives, so that a step
// that must not be cut short (a temporary name in a folder) is not; a
// signal that came meanwhile arrives when it ends.
class AllSignalsHeld {
public:
    AllSignalsHeld() {
        sigset_t all;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~AllSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    AllSignalsHeld(const AllSignalsHeld&) = delete;
    AllSignalsHeld& operator=(const AllSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// A write to a pipe whose reader has gone sends SIGPIPE, and one past the
// process's file size limit SIGXFSZ; either would end the program without
// a word. Held back for this thread, they become the EPIPE and EFBIG errors
// the write reports. Those the writes caused are taken back before leaving.
class WriteSignalsHeld {
public:
    WriteSignalsHeld() {
        const sigset_t signals = Signals();
        ::pthread_sigmask(SIG_BLOCK, &signals, &previous_);
        ::sigpending(&pendingBefore_);
    }
    ~WriteSignalsHeld() {
        sigset_t pending;
        ::sigpending(&pending);
        for (const int signal : {SIGPIPE, SIGXFSZ}) {
            if (::sigismember(&pendingBefore_, signal) == 1 || ::sigismember(&pending, signal) != 1) continue;
            sigset_t one;
            ::sigemptyset(&one);
            ::sigaddset(&one, signal);
            const timespec now{};
            ::sigtimedwait(&one, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    WriteSignalsHeld(const WriteSignalsHeld&) = delete;
    WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

private:
    static sigset_t Signals() {
        sigset_t signals;
        ::sigemptyset(&signals);
        ::sigaddset(&signals, SIGPIPE);
        ::sigaddset(&signals, SIGXFSZ);
        return signals;
    }

    sigset_t previous_{};
    sigset_t pendingBefore_{};
};

}  // namespace vocabra
