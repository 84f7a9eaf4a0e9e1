#include "platform/quit_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace orv::app {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};
int gFds[2] = {-1, -1};
volatile std::sig_atomic_t gWriteFd = -1;
volatile std::sig_atomic_t gTaken = 0;  // a QuitOnSignals reads the socket
bool gEarly = false;                    // installed by InstallEarly: kept for the whole run
struct sigaction gEarlier[kSignals.size()];

extern "C" void OnQuitSignal(int signal) {
    if (!gTaken) {
        // Nobody to hand it to yet: end as the signal would have ended the program.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const int savedErrno = errno;  // write() may change it under the interrupted code
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (gWriteFd >= 0) {
        const ssize_t written = ::write(gWriteFd, &byte, 1);  // a full pipe: one is enough
        (void)written;
    }
    errno = savedErrno;
}

bool Install() {
    if (gWriteFd >= 0) return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gFds) != 0) return false;
    ::fcntl(gFds[1], F_SETFL, ::fcntl(gFds[1], F_GETFL) | O_NONBLOCK);
    gWriteFd = gFds[1];
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &gEarlier[i]);
    return true;
}

void Uninstall() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &gEarlier[i], nullptr);
    gWriteFd = -1;
    ::close(gFds[0]);
    ::close(gFds[1]);
    gFds[0] = gFds[1] = -1;
}

}  // namespace

void QuitOnSignals::InstallEarly() {
    gEarly = Install() || gEarly;
}

QuitOnSignals::QuitOnSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (gTaken) return;  // another instance has them
    if (!Install()) return;
    notifier_ = new QSocketNotifier(gFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::Read);
    gTaken = 1;
}

QuitOnSignals::~QuitOnSignals() {
    if (notifier_ == nullptr) return;
    gTaken = 0;
    delete notifier_;
    notifier_ = nullptr;
    if (!gEarly) Uninstall();
}

void QuitOnSignals::Read() {
    unsigned char byte = 0;
    if (::read(gFds[0], &byte, 1) == 1 && onSignal_) onSignal_(byte);
}

}  // namespace orv::app
