/*
 * Supplies the IPv4 and error-code groundwork for the socket classes. A host is first read as a
 * dotted address and only then looked up, and the resulting address feeds a connect that does not
 * wait. Failures come back as one int whose sign tells errno values from lookup codes, so callers
 * can pass them on unchanged.
 */
#include "platform/net/NetCommon.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vq::net {

bool ParseDottedAddress(const std::string& text, in_addr& address) {
    // Takes only the full four-part form; a short one such as "127.1" answers false and is left to
    // getaddrinfo.
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}

int ResolveIpv4(const std::string& host, in_addr& address) {
    if (ParseDottedAddress(host, address)) return 0;
    if (host.empty()) return EAI_NONAME;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Asking for one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // EAI_SYSTEM means that the reason is in errno; EIO stands in if that is 0, because 0 would
    // read as success.
    if (rc != 0) return rc == EAI_SYSTEM ? (errno != 0 ? errno : EIO) : rc;
    int result = EAI_NONAME;
    for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
            address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
            result = 0;
            break;
        }
    }
    ::freeaddrinfo(found);
    return result;
}

int StartTcpConnect(const in_addr& address, uint16_t port, int& fd, bool& inProgress) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr = address;
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer));
    // An interrupted connect goes on in the background like one in progress.
    inProgress = rc != 0 && (errno == EINPROGRESS || errno == EINTR);
    if (rc == 0 || inProgress) return 0;
    // Saved before close, which may change errno.
    int error = errno;
    ::close(fd);
    fd = -1;
    return error;
}

int PendingSocketError(int fd) {
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

// EINTR counts too, since the interrupted call can simply be repeated.
bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

std::string ErrorText(int error) { return error < 0 ? ::gai_strerror(error) : std::strerror(error); }

}  // namespace vq::net
