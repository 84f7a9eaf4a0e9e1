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
volatile std::sig_atomic_t gWriteFd = -1;
struct sigaction gEarlier[kSignals.size()];

extern "C" void OnQuitSignal(int signal) {
    const int savedErrno = errno;  // write() may change it under the interrupted code
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (gWriteFd >= 0) {
        const ssize_t written = ::write(gWriteFd, &byte, 1);  // a full pipe: one is enough
        (void)written;
    }
    errno = savedErrno;
}

}  // namespace

QuitOnSignals::QuitOnSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (gWriteFd >= 0) return;  // another instance has them
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0) return;
    ::fcntl(fds_[1], F_SETFL, ::fcntl(fds_[1], F_GETFL) | O_NONBLOCK);
    gWriteFd = fds_[1];
    notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::Read);
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &gEarlier[i]);
}

QuitOnSignals::~QuitOnSignals() {
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &gEarlier[i], nullptr);
    gWriteFd = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void QuitOnSignals::Read() {
    unsigned char byte = 0;
    if (::read(fds_[0], &byte, 1) == 1 && onSignal_) onSignal_(byte);
}

}  // namespace orv::app
