#pragma once
// Pieces both socket kinds share: IPv4 addresses, starting a non-blocking TCP connect, error codes.
//
// Error codes are plain values: a positive code is an errno value, a negative one a name-lookup
// failure (getaddrinfo's EAI_ codes).
#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace vq::net {

// Reads a dotted IPv4 address ("127.0.0.1"); false when the text is not one.
bool ParseDottedAddress(const std::string& text, in_addr& address);

// A dotted address as it is, anything else looked up as a host name (blocking). 0 or an error code.
int ResolveIpv4(const std::string& host, in_addr& address);

// Creates a non-blocking TCP socket and starts connecting it. On success (0) fd holds the socket and
// inProgress tells whether the connection is still being made; on failure fd is -1.
int StartTcpConnect(const in_addr& address, uint16_t port, int& fd, bool& inProgress);

// The socket's pending error (SO_ERROR), 0 when there is none.
int PendingSocketError(int fd);

// The call would have blocked or was interrupted: try again later.
bool WouldBlock(int error);

// The system's text for an error code (either kind).
std::string ErrorText(int error);

}  // namespace vq::net
