/*
 * Turns socket addresses and address text into one numeric spelling, derives the key that
 * per-client limits count, and picks the client from X-Forwarded-For when the connection comes
 * from the configured proxy. All output text goes through Ipv4Text or Ipv6Text, so an IPv4-mapped
 * IPv6 address comes out as plain IPv4 and two spellings of one address compare equal.
 */
#include "tools/tidewick-scores/ClientAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {

std::string Ipv4Text(const in_addr& a) {
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &a, text, sizeof text) != nullptr ? text : std::string();
}

std::string Ipv6Text(const in6_addr& a) {
    if (IN6_IS_ADDR_V4MAPPED(&a)) {
        in_addr v4;
        // The last four bytes of a mapped address are the IPv4 address, already in network order
        // as in_addr holds it.
        std::memcpy(&v4, a.s6_addr + 12, 4);
        return Ipv4Text(v4);
    }
    char text[INET6_ADDRSTRLEN];
    return inet_ntop(AF_INET6, &a, text, sizeof text) != nullptr ? text : std::string();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string AddressText(const sockaddr* address) {
    if (address == nullptr) return {};
    if (address->sa_family == AF_INET) return Ipv4Text(reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    if (address->sa_family == AF_INET6) return Ipv6Text(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return {};
}

std::string CanonicalAddress(std::string_view text) {
    // Text of INET6_ADDRSTRLEN or more characters cannot be a numeric address. The copy gives
    // inet_pton the NUL-terminated string it needs.
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return {};
    const std::string copy(text);
    in_addr v4;
    if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) return Ipv4Text(v4);
    in6_addr v6;
    if (inet_pton(AF_INET6, copy.c_str(), &v6) == 1) return Ipv6Text(v6);
    return {};
}

std::string LimitKey(std::string_view address) {
    const std::string copy(address);
    in6_addr v6;
    // Text without ':' or not parsing as IPv6 is returned unchanged.
    if (address.find(':') == std::string_view::npos || inet_pton(AF_INET6, copy.c_str(), &v6) != 1) return copy;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) return Ipv6Text(v6);
    // Clears the low 64 bits: "2001:db8:1:2:aa:bb:cc:dd" becomes "2001:db8:1:2::/64".
    std::memset(v6.s6_addr + 8, 0, 8);
    return Ipv6Text(v6) + "/64";
}

std::string ForwardedClient(const std::string& peer, std::string_view forwardedFor, const std::string& proxy) {
    if (proxy.empty() || peer != proxy) return peer;
    // Walks the list from the right. Entries equal to the proxy are skipped, so a chain of hops
    // through the same proxy still reaches the client.
    while (!forwardedFor.empty()) {
        const size_t comma = forwardedFor.rfind(',');
        const std::string_view entry =
            Trim(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
        forwardedFor = comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
        const std::string address = CanonicalAddress(entry);
        if (address.empty()) return peer;  // a broken list: trust nothing further left
        if (address != proxy) return address;
    }
    // Reached when the list is empty or holds only the proxy.
    return peer;
}
