#pragma once
// The host's address on the local network, for links other devices can open.
#include <string>

namespace engine::net {

// The first IPv4 address of an interface that is up and not the loopback, private ranges
// first; "127.0.0.1" when there is none.
std::string lanAddress();

} // namespace engine::net
