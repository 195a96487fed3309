/*
 * Walks the system's interface list once and keeps the best IPv4 address seen so far, falling back
 * to loopback when the list cannot be read or holds nothing usable.
 */
#include "engine/net/LanAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <array>
#include <cstdint>

namespace engine::net {
namespace {

bool isPrivate(std::uint32_t host) {
    return (host >> 24u) == 10u || (host >> 20u) == 0xAC1u || (host >> 16u) == 0xC0A8u;
}

} // namespace

std::string lanAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return "127.0.0.1";
    }
    std::string best;
    bool bestPrivate = false;
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET || (it->ifa_flags & IFF_UP) == 0 ||
            (it->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
        const bool priv = isPrivate(ntohl(in->sin_addr.s_addr));
        // Once an address is kept, only a private one may replace a public one, so the first of
        // the better sort wins.
        if (!best.empty() && (bestPrivate || !priv)) {
            continue;
        }
        std::array<char, INET_ADDRSTRLEN> text{};
        if (inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size()) != nullptr) {
            best = text.data();
            bestPrivate = priv;
        }
    }
    freeifaddrs(list);
    return best.empty() ? "127.0.0.1" : best;
}

} // namespace engine::net
