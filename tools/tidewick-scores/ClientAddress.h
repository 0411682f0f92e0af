#pragma once
#include <string>
#include <string_view>

struct sockaddr;

// The numeric text of a socket address ("192.0.2.7", "2001:db8::1"); an IPv4
// address seen through an IPv6 socket ("::ffff:192.0.2.7") is given as IPv4.
// Empty for anything else.
std::string AddressText(const sockaddr* address);

// The numeric text of `text` when it is an IPv4 or IPv6 address, written the
// way AddressText writes it; empty when it is not an address.
std::string CanonicalAddress(std::string_view text);

// What the per-client limits count: an IPv4 address by itself, an IPv6
// address by its /64 network ("2001:db8:1:2::/64"), since one machine is
// given a whole /64 and can pick any address inside it.
std::string LimitKey(std::string_view address);

// The client behind a trusted proxy: when the connection comes from `proxy`,
// the right-most entry of the X-Forwarded-For list that is not the proxy
// itself (the entries to its left were written by the client and prove
// nothing). Otherwise, or when the header holds no address there, `peer`.
std::string ForwardedClient(const std::string& peer, std::string_view forwardedFor, const std::string& proxy);
